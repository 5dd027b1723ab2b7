/*
 * Feeds Kenwood-style command frames to the translator and checks both the text it answers and
 * what reaches the radio library behind it. The library is an in-memory fake: a test sets its
 * state, sends a frame through say(), then reads the answer or the changed state. Frames go in
 * without the closing semicolon, while answers carry it. A set that succeeds gives an empty
 * answer, and a frame that is unknown, malformed or refused gives "?;". The translator keeps state
 * between frames, so the order of frames within a test matters.
 */
#include "platform/linux/kenwood_translator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace veltra {
namespace {

// A radio library that holds what it was set to; a call can be made to refuse or to lose
// the link.
class FakeRig : public RigCalls {
 public:
  // In hertz. An answer pads the value to eleven digits, so 7100000 becomes FA00007100000.
  long long hz = 7100000, tx_hz = 7150000;
  RigMode mode = RigMode::lsb;
  int width = 2400;
  bool ptt = false, split = false;
  std::map<RigLevel, double> levels;
  std::map<RigFunction, bool> functions;
  int tone = 0;
  int tunes = 0;
  // The getters fill their output whatever this says, so a test of a failing call shows that the
  // translator goes by the status and not by the value.
  RigStatus next = RigStatus::done;  // what every call returns
  // Only set_mode() writes here, which lets a test compare the order of mode changes and the width
  // sent with each.
  std::vector<std::string> calls;

  RigStatus open(std::string&) override { return next; }
  void close() override {}
  // The limits of 2 and 10 watts show up as 002010 at the start of the HC answer. The semicolon in
  // the name would end that frame too early, so the answer must have a space in its place.
  LibraryCapabilities capabilities() override {
    LibraryCapabilities c;
    c.power_min_watts = 2;
    c.power_max_watts = 10;
    c.has[static_cast<int>(LibraryFunction::preamp)] = true;
    c.name = "Maker;Model";
    return c;
  }
  RigStatus get_frequency(bool tx, long long& out) override {
    out = tx ? tx_hz : hz;
    return next;
  }
  RigStatus set_frequency(bool tx, long long v) override {
    // Unlike the other setters, this one keeps the old value unless the call succeeds.
    if (next == RigStatus::done) (tx ? tx_hz : hz) = v;
    return next;
  }
  RigStatus get_mode(RigMode& m, int& w) override {
    m = mode;
    w = width;
    return next;
  }
  RigStatus set_mode(RigMode m, int w) override {
    // The mode is logged as its enum number. The width is only logged, so get_mode() goes on
    // returning the width the test set.
    calls.push_back("mode " + std::to_string(static_cast<int>(m)) + " " + std::to_string(w));
    mode = m;
    return next;
  }
  RigStatus get_ptt(bool& on) override {
    on = ptt;
    return next;
  }
  RigStatus set_ptt(bool on) override {
    ptt = on;
    return next;
  }
  RigStatus get_split(bool& on) override {
    on = split;
    return next;
  }
  RigStatus set_split(bool on) override {
    split = on;
    return next;
  }
  RigStatus get_level(RigLevel l, double& v) override {
    // Indexing the map adds a missing level as 0, so a test need only set the levels it asks
    // about.
    v = levels[l];
    return next;
  }
  RigStatus set_level(RigLevel l, double v) override {
    levels[l] = v;
    return next;
  }
  RigStatus get_function(RigFunction f, bool& on) override {
    on = functions[f];
    return next;
  }
  RigStatus set_function(RigFunction f, bool on) override {
    functions[f] = on;
    return next;
  }
  RigStatus get_tone(bool, int& t) override {
    t = tone;
    return next;
  }
  RigStatus set_tone(bool, int t) override {
    tone = t;
    return next;
  }
  RigStatus start_tune() override {
    ++tunes;
    return next;
  }
  RigStatus set_power_on(bool) override { return next; }
};

class TranslatorTest : public ::testing::Test {
 protected:
  FakeRig rig;
  // Declared after rig because it is built on a reference to it, and members are built in order
  // and destroyed in reverse.
  KenwoodTranslator translator{rig};
  std::string say(const std::string& frame) { return translator.translate(frame); }
};

TEST_F(TranslatorTest, QuestionsGetTheOlderFamilysAnswers) {
  rig.levels[RigLevel::af] = 1.0;
  rig.levels[RigLevel::power] = 50;
  rig.levels[RigLevel::strength] = 20;  // S9 + 20 dB
  rig.levels[RigLevel::swr] = 1.5;
  // The levels above are scaled to the fields of the answers: 1.0 becomes 255, 50 watts becomes
  // 050, and an SWR of 1.5 becomes 0015, ten times the ratio. The last rows are a name that is not
  // known, a frequency with too few digits, a mode that is not accepted and an empty frame.
  const struct {
    const char* frame;
    const char* answer;
  } cases[] = {
      {"ID", "ID900;"},
      {"FA", "FA00007100000;"},
      {"FB", "FB00007150000;"},
      {"MD", "MD1;"},
      {"AG0", "AG0255;"},
      {"PC", "PC050;"},
      {"SM0", "SM00074;"},
      {"RM", "RM10015;"},
      {"FT", "FT0;"},
      {"HC", "HC00201000010000000000000Maker Model;"},
      {"XX", "?;"},
      {"FA123", "?;"},
      {"MD8", "?;"},
      {"", "?;"},
  };
  for (const auto& c : cases) EXPECT_EQ(say(c.frame), c.answer) << c.frame;
}

TEST_F(TranslatorTest, InformationAnswerHasTheTransmitDigitWhereThePollReadsIt) {
  rig.ptt = true;
  rig.mode = RigMode::cw;
  rig.split = true;
  const std::string info = say("IF");
  // Must stop the test on failure, since the fixed positions below would otherwise be read from a
  // string of another length. They count from 0, with the letters IF at 0 and 1.
  ASSERT_EQ(info.size(), 38u) << info;
  EXPECT_EQ(info.substr(2, 11), "00007100000");
  EXPECT_EQ(info[28], '1');  // the 29th character: transmitting
  EXPECT_EQ(info[29], '3');  // CW
  EXPECT_EQ(info[32], '1');  // split
  EXPECT_EQ(info.back(), ';');
}

TEST_F(TranslatorTest, SetsReachTheRadioInItsUnitsAndAreNotAnswered) {
  EXPECT_EQ(say("FA00014200000"), "");
  EXPECT_EQ(rig.hz, 14200000);
  EXPECT_EQ(say("FB00014205000"), "");
  EXPECT_EQ(rig.tx_hz, 14205000);
  EXPECT_EQ(say("TX"), "");
  EXPECT_TRUE(rig.ptt);
  // The frame before has just keyed the radio, so the false below can only come from this one.
  EXPECT_EQ(say("RX"), "");
  EXPECT_FALSE(rig.ptt);
  // The field runs to 255, so 051 is 51 / 255 = 0.2.
  EXPECT_EQ(say("RG051"), "");
  EXPECT_DOUBLE_EQ(rig.levels[RigLevel::rf], 0.2);
  EXPECT_EQ(say("PC025"), "");
  EXPECT_DOUBLE_EQ(rig.levels[RigLevel::power], 25);
  EXPECT_EQ(say("NB1"), "");
  EXPECT_TRUE(rig.functions[RigFunction::noise_blanker]);
  EXPECT_EQ(say("NT00"), "");
  EXPECT_FALSE(rig.functions[RigFunction::notch]);
  EXPECT_EQ(say("TN08"), "");
  // The library takes tones in tenths of a hertz: tone number 08 is 88.5 Hz, passed as 885.
  EXPECT_EQ(rig.tone, 885);
  EXPECT_EQ(say("TN42"), "?;");  // the burst is no CTCSS tone
  EXPECT_EQ(say("FT1"), "");
  EXPECT_TRUE(rig.split);
}

TEST_F(TranslatorTest, FilterWidthFollowsTheModeSet) {
  EXPECT_EQ(say("MD4"), "");
  EXPECT_EQ(say("FW0001"), "");  // FM narrow
  EXPECT_EQ(say("MD3"), "");
  EXPECT_EQ(say("FW0500"), "");  // CW 500 Hz
  EXPECT_EQ(say("MD2"), "");
  EXPECT_EQ(say("FW0500"), "?;");  // no width commands in SSB
  // Six frames give five calls, because the refused FW in SSB never reaches the radio. A mode
  // change sends width 0, and an accepted FW sends the current mode again with its width: MD3
  // gives "mode 2 0", then FW0500 gives "mode 2 500". FM narrow goes out as -1.
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"mode 5 0", "mode 5 -1", "mode 2 0", "mode 2 500",
                                                 "mode 1 0"}));
}

