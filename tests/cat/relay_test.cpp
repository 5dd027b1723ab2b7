#include "cat/relay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cat/traffic_log.h"
#include "controls/relayed_frames.h"
#include "core/command_forms.h"
#include "keys/panel_rig.h"
#include "platform/key_codes.h"

namespace veltra {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr int kRadio = 1;
constexpr int kRelay = 7;

// The panel's radio, a TS-2000 on port 1, answering at once from a table; the second program on
// port 7.
struct RelayRig : PanelRig {
  std::map<std::string, std::string> answers = {
      {"FA;", "FA00014200000;"}, {"FB;", "FB00014250000;"},
      {"MD;", "MD2;"},           {"ID;", "ID019;"},
      {"AI;", "AI0;"},           {"PC;", "PC100;"},
      {"SM0;", "SM00005;"},      {"IF;", "IF00014200000     +00000000002000000;"}};
  bool radio_answers = true;
  std::vector<std::string> radio_writes;  // each write to the radio, in order

  RelayRig() : PanelRig(RadioModel::ts2000, kRadio) {
    s.relay_port = kRelay;
    s.baud_rate = 9600;
    s.log_traffic = 1;
    s.version_text = "3.5a";
    open_traffic_log(p);
    serial.present.insert(kRelay);
    open_relay_port(p);
    serial.on_write = [this](int port, const std::string& bytes, FakeSerial::Port& radio) {
      if (port != kRadio) return;
      radio_writes.push_back(bytes);
      if (!radio_answers) return;
      for (std::size_t at = 0, end; (end = bytes.find(';', at)) != std::string::npos; at = end + 1)
        if (auto a = answers.find(bytes.substr(at, end - at + 1)); a != answers.end())
          radio.incoming += a->second;
    };
  }

  // The poll's order without its own questions: a turn goes on, or the relay step runs.
  void step() {
    if (relay_turn_open(s)) {
      follow_relay_turn(p);
    } else {
      s.relay_poll_owed = 0;
      relay_second_port(p);
    }
  }
  // Feeds each chunk from the program and steps once after it, then steps until the turn ends.
  void relay(const std::vector<std::string>& chunks) {
    for (const std::string& chunk : chunks) {
      serial.feed(kRelay, chunk);
      step();
    }
    for (int i = 0; i < 4 && relay_turn_open(s); ++i) step();
  }
  std::string passed_back() { return serial.written(kRelay); }
  std::vector<std::string> relay_log() {
    std::vector<std::string> out;
    for (const std::string& line : log_lines())
      if (line.rfind("***", 0) == 0) out.push_back(line);
    return out;
  }
};

TEST(Relay, FramingAndFilteringOfWhatTheProgramSends) {
  const std::string noise(300, '\x9c');  // 8-bit bytes, as from a line at the wrong speed
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> to_radio;
    std::string back;
  } cases[] = {
      {"command in two parts", {"F", "A;"}, {"FA;"}, "FA00014200000;"},
      {"two frames in one write", {"FA;MD;"}, {"FA;MD;"}, "FA00014200000;MD2;"},
      {"noise then a command", {noise, "FA;"}, {"FA;"}, "FA00014200000;"},
      {"noise glued to a command",
       {"\r\n\x01\xff"
        "ID;\r\n"},
       {"ID;"},
       "ID019;"},
      {"auto-information on is kept away", {"AI2;"}, {}, ""},
      {"only the auto-information frame is dropped", {"AI1;ID;"}, {"ID;"}, "ID019;"},
      {"auto-information question and off pass", {"AI0;AI;"}, {"AI0;AI;"}, "AI0;"},
      {"no command letters", {"12;ID;"}, {"ID;"}, "?;ID019;"},
      // What a garbage flood let through once: refused at once, the rest passed.
      {"frames of a flood", {"Qt;oC;eE 0P;FA;"}, {"FA;"}, "?;?;?;FA00014200000;"},
      {"nothing but refusals", {"Qt;"}, {}, "?;"},
      {"a question asked three times",
       {"PC;PC000;PC;PC255;PC;PC000;"},
       {"PC;PC000;PC;PC255;PC;PC000;"},
       "PC100;PC100;PC100;"},
      {"an unfinished tail waits", {"ID;F"}, {"ID;"}, "ID019;"},
  };
  for (const Case& c : cases) {
    RelayRig rig;
    rig.relay(c.chunks);
    EXPECT_EQ(rig.radio_writes, c.to_radio) << c.name;
    EXPECT_EQ(rig.passed_back(), c.back) << c.name;
    EXPECT_FALSE(relay_turn_open(rig.s)) << c.name;
  }
}

