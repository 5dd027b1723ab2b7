#include "controls/settings_readback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/radio_fixture.h"
#include "memory/channel_record.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

struct ReadbackFixture : RadioFixture {
  explicit ReadbackFixture(int radio_id = kDefaultRadio) {
    ready(radio_id);
    s.power_watts = 50;
  }
  void answer_everything() {
    answers = {{"AG0", "AG0255;"}, {"AC", "AC010;"}, {"VX", "VX1;"},  {"NR", "NR1;"},
               {"ML", "ML005;"},   {"PR", "PR1;"},   {"PR0", "PR01;"}};
  }
};

TEST(ReadRadioSettings, AsksAndSetsInItsOrder) {
  ReadbackFixture f(RadioModel::ts590sg);
  f.s.band = 6;
  f.s.mode = Mode::usb;
  f.answer_everything();
  read_radio_settings(f.p);

  // The filter is the current mode's (USB, index 7); receive is "RX" alone.
  EXPECT_THAT(f.commands(), ElementsAre("ID", "AG0", "RG255", "PA1", "RA00", "NB0", "SH07", "PC050",
                                        "FR0", "AC", "VX", "NR", "ML", "PR", "RX"));
  EXPECT_EQ(f.said(), "1 4 point 2 mhz usb.wav delay preamp on delay delay delay delay delay");
  EXPECT_EQ(f.s.af_gain, 255);
  EXPECT_EQ(f.s.rf_gain, 255);
  EXPECT_EQ(f.s.preamp_on, 1);
  EXPECT_EQ(f.s.tuner_on, 1);
  EXPECT_EQ(f.s.vox_on, 1);
  EXPECT_EQ(f.s.break_in_on, 1);  // the one VX switch
  EXPECT_EQ(f.s.noise_reduction_on, 1);
  EXPECT_EQ(f.s.monitor_level, "005");
  EXPECT_EQ(f.s.monitor_on, 1);
  EXPECT_EQ(f.s.processor_on, 1);
  EXPECT_EQ(f.s.band_rows[6], kTestRows[6]);
  // The monitor and the processor are read after the last mid-way redraw: only the closing
  // redraw shows them.
  const auto fields = f.status_fields();
  ASSERT_GE(fields.size(), 9u);
  EXPECT_EQ(fields[fields.size() - 2], (std::pair<int, std::string>{620, "mon"}));
  EXPECT_EQ(fields[fields.size() - 4], (std::pair<int, std::string>{460, "spc"}));
}

TEST(ReadRadioSettings, SilentRadioGetsTheAfGainAndLeavesMirrorsAsTheyWere) {
  for (int radio_id : {23, 21}) {
    SCOPED_TRACE(radio_id);
    ReadbackFixture f(radio_id);
    f.s.tuner_on = 1;
    f.s.vox_on = 1;
    f.s.noise_reduction_on = 1;
    f.s.processor_on = 1;
    f.s.monitor_on = 1;
    read_radio_settings(f.p);
    ASSERT_GE(f.commands().size(), 3u);
    EXPECT_EQ(f.commands()[2], "AG0080");
    EXPECT_EQ(f.s.af_gain, 80);
    EXPECT_EQ(f.s.tuner_on, 0);
    EXPECT_EQ(f.s.vox_on, 1);
    EXPECT_EQ(f.s.noise_reduction_on, 1);
    EXPECT_EQ(f.s.processor_on, 1);
    EXPECT_EQ(f.s.monitor_on, 0);
    // Three digits, as "ML" takes them when F9 sends the level.
    EXPECT_EQ(f.s.monitor_level, radio_id == 21 ? "005" : "010");
  }
}

// What the first contact switches off is off in the state too, so O says nothing of it.
TEST(ReadRadioSettings, FunctionsItSwitchesOffAreOffInTheState) {
  for (int radio_id : {23, 24}) {
    SCOPED_TRACE(radio_id);
    ReadbackFixture f(radio_id);
    f.s.attenuator_on = 1;
    f.s.noise_blanker_on = 1;
    f.s.level_target = LevelTarget::noise_blanker;
    read_radio_settings(f.p);
    EXPECT_THAT(f.commands(), ::testing::Contains(radio_id == 23 ? "NB0" : "NB10"));
    EXPECT_EQ(f.s.attenuator_on, 0);
    EXPECT_EQ(f.s.noise_blanker_on, 0);
    EXPECT_EQ(f.s.level_target, LevelTarget::none);  // L no longer names the noise blanker
  }
  ReadbackFixture nr_target;
  nr_target.s.level_target = LevelTarget::noise_reduction;
  nr_target.s.attenuator_on = 1;
  read_radio_settings(nr_target.p);
  EXPECT_EQ(nr_target.s.level_target,
            LevelTarget::noise_reduction);  // the noise reduction is read back, not switched
}