TEST_F(TranslatorTest, RefusalIsAnsweredSilenceAndLossAreNot) {
  rig.next = RigStatus::refused;
  EXPECT_EQ(say("PA1"), "?;");
  EXPECT_EQ(say("FA"), "?;");
  EXPECT_FALSE(translator.lost());
  // Silence and loss both give an empty answer, the same as a successful set, so only lost() tells
  // them apart. The next call that succeeds clears it.
  rig.next = RigStatus::silent;
  EXPECT_EQ(say("FA"), "");
  EXPECT_FALSE(translator.lost());
  rig.next = RigStatus::lost;
  EXPECT_EQ(say("FA"), "");
  EXPECT_TRUE(translator.lost());
  rig.next = RigStatus::done;
  EXPECT_EQ(say("FA"), "FA00007100000;");
  EXPECT_FALSE(translator.lost());
}

TEST_F(TranslatorTest, MeterAnswersTheSelectedMeterWithinItsField) {
  // Ten times 25 would be 250, so the value is held at 99.
  rig.levels[RigLevel::swr] = 25;  // no match: the field's two digits at most
  EXPECT_EQ(say("RM"), "RM10099;");
  // The selection lasts: the next plain RM answers for meter 3, where 0.5 reads as 15.
  EXPECT_EQ(say("RM3"), "");
  rig.levels[RigLevel::alc] = 0.5;
  EXPECT_EQ(say("RM"), "RM30015;");
  rig.levels[RigLevel::strength] = -80;  // below S0
  EXPECT_EQ(say("SM0"), "SM00000;");
}

}  // namespace
}  // namespace veltra
