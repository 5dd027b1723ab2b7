/*
 * Checks the layer between the panel and the serial line: what send_command writes, what
 * read_reply takes back, what both put in debug.dat, and how a line that only echoes is told from
 * a radio. The link cases build a fresh LinkFixture, whose fake port records written bytes and
 * hands out fed ones. What passes from a send to a later read lives in the panel's state, such as
 * the last command and the echo flag. Cases that look at the log call open_traffic_log themselves,
 * because the fixture switches logging on but opens nothing.
 */
#include "cat/cat_link.h"

#include <gtest/gtest.h>

#include <functional>

#include "cat/simulated_answers.h"
#include "cat/traffic_log.h"
#include "fake_panel.h"

namespace veltra {
namespace {

constexpr int kPort = 3;

// A radio on port 3 at 9600 baud, traffic logging on.
struct LinkFixture : FakePanel {
  LinkFixture() {
    serial.present = {kPort};
    serial.open_port(kPort, 9600);
    serial.set_immediate_reads(kPort);
    // Port and speed are given to the fake above and again to the state here; the log header
    // prints the state's copy.
    s.com_port = kPort;
    s.baud_rate = 9600;
    s.version_text = "3.5a";
    s.log_traffic = 1;
  }
  // The log without its two header lines.
  std::string logged() {
    // Looking up a missing log with [] adds an empty entry to the fake's map, so tests that no
    // file was made ask count() instead.
    std::string log = files.files["debug.dat"];
    // Each pass cuts through the first line end. With none left, npos + 2 wraps to 1: harmless on
    // an empty log, but one character would go from an unfinished line.
    for (int i = 0; i < 2; ++i) log.erase(0, log.find("\r\n") + 2);
    return log;
  }
};

TEST(SendCommand, SuppressionSplitRewriteAndLastSetting) {
  struct Case {
    const char* name;
    int skip;
    Split split;
    const char* command;
    const char* sent;      // written to the port and kept in cat_command
    // The length counts the ';': "FA12;" has five characters and leaves the old value, "FA123;"
    // has six and replaces it. "XFA12;" has six too, but does not begin with FA or FB.
    const char* last_set;  // last_set_command afterwards (was "FA00001900000;")
  } cases[] = {
      {"suppressed once", 1, Split::off, "FA00007100000", "", "FA00001900000;"},
      {"split setting goes to B", 0, Split::unsaid, "FA00014200000", "FB00014200000;",
       "FB00014200000;"},
      {"announced split too", 0, Split::said, "FA00014200000", "FB00014200000;", "FB00014200000;"},
      {"split question", 0, Split::unsaid, "FA", "FB;", "FA00001900000;"},
      {"plain question", 0, Split::off, "FA", "FA;", "FA00001900000;"},
      {"other command under split", 0, Split::unsaid, "FT1", "FT1;", "FA00001900000;"},
      {"only a leading FA", 0, Split::unsaid, "XFA12", "XFA12;", "FA00001900000;"},
      {"VFO B setting", 0, Split::off, "FB00007100000", "FB00007100000;", "FB00007100000;"},
      {"five characters is no setting", 0, Split::off, "FA12", "FA12;", "FA00001900000;"},
      {"six characters is", 0, Split::off, "FA123", "FA123;", "FA123;"},
  };
  for (const auto& c : cases) {
    LinkFixture f;
    open_traffic_log(f.p);
    // This value differs from every command in the table, so an untouched last setting cannot be
    // mistaken for a rewritten one.
    f.s.last_set_command = "FA00001900000;";
    f.s.skip_next_send = c.skip;
    f.s.split = c.split;
    send_command(f.p, c.command);
    const std::string sent = c.sent;
    EXPECT_EQ(f.serial.written(kPort), sent) << c.name;
    EXPECT_EQ(f.s.cat_command, sent) << c.name;
    EXPECT_EQ(f.s.last_set_command, c.last_set) << c.name;
    EXPECT_EQ(f.s.skip_next_send, 0) << c.name;
    // A suppressed command must not appear as sent, so its expected log is empty rather than a
    // bare "TX=" line.
    EXPECT_EQ(f.logged(), sent.empty() ? "" : "TX=" + sent + "\r\n") << c.name;
  }
}

// Both sends are the same, so a single copy on the port shows that one was dropped and that
// dropping it used up the flag.
TEST(SendCommand, SuppressionLastsForOneCommand) {
  LinkFixture f;
  f.s.skip_next_send = 1;
  send_command(f.p, "FA00007100000");
  send_command(f.p, "FA00007100000");
  EXPECT_EQ(f.serial.written(kPort), "FA00007100000;");
}

TEST(ReadReply, TakesOnlyWhatHasArrived) {
  LinkFixture f;
  open_traffic_log(f.p);
  // An idle line gives an empty reply at once and no "RX=" line.
  EXPECT_EQ(read_reply(f.p), "");
  EXPECT_EQ(f.logged(), "");

  f.serial.feed(kPort, "ID024;AG090;");
  // One read takes both answers together; it does not stop at the first ';'.
  EXPECT_EQ(read_reply(f.p), "ID024;AG090;");
  EXPECT_EQ(f.logged(), "RX=ID024;AG090;\r\n");
}

TEST(ReadReply, AFloodIsTakenWholeAndItsNewest255BytesKept) {
  LinkFixture f;
  open_traffic_log(f.p);
  // 241 filler bytes and the 14 of the frequency answer make exactly 255. With the 5000 before
  // them 5255 bytes wait, so 5000 are dropped, and the different filler letters would show a cut
  // in the wrong place.
  const std::string newest = std::string(241, 'a') + "FA00007100000;";
  f.serial.feed(kPort, std::string(5000, 'b') + newest);
  EXPECT_EQ(read_reply(f.p), newest);
  EXPECT_EQ(f.serial.bytes_waiting(kPort), 0);
  EXPECT_EQ(f.logged(), "RX dropped 5000 older bytes\r\nRX=" + newest + "\r\n");
}

TEST(Link, PortNotOpenSendsNothingAndReadsNothing) {
  LinkFixture f;
  f.serial.close_port(kPort);
  f.serial.feed(kPort, "ID024;");
  send_command(f.p, "ID");
  EXPECT_EQ(read_reply(f.p), "");
  EXPECT_EQ(f.serial.written(kPort), "");
  // cat_command is filled in even though nothing reached the port, so it is no proof that a
  // command went out.
  EXPECT_EQ(f.s.cat_command, "ID;");
}

TEST(TrafficLog, HeaderLinesOfANewLog) {
  struct Case {
    // The order is year, month, day, hour, minute, second, while the log prints the day first and
    // pads with zeros: {2027, 1, 2, 0, 0, 0} gives "02-01-2027   00:00:00".
    LocalTime now;
    int port, baud;
    const char* want;
  } cases[] = {
      {{2026, 12, 18, 9, 5, 7},
       3,
       9600,
       "VELTRA 3.5a   18-12-2026   09:05:07\r\nComport= 3  Speed= 9600 Baud\r\n"},
      {{2027, 1, 2, 0, 0, 0},
       12,
       115200,
       "VELTRA 3.5a   02-01-2027   00:00:00\r\nComport= 12  Speed= 115200 Baud\r\n"},
      {{2026, 6, 30, 23, 59, 59},
       1,
       4800,
       "VELTRA 3.5a   30-06-2026   23:59:59\r\nComport= 1  Speed= 4800 Baud\r\n"},
  };
  for (const auto& c : cases) {
    LinkFixture f;
    // Old content is put there first, so the exact comparison below also proves that opening
    // replaces the log instead of appending.
    f.files.files["debug.dat"] = "yesterday's traffic\r\n";
    f.clock.now = c.now;
    f.s.com_port = c.port;
    f.s.baud_rate = c.baud;
    open_traffic_log(f.p);
    EXPECT_NE(f.s.log_file, 0);
    EXPECT_EQ(f.files.files["debug.dat"], c.want);
  }
}

TEST(TrafficLog, LinesInOrderUntilClosed) {
  LinkFixture f;
  // The answer is queued during the write itself, so read_reply finds it whole without any
  // waiting.
  f.serial.on_write = [](int, const std::string& bytes, FakeSerial::Port& port) {
    if (bytes == "ID;") port.incoming += "ID024;";
  };
  open_traffic_log(f.p);
  send_command(f.p, "ID");
  read_reply(f.p);
  write_log_line(f.p, "*F");
  close_traffic_log(f.p);
  EXPECT_EQ(f.s.log_file, 0);
  // After closing, neither a direct line nor a command may reach the file; the log read back below
  // ends at "*F".
  write_log_line(f.p, "*Q");
  send_command(f.p, "ID");
  EXPECT_EQ(f.logged(), "TX=ID;\r\nRX=ID024;\r\n*F\r\n");
}

TEST(TrafficLog, OffOrNotCreatableWritesNothing) {
  LinkFixture off;
  off.s.log_traffic = 0;
  open_traffic_log(off.p);
  send_command(off.p, "ID");
  EXPECT_EQ(off.s.log_file, 0);
  EXPECT_EQ(off.files.files.count("debug.dat"), 0u);

  LinkFixture broken;
  broken.files.fail_writes = true;  // the log cannot be created
  open_traffic_log(broken.p);
  EXPECT_EQ(broken.s.log_file, 0);
  send_command(broken.p, "ID");
  write_log_line(broken.p, "*F");
  // The command still goes out: a log that failed to open must not hold up the radio.
  EXPECT_EQ(broken.serial.written(kPort), "ID;");
  EXPECT_EQ(broken.files.files.count("debug.dat"), 0u);
}

TEST(TrafficLog, ALogThatCannotBeWrittenIsSaidOnceOnTheErrorOutput) {
  struct Case {
    const char* name;
    // "before" acts ahead of the opening, so no log starts; "after_open" acts once the header is
    // written, so only later lines are lost. A nullptr makes an empty function, which tests false
    // and is skipped.
    std::function<void(FakeFiles&)> before, after_open;
    std::vector<std::string> reports;
  } cases[] = {
      {"a folder of that name",
       [](FakeFiles& f) { f.folders.insert("debug.dat"); },
       nullptr,
       {"debug.dat cannot be written (a folder, not a file); the traffic is not logged"}},
      {"a FIFO that no program reads",
       [](FakeFiles& f) { f.specials.insert("debug.dat"); },
       nullptr,
       {"debug.dat cannot be written (a FIFO that no program reads); the traffic is not logged"}},
      {"a disk that fills while the panel runs",
       nullptr,
       [](FakeFiles& f) { f.fail_writes = true; },
       {"debug.dat misses lines from here on (No space left on device)"}},
      {"a log that works", nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    if (c.before) c.before(f.files);
    open_traffic_log(f.p);
    if (c.after_open) c.after_open(f.files);
    // Three sends give a failing log three chances to complain, so a report made per lost line
    // would show up as extra entries.
    for (const char* command : {"ID", "FA", "MD"}) {
      send_command(f.p, command);
    }
    EXPECT_EQ(f.files.reports, c.reports);
    EXPECT_EQ(f.serial.written(kPort), "ID;FA;MD;") << "the radio is served all the same";
  }
  // With logging off nothing is said, whatever stands in the log's place.
  LinkFixture off;
  off.s.log_traffic = 0;
  off.files.folders.insert("debug.dat");
  open_traffic_log(off.p);
  EXPECT_TRUE(off.files.reports.empty());
}

TEST(SimulatedAnswers, ChosenByTheCommandSent) {
  struct Case {
    const char* command;
    // The answer to "FA;" is this setting without its ';', or nothing when none was made. A last
    // setting for VFO B does not make "FB;" answer.
    const char* last_set;
    Mode mode;
    const char* want;
  } cases[] = {
      {"MD;", "", Mode::cw, "MD3"},
      {"MD;", "", Mode::fm_wide, "MD7"},
      {"FA;", "FA00014200000;", Mode::usb, "FA00014200000"},
      {"FA;", "", Mode::usb, ""},
      {"EX0560000;", "", Mode::usb, "EX056000019.3;"},
      {"ID;", "", Mode::usb, "ID024;"},
      {"SQ0;", "", Mode::fm_narrow, "SQ0050;"},
      {"NR;", "", Mode::usb, "NR1"},
      {"VN;", "", Mode::usb, "VN--FW--;"},
      {"FB;", "FB00014200000;", Mode::usb, ""},
      {"PS1;", "", Mode::usb, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(simulated_answer(c.command, c.last_set, c.mode), c.want) << c.command;
}

TEST(ReadReply, SimulationOnlyInASimulationBuild) {
  LinkFixture f;
  open_traffic_log(f.p);
  f.s.simulation = 1;
  f.s.mode = Mode::cw;
  // The waiting bytes differ from the made-up "MD3", so the reply shows which source it came from.
  f.serial.feed(kPort, "MD1;");
  send_command(f.p, "MD");
  const std::string reply = read_reply(f.p);
#ifdef VELTRA_SIMULATION
  EXPECT_EQ(reply, "MD3");
  // All four bytes of "MD1;" still wait: a simulated read leaves the port alone.
  EXPECT_EQ(f.serial.bytes_waiting(kPort), 4);
  EXPECT_EQ(f.logged(), "TX=MD;\r\nRX=MD3\r\n");
#else
  // The delivered program never makes answers up, whatever the field says.
  EXPECT_EQ(reply, "MD1;");
#endif
}

// A line that sends back what it is given is told from a radio by what comes back: a copy of
// the panel's own question is no answer; a radio's answer, or a setting it reports back word
// for word (auto-information), is.
TEST(ReadReply, OnlyACopyOfTheQuestionsSentMarksAnEchoingLine) {
  const struct {
    const char* name;
    std::vector<const char*> sent;
    const char* comes_back;
    // A copy counts once it is complete and holds a question: "FA00007100000;ID;" is marked
    // because of "ID;". "TX;" is as short as a question but is a command, so its copy leaves 0.
    int echoed;
  } cases[] = {
      {"the question sent back", {"FA"}, "FA;", 1},
      {"all that was sent, the question last", {"FA00007100000", "ID"}, "FA00007100000;ID;", 1},
      {"the radio's answer", {"FA"}, "FA00007100000;", 0},
      {"a setting reported back", {"MD2"}, "MD2;", 0},
      {"transmit reported back", {"TX"}, "TX;", 0},
      {"half of the echo so far", {"FA"}, "FA", 0},
      {"an echo of another question", {"FA"}, "FB;", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    // Everything is sent before the one read, so the comparison has to cover all commands since
    // the last read, not just the newest.
    for (const char* command : c.sent) send_command(f.p, command);
    f.serial.feed(kPort, c.comes_back);
    read_reply(f.p);
    EXPECT_EQ(f.s.line_echoed, c.echoed);
  }
}

TEST(ReadReply, AnEchoingLineIsSaidAndNamedOnceUntilARadioAnswers) {
  LinkFixture f;
  f.serial.on_write = [](int, const std::string& bytes, FakeSerial::Port& line) {
    line.incoming += bytes;
  };
  // Reporting runs after each of the three echoes, yet only one "nc" and one report may result.
  for (int i = 0; i < 3; ++i) {
    send_command(f.p, "FA");
    read_reply(f.p);
    report_echoing_line(f.p);
  }
  // Once known, an echo of settings alone is no answer either (a frequency set sent back
  // would look like the radio's frequency).
  send_command(f.p, "FA00007100000");
  read_reply(f.p);
  EXPECT_EQ(f.s.line_echoed, 1);
  EXPECT_EQ(f.said(), "nc");
  ASSERT_EQ(f.files.reports.size(), 1u);
  EXPECT_NE(f.files.reports[0].find("the line echoes what is sent"), std::string::npos);

  f.serial.on_write = nullptr;
  // These bytes equal the setting sent above, but its echo has been read and nothing was sent
  // since, so they count as a radio's answer. That clears the flag and lets a later echo be
  // reported again.
  f.serial.feed(kPort, "FA00007100000;");
  read_reply(f.p);
  EXPECT_EQ(f.s.line_echoed, 0);
  f.serial.on_write = [](int, const std::string& bytes, FakeSerial::Port& line) {
    line.incoming += bytes;
  };
  send_command(f.p, "FA");
  read_reply(f.p);
  report_echoing_line(f.p);
  EXPECT_EQ(f.files.reports.size(), 2u);  // the line echoes again: said again
}

}  // namespace
}  // namespace veltra