TEST(Relay, OnlyFramesOfTheCommandGrammarReachTheRadio) {
  const std::string longest = "MW0" + std::string(61, '0');
  struct Case {
    std::string frame;
    bool passed;
  } cases[] = {
      {"FA", true},
      {"FA00014200000", true},
      {"OM02", true},
      {"RA03", true},
      {"IS+1000", true},
      {"IS-0500", true},
      {"EX00011 001", true},  // the newer family's menu: number, blank, value
      {"KY HELLO DE DL1ABC", true},
      {"KY0CQ TEST 5NN?/.,=+-", true},
      {"KY cq de dl1abc", true},
      {longest, true},
      // A flood's frames that passed the letter test.
      {"Qt", false},
      {"oC", false},
      {"eE 0P", false},
      {"fa", false},
      {"F", false},
      {"", false},
      {"1A", false},
      {"##CN", false},  // LAN session commands, not spoken on a serial port
      {"FA00014200000?", false},
      {"FA0001420000a", false},
      {"KY HELLO\tX", false},
      {"MD\x7f", false},
      {longest + "0", false},
      {"EX00011 00*", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_kenwood_frame(c.frame), c.passed) << c.frame;
}

TEST(Relay, TailIsKeptAndAFullBufferWithoutTerminatorIsDropped) {
  RelayRig rig;
  rig.relay({"ID;F"});
  EXPECT_EQ(rig.s.relay_buffer.str(), "F");
  rig.relay({"A;"});
  EXPECT_THAT(rig.radio_writes, ElementsAre("ID;", "FA;"));

  RelayRig full;
  full.relay({std::string(254, 'x')});
  EXPECT_EQ(full.s.relay_buffer.size(), 254u);
  full.relay({"yyyy"});  // one byte fills the buffer: dropped
  EXPECT_EQ(full.s.relay_buffer.str(), "");
  full.step();  // the rest starts afresh
  EXPECT_EQ(full.s.relay_buffer.str(), "yyy");
  EXPECT_THAT(full.relay_log(), Contains("***VRX1 dropped 255 bytes without ;"));
  full.relay({";ID;"});
  EXPECT_THAT(full.relay_log(), Contains("***VRX1 not passed=yyy;"));
  EXPECT_THAT(full.radio_writes, ElementsAre("ID;"));
}

TEST(Relay, AnswerIsGatheredAcrossTicksAndPassedBackInOneWrite) {
  RelayRig rig;
  rig.radio_answers = false;
  rig.serial.feed(kRelay, "FA00014074000;ID;");
  rig.step();
  EXPECT_TRUE(relay_turn_open(rig.s));
  rig.serial.feed(kRadio, "ID0");
  rig.step();
  EXPECT_EQ(rig.passed_back(), "");
  rig.serial.feed(kRadio, "19;");
  rig.step();
  EXPECT_EQ(rig.passed_back(), "ID019;");
  EXPECT_FALSE(relay_turn_open(rig.s));
  EXPECT_THAT(rig.relay_log(), ElementsAre("***VRX1=FA00014074000;ID;", "***VTX1=ID019;"));
}

TEST(Relay, AnswersReadOnArrivalEndTheTurnAtOnce) {
  RelayRig rig;
  rig.radio_answers = false;
  rig.serial.feed(kRelay, "FA;MD;");
  rig.step();
  follow_relay_bytes(rig.p, "FA00014200000;");
  EXPECT_TRUE(relay_turn_open(rig.s)) << "the last frame's answer is still to come";
  follow_relay_bytes(rig.p, "MD2;");
  EXPECT_FALSE(relay_turn_open(rig.s));
  EXPECT_EQ(rig.passed_back(), "FA00014200000;MD2;");
}

TEST(Relay, HowATurnEnds) {
  struct Case {
    const char* name;
    const char* frames;
    std::vector<std::string> radio;  // what the radio sends, one part per tick
    int ticks;                       // ticks after the frames were written until the turn ends
    const char* back;
    const char* marked;  // the log's line for questions left unanswered, "" for none
  } cases[] = {
      {"a setting is never answered", "RX;", {}, 3, "", ""},
      {"nor an action", "FA00014074000;TX;", {}, 3, "", ""},
      {"a refusal alone", "SM0;", {"?;"}, 1, "?;", ""},
      {"a refusal with the check after it", "FA99999999999;ID;", {"?;ID019;"}, 1, "?;ID019;", ""},
      {"a refusal answers one question of two", "FA;ID;", {"?;"}, 1, "?;", "ID;"},
      {"a late answer of the poll is not the program's",
       "ID;",
       {"SM00005;", "ID019;"},
       2,
       "ID019;",
       ""},
      {"a radio that never answers", "ID;", {}, 3, "", "ID;"},
      {"the last question answered, the first not", "SM;ID;", {"ID019;"}, 1, "ID019;", "SM;"},
      {"a question asked twice, answered once", "PC;PC;", {"PC100;"}, 3, "PC100;", "PC;"},
  };
  for (const Case& c : cases) {
    RelayRig rig;
    rig.radio_answers = false;
    rig.serial.feed(kRelay, c.frames);
    rig.step();
    int ticks = 0;
    while (relay_turn_open(rig.s) && ticks < 10) {
      if (ticks < static_cast<int>(c.radio.size())) rig.serial.feed(kRadio, c.radio[ticks]);
      rig.step();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << c.name;
    EXPECT_EQ(rig.passed_back(), c.back) << c.name;
    std::vector<std::string> marks;
    for (const std::string& line : rig.relay_log())
      if (line.rfind("***VTX1 no answer=", 0) == 0) marks.push_back(line.substr(18));
    EXPECT_EQ(marks, *c.marked ? std::vector<std::string>{c.marked} : std::vector<std::string>{})
        << c.name;
  }
}

TEST(Relay, LongAnswersAreNotCutAtTheTextLimit) {
  RelayRig rig;
  rig.radio_answers = false;
  std::string frames, answer;
  for (int i = 0; i < 10; ++i) {
    frames += "IF;";
    answer += "IF00014200000     +00000000002000000;";
  }
  rig.serial.feed(kRelay, frames);
  rig.step();
  rig.serial.feed(kRadio, answer);
  while (relay_turn_open(rig.s)) rig.step();
  EXPECT_EQ(rig.passed_back(), answer);
}

TEST(Relay, AnswersAProgramDoesNotTakeAreDroppedLoggedAndSaidOnce) {
  RelayRig rig;
  rig.serial.ports[kRelay].takes = 16;  // then it stops reading
  rig.relay({"FA;"});
  rig.relay({"MD;"});
  rig.relay({"FA;MD;"});
  EXPECT_EQ(rig.passed_back(), "FA00014200000;MD");
  EXPECT_THAT(rig.radio_writes, ElementsAre("FA;", "MD;", "FA;MD;"));
  EXPECT_THAT(rig.relay_log(),
              ElementsAre("***VRX1=FA;", "***VTX1=FA00014200000;", "***VRX1=MD;", "***VTX1=MD2;",
                          "***VTX1 dropped 2 bytes the program did not take", "***VRX1=FA;MD;",
                          "***VTX1=FA00014200000;MD2;",
                          "***VTX1 dropped 18 bytes the program did not take"));
  EXPECT_THAT(rig.files.reports,
              ElementsAre("com7: the program there does not read its answers; what it does not "
                          "take is dropped"));
}

TEST(Relay, SettingsGoToTheRadioUnchangedAndThePanelTakesThemOver) {
  RelayRig rig;
  rig.s.split = Split::said;
  rig.s.skip_next_send = 1;
  rig.s.swr_announce = 1;
  rig.relay({"FA00014074000;ID;"});
  EXPECT_THAT(rig.radio_writes, ElementsAre("FA00014074000;ID;")) << "no FB, nothing swallowed";
  EXPECT_EQ(rig.s.skip_next_send, 1);
  EXPECT_EQ(rig.s.last_set_command, "FA00014074000;");
  EXPECT_EQ(rig.s.frequency_hz, 14200000) << "in split the panel follows VFO B";
  EXPECT_EQ(rig.s.relay_active, 1);

  rig.window.calls.clear();
  rig.relay({"MD1;ID;"});
  EXPECT_EQ(rig.s.mode, Mode::lsb);
  EXPECT_THAT(rig.window.printed(), Contains("LSB "));
  rig.relay({"MDD;ID;"});  // USB data, which the older family's MD has not: USB
  EXPECT_EQ(rig.s.mode, Mode::usb);
  EXPECT_EQ(rig.s.mode_variant, ModeVariant::plain);
  rig.relay({"MD6;ID;"});  // FSK, shown as it is
  EXPECT_EQ(rig.s.mode, Mode::fsk);
  EXPECT_THAT(rig.window.printed(), Contains("FSK  "));
  rig.relay({"MD4;ID;"});
  EXPECT_EQ(rig.s.mode, Mode::fm_wide);
  rig.relay({"OM05;ID;"});  // the newer family's form
  EXPECT_EQ(rig.s.mode, Mode::am);
  EXPECT_THAT(rig.radio_writes, ElementsAre("FA00014074000;ID;", "MD1;ID;", "MDD;ID;", "MD6;ID;",
                                            "MD4;ID;", "OM05;ID;"))
      << "nothing of the panel's own";

  rig.forget_spoken();
  rig.relay({"TX;ID;"});
  EXPECT_EQ(rig.said(), "tx on");
  EXPECT_EQ(rig.s.tx_state, 11);
  EXPECT_EQ(rig.s.swr_announce, 0);
  rig.relay({"RX;"});
  EXPECT_EQ(rig.said(), "tx off");
  EXPECT_EQ(rig.s.tx_state, 0);
  EXPECT_EQ(rig.s.swr_announce, 1);
}

// Power and split set by the program are the panel's too: P and F speak what the radio has.
TEST(Relay, PowerAndSplitTheProgramSetAreTakenOver) {
  const struct {
    const char* frames;
    Split split_before;
    int power;
    Split split;
    std::string words;
  } cases[] = {
      {"PC050;ID;", Split::off, 50, Split::off, ""},
      {"PC5;ID;", Split::off, 100, Split::off, ""},  // no power of three digits
      {"FT1;ID;", Split::off, 100, Split::unsaid, ""},
      {"TB1;ID;", Split::off, 100, Split::unsaid, ""},
      {"FT0;ID;", Split::said, 100, Split::off, "split off"},
      {"FR0;ID;", Split::said, 100, Split::off,
       "split off"},                                  // receiving on a VFO transmits on it too
      {"FT;ID;", Split::said, 100, Split::said, ""},  // a question sets nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    RelayRig rig;
    rig.s.power_watts = 100;
    rig.s.split = c.split_before;
    rig.forget_spoken();
    rig.relay({c.frames});
    EXPECT_EQ(rig.s.power_watts, c.power);
    EXPECT_EQ(rig.s.split, c.split);
    EXPECT_EQ(rig.said(), c.words);
  }
  RelayRig refused;
  refused.answers["PC050;"] = "?;";
  refused.s.power_watts = 100;
  refused.relay({"PC050;ID;"});
  EXPECT_EQ(refused.s.power_watts, 100);
}

TEST(Relay, RefusedSettingsAndASilentRadioChangeNothing) {
  RelayRig rig;
  rig.answers["MD3;"] = "?;";
  rig.relay({"MD3;ID;"});
  EXPECT_EQ(rig.s.mode, Mode::usb);

  RelayRig gone;
  gone.s.connected = 0;
  gone.radio_answers = false;
  gone.relay({"TX;ID;"});
  EXPECT_EQ(gone.s.tx_state, 0);
  EXPECT_THAT(gone.spoken(), IsEmpty());
}

// Answers come in the order of the frames, so a "?;" belongs to a frame between the answers
// around it, a question first; where it cannot be pinned, only a transmit is taken over.
TEST(Relay, EachFrameIsTakenOverWhateverTheOthersGotBack) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> refused;  // the frames the radio answers with "?;"
    int tx_state_before;
    int tx_state;
    Mode mode;
  } cases[] = {
      {"transmit beside an unknown command", {"TX1;ZZ;"}, {"ZZ;"}, 0, 10, Mode::usb},
      {"transmit, then a refused question in the same tick",
       {"TX1;SH;"},
       {"SH;"},
       0,
       10,
       Mode::usb},
      {"transmit, then a refused question a turn later",
       {"TX1;", "SH;"},
       {"SH;"},
       0,
       10,
       Mode::usb},
      {"mode between an answer and a refused question", {"FA;MD3;ZZ;"}, {"ZZ;"}, 0, 0, Mode::cw},
      {"a refused transmit alone", {"TX9;"}, {"TX9;"}, 0, 0, Mode::usb},
      {"a refusal that may be the transmit's", {"TX1;PC050;"}, {"PC050;"}, 0, 10, Mode::usb},
      {"a refusal that may be the receive's", {"RX;PC050;"}, {"PC050;"}, 10, 10, Mode::usb},
      {"a refusal that may be the mode's", {"MD3;PC050;"}, {"PC050;"}, 0, 0, Mode::usb},
      {"two refusals for two settings",
       {"MD3;PC050;ZZ;"},
       {"MD3;", "PC050;", "ZZ;"},
       0,
       0,
       Mode::usb},
  };
  for (const Case& c : cases) {
    RelayRig rig;
    for (const std::string& frame : c.refused) rig.answers[frame] = "?;";
    rig.s.tx_state = c.tx_state_before;
    rig.relay(c.chunks);
    EXPECT_EQ(rig.s.tx_state, c.tx_state) << c.name;
    EXPECT_EQ(rig.s.mode, c.mode) << c.name;
    EXPECT_EQ(rig.said(), c.tx_state > c.tx_state_before ? "tx on" : "") << c.name;
  }
}