TEST(ReadRadioSettings, AnswersAreReadByTheirPositions) {
  struct Case {
    const char* name;
    int radio_id;
    Mode mode;
    std::map<std::string, std::string> answers;
    int vox, break_in, noise_reduction, processor;
  } cases[] = {
      // The older family's VX is one switch for VOX and break-in; the newer family's is VOX.
      {"VX1 in CW is break-in and VOX", 23, Mode::cw, {{"VX", "VX1;"}}, 1, 1, 0, 0},
      {"VX1 in USB is VOX and break-in", 23, Mode::usb, {{"VX", "VX1;"}}, 1, 1, 0, 0},
      {"VX1 in CW on the newer family is VOX",
       24,
       Mode::cw,
       {{"VX", "VX1;"}, {"PR0", "PR00;"}},
       1,
       0,
       0,
       0},
      {"VX2 counts as off", 23, Mode::usb, {{"VX", "VX2;"}}, 0, 0, 0, 0},
      {"NR2 is not on", 23, Mode::usb, {{"NR", "NR2;"}}, 0, 0, 0, 0},
      {"PR0 off on the older family", 23, Mode::usb, {{"PR", "PR0;"}}, 0, 0, 0, 0},
      {"PR01 on the newer family", 24, Mode::usb, {{"PR0", "PR01;"}}, 0, 0, 0, 1},
      {"PR00 off on the newer family", 24, Mode::usb, {{"PR0", "PR00;"}}, 0, 0, 0, 0},
      {"answers without their terminator",
       23,
       Mode::lsb,
       {{"VX", "VX1"}, {"NR", "NR1"}, {"PR", "PR1"}},
       1,
       1,
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadbackFixture f(c.radio_id);
    f.s.mode = c.mode;
    f.s.processor_on = 1;  // an answer sets it either way
    f.s.noise_reduction_on = 1;
    f.answers = c.answers;
    if (!c.answers.count("NR")) f.answers["NR"] = "NR0;";
    if (!c.answers.count("PR") && !c.answers.count("PR0")) f.answers["PR"] = "PR0;";
    read_radio_settings(f.p);
    EXPECT_EQ(f.s.vox_on, c.vox);
    EXPECT_EQ(f.s.break_in_on, c.break_in);
    EXPECT_EQ(f.s.noise_reduction_on, c.noise_reduction);
    EXPECT_EQ(f.s.processor_on, c.processor);
  }
}

TEST(ReadRadioSettings, NewerFamilyAsksPr0AndRestoresTheToneWithTo1) {
  ReadbackFixture f(24);
  f.s.tone_text = "008";
  read_radio_settings(f.p);
  const std::vector<std::string> sent = f.commands();
  ASSERT_GE(sent.size(), 6u);
  // The tone number is read back before the rest of the tone follows.
  EXPECT_THAT(std::vector<std::string>(sent.end() - 6, sent.end()),
              ElementsAre("PR0", "TN08", "TN", "CN08", "TO1", "RX"));
  EXPECT_THAT(f.said(), EndsWith("ctcss 0 8"));
}

TEST(ReadRadioSettings, SplitComesBackOnlyInAmAndFmNarrow) {
  struct Case {
    Mode mode;
    std::vector<std::string> tail;
    Split split;
  } cases[] = {
      {Mode::usb, {"PR", "RX"}, Split::off},
      {Mode::fm_wide, {"PR", "RX"}, Split::off},
      {Mode::fm_narrow, {"PR", "FT1", "FB00145600000"}, Split::unsaid},
      {Mode::am, {"PR", "FT1", "FB00145600000"}, Split::unsaid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(number_of(c.mode));
    ReadbackFixture f(RadioModel::ts590sg);
    f.s.band = 12;
    f.s.band_rows[12] = "15A00145000000B001456000009990";
    f.s.mode = c.mode;
    f.s.start_split = Split::unsaid;
    f.s.last_set_command = "FA00145000000;";
    read_radio_settings(f.p);
    const std::vector<std::string> sent = f.commands();
    ASSERT_GE(sent.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(sent.end() - static_cast<long>(c.tail.size()), sent.end()),
              c.tail);
    EXPECT_EQ(f.s.split, c.split);
    if (c.split != Split::off) {
      EXPECT_EQ(f.s.split_base_command, "FA00145000000;");
      EXPECT_THAT(f.said(), EndsWith("split"));
    }
  }
}

TEST(ReadRadioSettings, RadioHundredStopsAfterTheGains) {
  ReadbackFixture f(100);
  f.answers["AG0"] = "AG0120;";
  read_radio_settings(f.p);
  EXPECT_THAT(f.commands(), ElementsAre("ID", "AG0", "RG054"));
  EXPECT_EQ(f.s.rf_gain, 54);  // what the radio was sent
  EXPECT_EQ(f.s.af_gain, 120);
  EXPECT_EQ(f.said(), "7 point 1 mhz lsb.wav delay");
  EXPECT_EQ(f.window.calls.front(), "font Ariel 20 20");
}

TEST(ReadRadioSettings, OutsideEveryRowThePreampStateIsKeptAndNoSplitRestored) {
  ReadbackFixture f(RadioModel::ts590sg);
  f.s.band = 99;
  f.s.mode = Mode::fm_narrow;
  f.s.start_split = Split::unsaid;
  f.s.preamp_on = 1;
  f.answers["AG0"] = "AG0050;";
  read_radio_settings(f.p);
  const std::vector<std::string> sent = f.commands();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[3], "PA1");
  EXPECT_EQ(sent.back(), "RX");
  EXPECT_EQ(f.s.preamp_on, 1);
  EXPECT_EQ(f.s.split, Split::off);
  for (int row = 0; row < 15; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
}

// Each model's forms at first contact: the AF gain question and where its answer's digits
// stand, the RF gain, the noise blanker and preamplifier, the monitor level it keeps.
TEST(ReadRadioSettings, EachModelGetsItsOwnForms) {
  struct Case {
    int radio_id;
    const char* af_query;
    const char* af_answer;
    std::vector<std::string> settings;  // RF gain .. noise blanker
    const char* monitor;
  } cases[] = {
      // Monitor levels end at 9 on the TS-2000, TS-480 and TS-590S, at 20 on the others.
      {19, "AG0", "AG0123;", {"RG255", "PA0", "RA00", "NB0"}, "005"},
      {20, "AG0", "AG0123;", {"RG100", "PA0", "RA00", "NB0"}, "005"},  // RF gain 0 to 100
      {21, "AG0", "AG0123;", {"RG255", "PA0", "RA00", "NB0"}, "005"},
      {22, "AG0", "AG0123;", {"RG0255", "PA00", "RA00", "NB00"}, "010"},
      {23, "AG0", "AG0123;", {"RG255", "PA0", "RA00", "NB0"}, "010"},
      {24, "AG", "AG123;", {"RG255", "PA0", "RA0", "NB10"}, "010"},
      {100, "AG0", "AG0123;", {"RG054"}, "000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio_id);
    ReadbackFixture f(c.radio_id);
    f.s.preamp_on = 1;
    f.answers[c.af_query] = c.af_answer;
    read_radio_settings(f.p);
    const std::vector<std::string> sent = f.commands();
    ASSERT_GE(sent.size(), 2 + c.settings.size());
    EXPECT_EQ(sent[1], c.af_query);
    EXPECT_EQ(f.s.af_gain, 123);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 2, sent.begin() + 2 + c.settings.size()),
              c.settings);
    EXPECT_EQ(f.s.monitor_level, c.monitor);
    for (const std::string& command : sent) EXPECT_NE(command, "AG0080");
  }
  // Without an answer the AF gain of 80 goes in the model's own form.
  for (auto [radio_id, command] : {std::pair{22, "AG0080"}, std::pair{24, "AG080"}}) {
    ReadbackFixture f(radio_id);
    read_radio_settings(f.p);
    ASSERT_GE(f.commands().size(), 3u);
    EXPECT_EQ(f.commands()[2], command) << radio_id;
  }
}

// A radio switched on (or changed) while the panel had no contact: its answer to "ID" decides
// the forms of everything the first contact sends.
TEST(ReadRadioSettings, IdentityFollowsTheRadioThatAnswers) {
  ReadbackFixture f(23);  // nothing answered at start-up
  f.s.preamp_on = 1;
  f.s.tone_text = "012";
  f.answers = {{"ID", "ID022;"}, {"AG0", "AG0100;"}};
  read_radio_settings(f.p);
  EXPECT_EQ(f.s.radio_id, 22);
  EXPECT_EQ(f.s.newer_family, 1);
  EXPECT_EQ(f.s.lsb_command, "OM01");
  EXPECT_EQ(f.s.ssb_filter, 7);
  // The TS-990's tones name the main receiver, and its monitor switch is asked for.
  EXPECT_THAT(f.commands(), ElementsAre("ID", "AG0", "RG0255", "PA00", "RA00", "NB00", "SH007",
                                        "PC050", "FR0", "AC", "VX", "NR0", "ML", "MO0", "PR0",
                                        "TN012", "TN0", "CN012", "TO1", "RX"));

  // And back: the older radio answers after a newer one was connected.
  ReadbackFixture g(24);
  g.answers = {{"ID", "ID019;"}};
  read_radio_settings(g.p);
  EXPECT_EQ(g.s.radio_id, 19);
  EXPECT_EQ(g.s.newer_family, 0);
  EXPECT_EQ(g.s.lsb_command, "MD1");
  EXPECT_EQ(g.s.ssb_filter, 7);
  ASSERT_GE(g.commands().size(), 3u);
  EXPECT_EQ(g.commands()[1], "AG0");

  // No answer keeps what the panel knew.
  ReadbackFixture h(24);
  read_radio_settings(h.p);
  EXPECT_EQ(h.s.radio_id, 24);
  EXPECT_EQ(h.s.newer_family, 1);
}

// The set-up had no identity: the first contact sends the start band's mode, filter, squelch
// and tone in the forms of the radio that answers it, before it speaks the mode.
TEST(ReadRadioSettings, StartSettingsOwedGoFirstInTheFormsOfTheRadioThatAnswers) {
  const struct {
    const char* name;
    const char* answer;
    int band;
    Mode mode;
    std::vector<std::string> first;  // after "ID"
  } cases[] = {
      // Asked first whether it transmits and in which mode; it does not say, so the row's.
      {"TS-890 in LSB", "ID024;", 4, Mode::lsb, {"IF", "RX", "OM0", "OM01", "SH0018", "TO0", "AG"}},
      // Its squelch question names no receiver: "SQ0;" would set the squelch to 0.
      {"TS-890 in FM",
       "ID024;",
       12,
       Mode::fm_narrow,
       {"IF", "RX", "OM0", "OM04", "SH0016", "FW01", "SQ", "TO0", "AG"}},
      {"TS-2000 in LSB", "ID019;", 4, Mode::lsb, {"IF", "RX", "MD", "MD1", "SH07", "CT0", "AG0"}},
      {"reduced set: mode only", "ID100;", 4, Mode::lsb, {"RX", "MD", "MD1", "AG0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadbackFixture f(23);
    f.s.radio_identified = 0;
    f.s.set_up_checked_radio = 0;
    f.s.start_settings_owed = 1;
    f.s.band = c.band;
    f.s.mode = c.mode;
    f.answers = {{"ID", c.answer}};
    read_radio_settings(f.p);

    const std::vector<std::string> sent = f.commands();
    ASSERT_GT(sent.size(), c.first.size());
    EXPECT_EQ(sent[0], "ID");
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.begin() + 1 + c.first.size()),
              c.first);
    EXPECT_EQ(f.s.start_settings_owed, 0);
    // The mode went to the radio before a word was said: what is spoken is what it was given.
    const auto mode_sent = std::find_if(sent.begin(), sent.end(), [](const std::string& cmd) {
      return cmd == "OM01" || cmd == "OM04" || cmd == "MD1";
    });
    ASSERT_NE(mode_sent, sent.end());
    EXPECT_EQ(f.received[mode_sent - sent.begin()].words_before, 0u);
  }
}

// Contact again after a loss (or a radio that came after the set-up): what is spoken before
// "connected" is the radio's own mode, and a late radio keeps its frequency and mode, the row of
// its own band taking that mode (not the start band's LSB on 14.2 MHz).
TEST(ReadRadioSettings, TheModeSpokenIsTheRadiosOwn) {
  const struct {
    const char* name;
    int radio_id;
    bool late;
    const char* mode_answer;  // "" for none
    const char* said;
    Mode mode;
    int band;
    const char* mode_sent;  // "" for none
  } cases[] = {
      {"back in USB", 23, false, "MD2;", "1 4 point 2 mhz usb.wav", Mode::usb, 6, ""},
      {"TS-890 back in CW", 24, false, "OM03;", "1 4 point 2 mhz cw.wav", Mode::cw, 6, ""},
      {"late, in USB", 23, true, "MD2;", "1 4 point 2 mhz usb.wav", Mode::usb, 6, "MD2"},
      {"late, not saying: its band's row", 23, true, "", "1 4 point 2 mhz usb.wav", Mode::usb, 6,
       "MD2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadbackFixture f(c.radio_id);
    f.s.set_up_checked_radio = 0;
    f.s.start_settings_owed = c.late ? 1 : 0;
    f.s.band = 4;  // the panel last knew 40 m in LSB; the radio answered 14.2 MHz
    f.s.mode = Mode::lsb;
    f.s.last_frequency_reply = "FA00014200000";
    f.answers["IF"] = RadioFixture::if_answer(false);
    const std::string query = c.radio_id == 24 ? "OM0" : "MD";
    if (*c.mode_answer != '\0') f.answers[query] = c.mode_answer;
    read_radio_settings(f.p);
    EXPECT_THAT(f.said(), StartsWith(c.said));
    EXPECT_EQ(f.s.mode, c.mode);
    EXPECT_EQ(f.s.band, c.band);
    const std::vector<std::string> sent = f.commands();
    const bool mode_set =
        std::find(sent.begin(), sent.end(), std::string(c.mode_sent)) != sent.end();
    EXPECT_EQ(mode_set, *c.mode_sent != '\0');
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "MD1"), 0);
    EXPECT_EQ(record_mode(f.s.band_rows[6]), c.mode);
  }
}

