#include "finder/port_search.h"

#include <gtest/gtest.h>

#include "finder_fixture.h"

namespace veltra {
namespace {

using PortSearch = FinderFixture;
using V = std::vector<std::string>;

TEST_F(PortSearch, TestsThePortThenProbesEachSpeedWithPausesBetween) {
  radio_at(2, 57600);
  search_ports(f);

  const V probe{"write 2 ;;;", "say delay", "write 2 FA;", "say delay", "read 2 255", "close 2"};
  V expected{"say fcps", "open 2 115200", "close 2", "line Com: 2 ", "open 2 115200"};
  expected.insert(expected.end(), probe.begin(), probe.end());
  expected.push_back("open 2 57600");
  expected.insert(expected.end(), probe.begin(), probe.end());
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(serial.open_attempts, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(f.state.search_result, 1);
  EXPECT_EQ(f.state.found_port, 2);
  EXPECT_EQ(f.state.found_speed, 57600);
}

TEST_F(PortSearch, RadioOnPortThreeAt9600EndsTheSearchThere) {
  radio_at(3, 9600);
  serial.present.insert({1, 4, 6});
  search_ports(f);

  EXPECT_EQ(lines(), (V{"Com: 1 ", "Com: 3 "}));
  EXPECT_EQ(speeds_tried(1),
            (std::vector<int>{115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200}));
  EXPECT_EQ(speeds_tried(3), (std::vector<int>{115200, 57600, 38400, 19200, 9600}));
  EXPECT_EQ(serial.open_attempts.back(), 3);  // nothing above port 3 is tried
  EXPECT_EQ(serial.written(4), "");
  EXPECT_FALSE(serial.any_open());
  EXPECT_EQ(f.state.search_result, 1);
  EXPECT_EQ(f.state.found_port, 3);
  EXPECT_EQ(f.state.found_speed, 9600);
}

TEST_F(PortSearch, NoPortAtAll) {
  f.state.search_result = 1;  // left over; the search starts from nothing found
  search_ports(f);
  EXPECT_EQ(f.state.search_result, 0);
  EXPECT_TRUE(lines().empty());
  ASSERT_EQ(serial.open_attempts.size(), 256u);
  EXPECT_EQ(serial.open_attempts.front(), 1);
  EXPECT_EQ(serial.open_attempts.back(), 256);
  EXPECT_EQ(spoken(), V{"fcps"});
}

TEST_F(PortSearch, SilentPortsGiveNothingFound) {
  serial.present = {1, 256};
  search_ports(f);
  EXPECT_EQ(f.state.search_result, 0);
  EXPECT_EQ(lines(), (V{"Com: 1 ", "Com: 256 "}));
  EXPECT_EQ(speeds_tried(256).size(), 8u);
  EXPECT_FALSE(serial.any_open());
}

TEST_F(PortSearch, LoopBackIsTakenForARadioAtTheFirstSpeed) {
  serial.present = {7};
  serial.on_write = [](int, const std::string& bytes, FakeSerial::Port& p) { p.incoming += bytes; };
  search_ports(f);
  EXPECT_EQ(f.state.search_result, 1);
  EXPECT_EQ(f.state.found_port, 7);
  EXPECT_EQ(f.state.found_speed, 115200);
  EXPECT_EQ(f.state.probe_answer, ";;;FA;");
}

TEST_F(PortSearch, AnswerCountsWhenItHoldsFAAnywhere) {
  struct Case {
    std::string answer;
    int result;
  };
  const Case cases[] = {
      {"FA00014074500;", 1},
      {"?;ID020;FA00007000000;", 1},
      {std::string("\0\xff", 2) + "FA", 1},
      {"fa00014074500;", 0},
      {"F;A;?;", 0},
      {"", 0},
  };
  serial.present = {1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    serial.open_port(1, 9600);
    serial.feed(1, c.answer);
    f.state.port_under_test = 1;
    f.state.search_result = 0;
    probe_port(f);
    serial.close_port(1);
    EXPECT_EQ(f.state.search_result, c.result);
    EXPECT_EQ(f.state.probe_answer, c.answer);
  }
}

TEST_F(PortSearch, ProbeReadsAtMost255Bytes) {
  serial.present = {1};
  serial.open_port(1, 9600);
  serial.feed(1, std::string(300, 'x') + "FA;");
  f.state.port_under_test = 1;
  probe_port(f);
  EXPECT_EQ(f.state.search_result, 0);
  EXPECT_EQ(f.state.probe_answer.size(), 255u);
}

// The console is read once before each port and once before each speed.
TEST_F(PortSearch, LowerCaseQBetweenAttemptsQuits) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int result;
    std::size_t probes;
    V lines;
    int last_port_asked;
  };
  const Case cases[] = {
      {"before the first port", {"q"}, -1, 0, {}, 0},
      {"before the first speed", {"", "q"}, -1, 0, {"Com: 1 "}, 1},
      {"after one probe", {"", "", "q"}, -1, 1, {"Com: 1 "}, 1},
      {"before a port that is not there",
       {"", "", "", "", "", "", "", "", "", "", "q"},
       -1,
       8,
       {"Com: 1 "},
       2},
      {"upper-case Q is no quit", V(20, "Q"), 0, 16, {"Com: 1 ", "Com: 3 "}, 256},
      {"other keys are no quit", {"x", "", "\x1b", " "}, 0, 16, {"Com: 1 ", "Com: 3 "}, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    serial.ports.clear();
    serial.open_attempts.clear();
    serial.present = {1, 3};
    console.keys.assign(c.keys.begin(), c.keys.end());
    search_ports(f);
    EXPECT_EQ(f.state.search_result, c.result);
    EXPECT_EQ(entries("write 1 FA;").size() + entries("write 3 FA;").size(), c.probes);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_FALSE(serial.any_open());
    EXPECT_EQ(serial.open_attempts.empty() ? 0 : serial.open_attempts.back(), c.last_port_asked);
  }
}

}  // namespace
}  // namespace veltra