TEST(Relay, WhatTheProgramSentBeforeATransmitKeyIsNotSentAfterIt) {
  RelayRig rig;
  rig.relay({"TX1;"});
  ASSERT_EQ(rig.s.tx_state, 10);
  std::string flood;
  for (int i = 0; i < 200; ++i) flood += "TX1;";
  rig.serial.feed(kRelay, flood + "TX");
  rig.radio_writes.clear();
  rig.press(' ');
  EXPECT_THAT(rig.radio_writes, ElementsAre(std::string(command_forms(rig.s).receive) + ";"));
  EXPECT_EQ(rig.s.tx_state, 0);
  // What streams in behind it is dropped too, until a tick finds the port quiet.
  rig.serial.feed(kRelay, "1;TX1;");
  for (int i = 0; i < 4; ++i) rig.tick();
  for (const std::string& w : rig.radio_writes) EXPECT_EQ(w.find("TX"), std::string::npos) << w;
  EXPECT_EQ(rig.s.tx_state, 0);
  EXPECT_THAT(rig.relay_log(), Contains(StartsWith("***VRX1 dropped for a key=TX1;TX1;")));
  // A program that speaks after the quiet tick is relayed again.
  rig.tick();
  rig.serial.feed(kRelay, "ID;");
  for (int i = 0; i < 4; ++i) rig.tick();
  EXPECT_THAT(rig.radio_writes, Contains("ID;"));
}