TEST(ReadRadioSettings, ARadioKeyedMeanwhileIsUnkeyedBeforeAnythingIsSet) {
  ReadbackFixture f(24);
  f.s.set_up_checked_radio = 0;
  f.answers = {{"ID", "ID024;"}, {"IF", RadioFixture::if_answer(true)}, {"OM0", "OM01;"}};
  read_radio_settings(f.p);
  const std::vector<std::string> sent = f.commands();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
            (std::vector<std::string>{"ID", "IF", "RX", "OM0"}));
  EXPECT_THAT(f.said(), StartsWith("tx off"));
}

TEST(ReadRadioSettings, SpeaksTheFrequencyTheRadioAnswered) {
  ReadbackFixture f;
  f.s.last_frequency_reply = "FA00014074000";  // the answer that made the contact
  read_radio_settings(f.p);
  EXPECT_THAT(f.said(), StartsWith("1 4 point 0 7 4 mhz lsb.wav"));
}

TEST(ReadRadioSettings, ToneFortyTwoIsRestoredWithoutACtcssNumber) {
  ReadbackFixture f(RadioModel::ts590sg);
  f.s.tone_text = "042";
  read_radio_settings(f.p);
  const std::vector<std::string> sent = f.commands();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(sent.end() - 5, sent.end()),
              ElementsAre("PR", "TN42", "TN", "CT1", "RX"));
}

