/*
 * Runs search_ports against the fixture's simulated serial ports and checks what it leaves in
 * f.state and in the journal of spoken words, screen lines, opens, writes and reads. A case sets
 * the scene with radio_at, serial.present, serial.refused or an on_write handler, runs the search,
 * then reads the journal through helpers such as speeds_tried and entries. Two cases call
 * answer_kind and probe_port directly to pin how an answer is read and classed.
 */
#include "finder/port_search.h"

#include <gtest/gtest.h>

#include "finder_fixture.h"

namespace veltra {
namespace {

using PortSearch = FinderFixture;
using V = std::vector<std::string>;
using Speeds = std::vector<int>;
const Speeds kAllSpeeds(kSearchSpeeds.begin(), kSearchSpeeds.end());

TEST_F(PortSearch, TestsThePortSaysItsNumberThenProbesEachSpeed) {
  radio_at(2, 57600);
  search_ports(f);

  // The port is opened once and closed again before its number is shown and said, so a port that
  // will not open is not announced. The range needs at least 13 journal entries.
  V head(journal.begin(), journal.begin() + 13);
  EXPECT_EQ(head, (V{"say fcps", "open 2 115200", "close 2", "line Com: 2 ", "say 2",
                     "open 2 115200", "write 2 ;;;", "say delay", "write 2 FA;", "read 2 10",
                     "read 2 10", "read 2 10", "read 2 10"}));
  // At 57600 the answer, and a second question answered at the same speed before it counts.
  EXPECT_EQ(speeds_tried(2), (Speeds{115200, 57600}));
  EXPECT_EQ(entries("write 2 FA;").size(), 3u);
  EXPECT_EQ(f.state.search_result, 1);
  EXPECT_EQ(f.state.found_port, 2);
  EXPECT_EQ(f.state.found_speed, 57600);
  EXPECT_FALSE(serial.any_open());
}

// Ports 4 and 6 come after the radio and are still tried; stopping at the first find would miss a
// second radio.
TEST_F(PortSearch, RadioOnPortThreeAt9600AndTheOtherPortsAreStillTried) {
  radio_at(3, 9600);
  serial.present.insert({1, 4, 6});
  search_ports(f);

  EXPECT_EQ(lines(), (V{"Com: 1 ", "Com: 3 ", "Com: 4 ", "Com: 6 "}));
  EXPECT_EQ(speeds_tried(1), kAllSpeeds);
  EXPECT_EQ(speeds_tried(3), (Speeds{115200, 57600, 38400, 19200, 9600}));
  EXPECT_EQ(speeds_tried(6), kAllSpeeds);
  EXPECT_FALSE(serial.any_open());
  EXPECT_EQ(f.state.search_result, 1);
  EXPECT_EQ(f.state.found_port, 3);
  EXPECT_EQ(f.state.found_speed, 9600);
  EXPECT_TRUE(f.state.other_radios.empty());
}

// Port 9 would answer at the first speed tried, yet the port number decides: 2 is taken, and 5 and
// 9 are listed.
TEST_F(PortSearch, TwoRadiosTheLowerPortWinsAndTheOtherIsNamed) {
  radio_at(5, 4800);
  radio_at(9, 115200);
  radio_at(2, 38400);
  search_ports(f);
  EXPECT_EQ(f.state.found_port, 2);
  EXPECT_EQ(f.state.found_speed, 38400);
  EXPECT_EQ(f.state.other_radios, (std::vector<int>{5, 9}));
}

TEST_F(PortSearch, NoPortAtAll) {
  f.state.search_result = 1;  // left over; the search starts from nothing found
  search_ports(f);
  EXPECT_EQ(f.state.search_result, 0);
  EXPECT_TRUE(lines().empty());
  // One attempt for each number from 1 to 256. The ASSERT ends the case before front() and back()
  // could touch an empty list.
  ASSERT_EQ(serial.open_attempts.size(), 256u);
  EXPECT_EQ(serial.open_attempts.front(), 1);
  EXPECT_EQ(serial.open_attempts.back(), 256);
  EXPECT_EQ(spoken(), V{"fcps"});
  EXPECT_EQ(f.state.free_port, 1);
}

// A port that sends nothing at all costs the quick pass only: a short wait at each speed and the
// long one at the last. A port that sends something, but no answer, gets the long wait at every
// speed, as a radio slow to wake may be there.
TEST_F(PortSearch, OnlyAPortThatSendsSomethingIsWaitedForLong) {
  serial.present = {1, 256};
  serial.on_write = [](int n, const std::string& bytes, FakeSerial::Port& p) {
    if (n == 256 && bytes == "FA;") p.incoming += "FAULT";
  };
  search_ports(f);
  EXPECT_EQ(f.state.search_result, 0);
  EXPECT_EQ(lines(), (V{"Com: 1 ", "Com: 256 "}));
  EXPECT_EQ(speeds_tried(1), kAllSpeeds);
  // Eight speeds: seven with the quick wait and the last with the long one.
  EXPECT_EQ(entries("read 1 ").size(), 7u * kQuickWindows + kWakeWindows);
  Speeds twice = kAllSpeeds;
  twice.insert(twice.end(), kAllSpeeds.begin(), kAllSpeeds.end());
  EXPECT_EQ(speeds_tried(256), twice);
  EXPECT_FALSE(serial.any_open());
}

TEST_F(PortSearch, AnEchoIsNoRadioAndTheSearchGoesOn) {
  radio_at(3, 9600);
  serial.present.insert(1);
  // The handler already in place is copied into the new one and called from it, so the radio on
  // port 3 still answers.
  serial.on_write = [this, radio = serial.on_write](int n, const std::string& bytes,
                                                    FakeSerial::Port& p) {
    if (n == 1) p.incoming += bytes;  // a loop-back plug
    radio(n, bytes, p);
  };
  search_ports(f);
  EXPECT_EQ(f.state.found_port, 3);
  EXPECT_EQ(f.state.found_speed, 9600);
  EXPECT_EQ(speeds_tried(1), Speeds{115200});  // one probe tells
  EXPECT_EQ(files.reports,
            V{"com1 sends back what it is sent (a loop-back plug, or a modem or TNC in command "
              "mode): no radio, skipped"});
}

// The first answer comes late (the radio wakes): it is taken for the speed it was asked at,
// not for the one being asked when it arrives.
TEST_F(PortSearch, ARadioSlowToWakeIsFoundAtItsOwnSpeed) {
  struct Case {
    int speed;
    int late_reads;  // 30 reads are 1.5 s
  };
  // At 50 ms a read, 3 reads are 0.15 s, 9 are 0.45 s and 38 are 1.9 s. 115200 is the first speed
  // asked, so a late answer there can arrive during a slower one.
  for (const Case& c : {Case{9600, 30}, Case{115200, 30}, Case{115200, 9}, Case{2400, 30},
                        Case{1200, 38}, Case{9600, 3}}) {
    SCOPED_TRACE(std::to_string(c.speed) + " late by " + std::to_string(c.late_reads));
    // The fixture lives through the whole loop, so the previous case's radio must go or it could
    // still answer on port 1.
    journal.clear();
    serial.ports.clear();
    serial.later.clear();
    radios.clear();
    radio_at(1, c.speed, "FA00014074500;", c.late_reads);
    search_ports(f);
    EXPECT_EQ(f.state.search_result, 1);
    EXPECT_EQ(f.state.found_speed, c.speed);
    EXPECT_FALSE(serial.any_open());
  }
}

TEST_F(PortSearch, PortsThatCannotBeOpenedAreNotedWithTheirCause) {
  // Denied and in_use have lists of their own; port 5, refused for another cause, is in neither.
  // It still counts as taken, so the first free number is 6.
  serial.refused = {{1, OpenFailure::denied},
                    {2, OpenFailure::in_use},
                    {4, OpenFailure::denied},
                    {5, OpenFailure::other}};
  serial.present = {3};
  search_ports(f);
  EXPECT_EQ(f.state.search_result, 0);
  EXPECT_EQ(f.state.denied_ports, (std::vector<int>{1, 4}));
  EXPECT_EQ(f.state.busy_ports, (std::vector<int>{2}));
  EXPECT_EQ(f.state.free_port, 6);
  EXPECT_EQ(lines(), V{"Com: 3 "});
}

TEST_F(PortSearch, AnswerKinds) {
  struct Case {
    std::string answer;
    ProbeAnswer kind;
  };
  // A radio's answer is FA, exactly eleven digits and a semicolon, and may follow other text. An
  // echo of the question outranks it, even with a whole answer behind it. The string with \0 needs
  // its length given, as a plain literal would end at the zero byte.
  const Case cases[] = {
      {"FA00014074500;", ProbeAnswer::radio},
      {"?;ID020;FA00007000000;", ProbeAnswer::radio},
      {std::string("\0\xff", 2) + "FAFA00014074500;", ProbeAnswer::radio},
      {"FA0001407450;", ProbeAnswer::noise},    // ten digits
      {"FA000140745001;", ProbeAnswer::noise},  // twelve
      {"FA0001407450x;", ProbeAnswer::noise},
      {"FA00014074500", ProbeAnswer::noise},  // no end
      {"fa00014074500;", ProbeAnswer::noise},
      {"FAULT", ProbeAnswer::noise},
      {"F;A;?;", ProbeAnswer::noise},
      {";;;FA;", ProbeAnswer::echo},
      {"FA;", ProbeAnswer::echo},
      {";;;FA;FA00014074500;", ProbeAnswer::echo},
      {"", ProbeAnswer::nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_kind(c.answer), c.kind) << c.answer;
}

TEST_F(PortSearch, ProbeReadsAtMost255BytesAndStopsAtTheAnswer) {
  serial.present = {1};
  serial.open_port(1, 9600);
  f.state.port_under_test = 1;
  // The valid answer starts at byte 301, beyond the 255 the probe takes, so it must not be seen.
  serial.feed(1, std::string(300, 'x') + "FA00014074500;");
  EXPECT_EQ(probe_port(f, kQuickWindows), ProbeAnswer::noise);
  EXPECT_EQ(f.state.probe_answer.size(), 255u);

  serial.ports[1].incoming = "FA00014074500;FA00014074500;FA00014074500;";
  EXPECT_EQ(probe_port(f, kQuickWindows), ProbeAnswer::radio);
  // Twenty bytes, two reads of ten: FA00014074 is not yet an answer, the second ten complete it,
  // and the rest stays unread.
  EXPECT_EQ(f.state.probe_answer, "FA00014074500;FA0001");
}

TEST_F(PortSearch, KeysDuringTheSearch) {
  struct Case {
    const char* name;
    std::string key;
    const char* when;
    int result;
    std::size_t probes;
  };
  // A result of -1 means stopped by the operator, 0 searched to the end without a radio. Sixteen
  // probes are two ports at eight speeds; 8 means port 1 was done and port 3 not yet asked.
  const Case cases[] = {
      {"q before the first port", "q", "say fcps", -1, 0},
      {"q after one probe", "q", "write 1 FA;", -1, 1},
      {"Q too, with Caps Lock on", "Q", "write 1 FA;", -1, 1},
      {"q while port 3 is said", "q", "line Com: 3 ", -1, 8},
      {"another key says how to stop", "x", "write 1 FA;", 0, 16},
      {"Escape too", "\x1b", "line Com: 3 ", 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    serial.ports.clear();
    serial.present = {1, 3};
    console.press_when(c.when, c.key);
    search_ports(f);
    EXPECT_EQ(f.state.search_result, c.result);
    EXPECT_EQ(entries("write 1 FA;").size() + entries("write 3 FA;").size(), c.probes);
    EXPECT_FALSE(serial.any_open());
    const bool told = c.result == 0;
    EXPECT_EQ(entries("say fhowstop").size(), told ? 1u : 0u);
    EXPECT_EQ(entries("line Press q to stop the search").size(), told ? 1u : 0u);
  }
  // A key while the port's number is said cuts it off.
  journal.clear();
  serial.ports.clear();
  // Ports 1 and 3 are still present from the loop, so 1 is spoken and 3 is the one cut off.
  console.press_when("line Com: 3 ", "x");
  search_ports(f);
  const V w = spoken();
  EXPECT_EQ(std::count(w.begin(), w.end(), "3"), 0);
  EXPECT_EQ(std::count(w.begin(), w.end(), "1"), 1);
}

}  // namespace
}  // namespace veltra