TEST(Relay, FrequencyAnswerOfTheFollowedVfoIsShown) {
  RelayRig rig;
  rig.answers["FA;"] = "FA00014074000;";
  rig.relay({"FA;"});
  EXPECT_EQ(rig.s.frequency_hz, 14074000);

  RelayRig split;
  split.s.split = Split::said;
  split.answers["FA;"] = "FA00014074000;";
  split.relay({"FA;"});
  EXPECT_EQ(split.passed_back(), "FA00014074000;");
  EXPECT_EQ(split.s.frequency_hz, 14200000) << "in split the panel follows VFO B";
}

// Through the poll: the turn takes the poll's place, is no miss, and the poll resumes.
TEST(Relay, PollGivesWayToTheRelayAndResumes) {
  RelayRig rig;
  rig.s.poll_misses = 5;
  rig.radio_answers = false;
  rig.tick();  // FA;
  rig.serial.feed(kRadio, "FA00014200000;");
  rig.serial.feed(kRelay, "ID;");
  rig.radio_writes.clear();
  rig.tick();  // the poll's answer, then the relay instead of the next question
  EXPECT_THAT(rig.radio_writes, ElementsAre("ID;"));
  rig.tick();
  rig.tick();
  EXPECT_TRUE(relay_turn_open(rig.s));
  EXPECT_EQ(rig.s.poll_misses, 0);
  rig.tick();  // third tick: the turn ends and the poll asks again
  EXPECT_FALSE(relay_turn_open(rig.s));
  EXPECT_THAT(rig.radio_writes, ElementsAre("ID;", "SM0;"));
  EXPECT_EQ(rig.s.poll_misses, 0);
  EXPECT_EQ(rig.s.connected, 1);

  // With the program asking on every tick the poll still gets every other turn.
  rig.radio_answers = true;
  rig.radio_writes.clear();
  for (int i = 0; i < 8; ++i) {
    rig.serial.feed(kRelay, "ID;");
    rig.tick();
  }
  int poll_questions = 0;
  for (const std::string& w : rig.radio_writes) poll_questions += w == "FA;" || w == "SM0;";
  EXPECT_GE(poll_questions, 3);
}