// A contact made while a tone is being typed: the entry's Enter sends the tone, not this.
TEST(ReadRadioSettings, ATonestillBeingTypedIsNotSent) {
  for (const char* typing : {"999", "1", "12"}) {
    SCOPED_TRACE(typing);
    ReadbackFixture f;
    f.s.tone_active = 1;
    f.s.tone_entry_open = 1;
    f.s.tone_text = typing;
    read_radio_settings(f.p);
    for (const std::string& c : f.commands()) {
      EXPECT_NE(c.substr(0, 2), "TN") << c;
      EXPECT_NE(c.substr(0, 2), "CN") << c;
    }
    EXPECT_THAT(f.said(), Not(HasSubstr("ctcss")));
    EXPECT_EQ(f.s.tone_text, typing);
  }
}

TEST(ReadRadioSettings, RelayPortIsOpenedAgainWithTheRadiosSettings) {
  ReadbackFixture f;
  f.serial.present.insert(5);
  f.serial.open_port(5, 1200);
  f.s.relay_port = 5;
  read_radio_settings(f.p);
  const FakeSerial::Port& relay = f.serial.ports[5];
  EXPECT_TRUE(relay.open);
  EXPECT_EQ(relay.opens, 2);
  EXPECT_EQ(relay.speed, 9600);
  EXPECT_EQ(relay.data_bits, 8);
  EXPECT_EQ(relay.parity, 0);
  EXPECT_EQ(relay.stop_bits, 2);
  EXPECT_TRUE(relay.immediate);
  EXPECT_THAT(f.serial.written(5), Not(HasSubstr(";")));
}

}  // namespace
}  // namespace veltra