TEST(Relay, KeyDuringATurnFinishesItFirst) {
  RelayRig rig;
  rig.radio_answers = false;
  rig.serial.feed(kRelay, "ID;");
  rig.tick();
  rig.radio_writes.clear();
  rig.serial.feed(kRadio, "ID019;");
  rig.press('F');
  EXPECT_EQ(rig.passed_back(), "ID019;");
  EXPECT_FALSE(relay_turn_open(rig.s));
}

TEST(Relay, BandRowCatchesUpWithTheRadioAtTheNextKey) {
  RelayRig rig;
  rig.relay({"FA00014074000;ID;"});
  // The panel shows the frequency set at once, but while the relay is active the band row
  // (the panel's remembered setting) is left alone.
  EXPECT_EQ(rig.s.frequency_hz, 14074000);
  EXPECT_EQ(rig.s.band_rows[6].str().substr(3, 11), "00014200000");
  rig.forget_spoken();
  rig.answers["FA;"] = "FA00014074000;";  // the radio is where the program tuned it
  rig.press('F');
  EXPECT_EQ(rig.s.relay_active, 0);
  EXPECT_EQ(rig.s.band_rows[6].str().substr(3, 11), "00014074000");
  EXPECT_EQ(rig.said(), "delay 1 4 point 0 7 4 mhz usb.wav");
}

TEST(Relay, PortOpening) {
  // No device: offered as the panel's own pseudo-terminal, kept across reconnections.
  RelayRig rig;
  rig.serial.present.erase(kRelay);
  rig.serial.close_port(kRelay);
  rig.s.relay_port = 8;
  open_relay_port(rig.p);
  EXPECT_TRUE(rig.serial.ports[8].offered);
  open_relay_port(rig.p);
  EXPECT_EQ(rig.serial.ports[8].opens, 1);
  EXPECT_TRUE(rig.serial.ports[8].open);

  // The radio's own port is never taken as the relay port.
  RelayRig same;
  same.s.relay_port = kRadio;
  open_relay_port(same.p);
  EXPECT_EQ(same.serial.ports[kRadio].opens, 1);
  same.serial.feed(kRadio, "FA;");
  EXPECT_FALSE(relay_second_port(same.p));
}

}  // namespace
}  // namespace veltra
