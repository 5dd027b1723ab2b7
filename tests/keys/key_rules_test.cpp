#include "keys/key_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "panel_rig.h"
#include "platform/key_codes.h"

namespace veltra {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::string kSameFrequency = "FA00014200000;";

TEST(KeyRules, OptionsSummaryWithoutRadio) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.s.preamp_on = rig.s.attenuator_on = rig.s.noise_blanker_on = 1;
  rig.s.noise_reduction_on = rig.s.notch_on = rig.s.vox_on = rig.s.monitor_on = 1;
  rig.s.processor_on = 1;  // SSB: spoken
  rig.s.break_in_on = 1;   // not CW: silent
  rig.s.tone_text = "008";
  rig.s.tuner_on = 1;
  rig.press('O');
  EXPECT_THAT(rig.spoken(), ElementsAre("options", "preamp", "on", "at", "on", "nb", "on", "nr",
                                        "on", "notch", "on", "spc", "on", "vox", "on", "mon", "on",
                                        "ctcss", "0", "8", "tuner", "is", "on"));
  EXPECT_THAT(rig.sent(), IsEmpty());
}

TEST(KeyRules, OptionsSummaryModeDependentWordsAndTunerStates) {
  PanelRig rig;
  rig.s.mode = 3;
  rig.s.processor_on = 1;
  rig.s.break_in_on = 1;
  rig.s.tuner_on = 0;
  rig.press('O');
  EXPECT_THAT(rig.spoken(), ElementsAre("options", "bkin", "on", "tuner", "is", "off"));
  rig.forget_spoken();
  rig.s.tuner_on = 1;
  rig.s.swr_lead_in_said = 1;  // an SWR readout since leaves the tuner's word as it was
  rig.press('O');
  EXPECT_THAT(rig.spoken(), ElementsAre("options", "bkin", "on", "tuner", "is", "on"));
}

// Where break-in is the VOX switch, the one switch is named once: "bkin" in CW, "vox" outside.
TEST(KeyRules, OptionsSummaryNamesTheOneSwitchOnce) {
  struct Case {
    int radio_id, mode;
    std::vector<std::string> said;
  } cases[] = {
      {21, 3, {"options", "bkin", "on", "tuner", "is", "off"}},
      {21, 1, {"options", "vox", "on", "tuner", "is", "off"}},
      {24, 3, {"options", "bkin", "on", "vox", "on", "tuner", "is", "off"}},  // two switches
  };
  for (const Case& c : cases) {
    PanelRig rig(c.radio_id);
    rig.s.mode = c.mode;
    rig.s.break_in_on = rig.s.vox_on = 1;
    rig.press('O');
    EXPECT_THAT(rig.spoken(), ElementsAreArray(c.said)) << c.radio_id << " mode " << c.mode;
  }
}

TEST(KeyRules, QuitWorksWithoutConnection) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.press('Q');
  EXPECT_EQ(rig.s.running, 0);
  EXPECT_EQ(rig.sent(), "RX;");
  EXPECT_THAT(rig.spoken(), ElementsAre("quit"));
}

TEST(KeyRules, NotConnectedStopsLaterKeys) {
  for (int code : std::initializer_list<int>{'F', 'A', 'D', vk::f1, vk::equals, '5'}) {
    PanelRig rig;
    rig.s.connected = 0;
    rig.s.entry_state = 3;
    rig.press(code);
    EXPECT_THAT(rig.spoken(), ElementsAre("nc")) << code;
    EXPECT_THAT(rig.sent(), IsEmpty()) << code;
    EXPECT_EQ(rig.s.entry_state, 3) << code;
  }
}

TEST(KeyRules, KeysBeforeTheConnectionRuleWorkWithoutRadio) {
  // Band select letters, U, the tone I (and its "not available" outside FM), K (off), H and Y
  // stop before "nc".
  struct Case {
    int code, entry_state, mode;
  } cases[] = {{'T', 1, 2},  {'U', 0, 2}, {'I', 0, 5}, {'I', 0, 2},
               {'K', 11, 2}, {'H', 0, 2}, {'Y', 0, 2}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.connected = 0;
    rig.s.entry_state = c.entry_state;
    rig.s.mode = c.mode;
    rig.press(c.code);
    EXPECT_THAT(rig.spoken(), ::testing::Not(::testing::Contains("nc"))) << c.code;
  }
}

// Whether a key stops at its own rule or goes on to the tuning rule, which re-sends the
// frequency in entry_state 0 after whatever the key's own rule sent.
TEST(KeyRules, EachKeyStopsOrGoesOnToTheTuningRule) {
  struct Case {
    int code, entry_state, mode, alc_metering, tone_active;
    bool reaches_tuning;
  } cases[] = {
      {'U', 0, 2, 0, 0, false},       {vk::space, 0, 2, 0, 0, false},
      {'K', 11, 2, 0, 0, false},      {'I', 0, 5, 0, 0, false},
      {'I', 0, 7, 0, 0, false},       {'I', 0, 2, 0, 0, false},
      {vk::enter, 0, 2, 0, 1, false}, {'N', 0, 2, 0, 0, false},
      {vk::point, 0, 2, 0, 0, false}, {vk::enter, 8, 2, 0, 0, false},
      {vk::enter, 9, 2, 0, 0, false}, {'Z', 3, 3, 0, 0, false},
      {vk::f11, 0, 2, 1, 0, false},   {'D', 0, 2, 1, 0, true},
      {'C', 0, 2, 0, 0, true},        {'G', 0, 2, 0, 0, true},
      {'E', 0, 2, 0, 0, true},        {'Z', 0, 3, 0, 0, false},
      {'S', 0, 2, 0, 0, false},       {'T', 0, 2, 0, 0, false},
      {'B', 0, 2, 0, 0, false},       {'X', 0, 2, 0, 0, false},
      {'M', 0, 2, 0, 0, false},       {35 /* End */, 0, 2, 0, 0, true},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.entry_state = c.entry_state;
    rig.s.mode = c.mode;
    rig.s.alc_metering = c.alc_metering;
    rig.s.tone_active = rig.s.tone_entry_open = c.tone_active;
    rig.s.tone_text = c.tone_active == 1 ? "08" : "999";
    rig.press(c.code);
    EXPECT_EQ(rig.sent().ends_with(kSameFrequency), c.reaches_tuning)
        << c.code << " in state " << c.entry_state << ": " << rig.sent();
  }
}

TEST(KeyRules, LetterWithoutCommandResendsTheFrequency) {
  PanelRig rig;
  rig.press('D');
  EXPECT_EQ(rig.sent(), kSameFrequency);
  EXPECT_THAT(rig.spoken(), IsEmpty());
}

TEST(KeyRules, UnassignedKeysEndInTheTuningRuleOnlyInStates0And2) {
  for (int state : {0, 2, 3, 4, 7, 10}) {
    PanelRig rig;
    rig.s.entry_state = state;
    rig.press('J');
    EXPECT_EQ(rig.sent(), state == 0 || state == 2 ? kSameFrequency : "") << state;
  }
}

// A tuning key while a setting holds the keys sends nothing and names the setting, as the key
// that selected it did; F ends the state, and the same key then tunes.
TEST(KeyRules, TuningKeyHeldByASettingNamesItAndSendsNothing) {
  struct Case {
    std::vector<int> opened_by;  // keys that select the state, or none: entry_state is set
    int entry_state, level_target;
    std::vector<std::string> words;
  } cases[] = {
      {{'P'}, 3, 0, {"Power"}},   {{'R'}, 4, 0, {"rf"}},
      {{'A'}, 7, 0, {"ag"}},      {{'B'}, 1, 0, {"band"}},
      {{'N'}, 8, 0, {"mn"}},      {{'N', '0', '3', '1', vk::enter}, 9, 0, {"mp"}},
      {{}, 10, 2, {"nb", "lev"}}, {{}, 10, 0, {"lev"}},  // the monitor switched off since L
      {{}, 12, 0, {"micgain"}},
  };
  for (const auto& c : cases) {
    for (int key : {vk::page_up, vk::page_down, vk::right, vk::left, vk::equals, vk::minus,
                    vk::pad_plus, vk::close_bracket}) {
      SCOPED_TRACE("state " + std::to_string(c.entry_state) + " key " + std::to_string(key));
      PanelRig rig;
      rig.s.band_option = "1";  // "-" picks no band in band select
      rig.s.level_target = c.level_target;
      for (int k : c.opened_by) rig.press(k);
      if (c.opened_by.empty()) rig.s.entry_state = c.entry_state;
      ASSERT_EQ(rig.s.entry_state, c.entry_state);
      rig.forget_spoken();
      rig.forget_sent();
      rig.press(key);
      EXPECT_THAT(rig.spoken(), ElementsAreArray(c.words));
      EXPECT_THAT(rig.sent(), IsEmpty());
      EXPECT_EQ(rig.s.frequency_hz, 14200000);
    }
  }
  PanelRig rig;
  rig.press('P');
  rig.press('F');
  rig.forget_sent();
  rig.press(vk::page_up);
  EXPECT_EQ(rig.sent(), "FA00014210000;");
}

// Up and Down where the state has nothing to step say the state's word; where they step, the
// step's own words alone are heard.
TEST(KeyRules, UpAndDownWithNothingToStepNameTheState) {
  struct Case {
    int entry_state, level_target;
    std::vector<std::string> words;
  } cases[] = {
      {8, 0, {"mn"}},
      {9, 0, {"mp"}},
      {10, 0, {"lev"}},
      {10, 4, {"co", "lev"}},
      {3, 0, {"4", "5", "watts"}},  // power 55 W less a step
      {4, 0, {"2", "3", "5"}},      // RF gain 255 less a step
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.entry_state = c.entry_state;
    rig.s.level_target = c.level_target;
    rig.s.power_watts = 55;
    rig.s.rf_gain = 255;
    rig.press(vk::down);
    EXPECT_THAT(rig.spoken(), ElementsAreArray(c.words)) << c.entry_state;
    EXPECT_EQ(rig.s.frequency_hz, 14200000) << c.entry_state;
  }
}

TEST(KeyRules, LevelKey) {
  struct Case {
    int target, mode;
    std::vector<std::string> words;
    int entry_state;
  } cases[] = {
      {0, 2, {}, 4},
      {1, 2, {"preamp", "lev"}, 10},
      {2, 2, {"nb", "lev"}, 10},
      {3, 2, {"nr", "lev"}, 10},
      {4, 2, {"co", "lev"}, 10},
      {5, 1, {"spc", "lev"}, 10},
      {5, 4, {"lev"}, 10},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.entry_state = 4;
    rig.s.level_target = c.target;
    rig.s.mode = c.mode;
    rig.press('L');
    EXPECT_THAT(rig.spoken(), ElementsAreArray(c.words)) << c.target;
    EXPECT_EQ(rig.s.entry_state, c.entry_state) << c.target;
    EXPECT_THAT(rig.sent(), IsEmpty()) << c.target;
  }
}

TEST(KeyRules, MonitorOnAndOff) {
  PanelRig rig;
  rig.s.connected = 0;  // works without radio
  rig.s.monitor_level = "010";
  rig.s.level_target = 2;
  rig.press(vk::f9);
  EXPECT_THAT(rig.spoken(), ElementsAre("mon", "on"));
  EXPECT_EQ(rig.s.monitor_on, 1);
  EXPECT_EQ(rig.s.level_target, 2);
  EXPECT_THAT(rig.window.printed(), Contains("mon"));  // the status line shows it
  rig.press(vk::f9);
  EXPECT_EQ(rig.s.monitor_on, 0);
  EXPECT_EQ(rig.s.level_target, 0);
  EXPECT_EQ(rig.sent(), "ML010;ML000;");
}

TEST(KeyRules, GainAndPowerKeysSelectTheirState) {
  struct Case {
    int code, entry_state;
    std::string first_word;
  } cases[] = {{'A', 7, "ag"}, {'R', 4, "rf"}, {'P', 3, "Power"}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.press(c.code);
    EXPECT_EQ(rig.s.entry_state, c.entry_state) << c.code;
    ASSERT_FALSE(rig.spoken().empty()) << c.code;
    EXPECT_EQ(rig.spoken().front(), c.first_word) << c.code;
    EXPECT_THAT(rig.sent(), IsEmpty()) << c.code;
  }
}

TEST(KeyRules, BandwidthKey) {
  PanelRig radio100;
  radio100.s.radio_id = 100;
  radio100.press('W');
  EXPECT_THAT(radio100.spoken(), ElementsAre("bw", "na"));
  EXPECT_EQ(radio100.s.entry_state, 0);

  PanelRig am;
  am.s.mode = 4;
  am.s.entry_state = 3;
  am.press('W');
  EXPECT_THAT(am.spoken(), IsEmpty());
  EXPECT_EQ(am.s.entry_state, 3);

  PanelRig fsk;  // the radio's own widths: said, not stepped
  fsk.s.mode = Mode::fsk;
  fsk.press('W');
  EXPECT_THAT(fsk.spoken(), ElementsAre("bw", "na"));
  EXPECT_EQ(fsk.s.entry_state, 0);
  EXPECT_THAT(fsk.sent(), IsEmpty());

  PanelRig usb;
  usb.press('W');
  EXPECT_EQ(usb.s.entry_state, 2);
  EXPECT_THAT(usb.sent(), IsEmpty());
}

// Nothing answers: nothing is keyed, and the operator is not told he is on the air.
TEST(KeyRules, WithoutRadioSpaceAndTSayNcAndKeyNothing) {
  for (int code : {int(vk::space), int('T')}) {
    PanelRig rig;
    rig.s.connected = 0;
    rig.press(code);
    EXPECT_THAT(rig.spoken(), ElementsAre("nc")) << code;
    EXPECT_THAT(rig.sent(), IsEmpty()) << code;
    EXPECT_EQ(rig.s.tx_state, 0) << code;
    EXPECT_EQ(rig.s.tune_active, 0) << code;
  }
}

TEST(KeyRules, HelpWithoutRadioPlaysAloneAndSendsNothing) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.files.files["wave/help.wav"] = "RIFF";
  rig.press('H');
  EXPECT_THAT(rig.spoken(), ElementsAre("help.wav"));
  ASSERT_EQ(rig.sound.played.size(), 1u);
  EXPECT_FALSE(rig.sound.played[0].wait);
  EXPECT_THAT(rig.sent(), IsEmpty());
}

TEST(KeyRules, IOutsideFmSaysTheToneIsNotAvailable) {
  for (int mode : {1, 2, 3, 4}) {
    PanelRig rig;
    rig.s.mode = mode;
    rig.press('I');
    EXPECT_THAT(rig.spoken(), ElementsAre("ctcss", "na")) << mode;
    EXPECT_THAT(rig.sent(), IsEmpty()) << mode;
    EXPECT_EQ(rig.s.tone_active, 0) << mode;
  }
}

// Y says the last announcement again: the words, not the pauses, which are the radio's time
// to answer; an event that said nothing leaves it, and the help is started again.
TEST(RepeatKey, SaysTheLastAnnouncementAgain) {
  PanelRig rig;
  rig.files.files["wave/help.wav"] = "RIFF";
  rig.press('Y');
  EXPECT_THAT(rig.spoken(), ElementsAre("na"));  // nothing said yet
  rig.forget_spoken();
  rig.answers["FA"] = "FA00014200000;";
  rig.press('F');
  std::vector<std::string> readout = rig.spoken();
  ASSERT_THAT(readout, Contains("delay"));
  readout.erase(std::find(readout.begin(), readout.end(), "delay"));
  for (int i = 0; i < 2; ++i) {
    rig.forget_spoken();
    rig.forget_sent();
    rig.press('Y');
    EXPECT_EQ(rig.spoken(), readout) << i;
    EXPECT_THAT(rig.sent(), IsEmpty()) << i;
  }
  // Neither a silent tick nor Shift's "noshift" takes its place.
  rig.s.poll_paused = 1;
  rig.tick();
  rig.press(vk::shift);
  rig.forget_spoken();
  rig.press('Y');
  EXPECT_EQ(rig.spoken(), readout);

  rig.press('H');
  rig.sound.played.clear();
  rig.press('Y');
  ASSERT_EQ(rig.sound.played.size(), 1u);
  EXPECT_EQ(rig.sound.played[0].path, "wave/help.wav");
  EXPECT_FALSE(rig.sound.played[0].wait);
}

TEST(RepeatKey, WorksWithoutRadio) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.press('F');
  rig.press('Y');
  EXPECT_THAT(rig.spoken(), ElementsAre("nc", "nc"));
  EXPECT_THAT(rig.sent(), IsEmpty());
}

TEST(KeyRules, HelpStartsWithoutWaitingAndGoesOn) {
  PanelRig rig;
  rig.files.files["wave/help.wav"] = "RIFF";
  rig.press('H');
  ASSERT_EQ(rig.sound.played.size(), 1u);
  EXPECT_EQ(rig.sound.played[0].path, "wave/help.wav");
  EXPECT_FALSE(rig.sound.played[0].wait);
  EXPECT_EQ(rig.sent(), kSameFrequency);
}

TEST(KeyRules, SpeechProcessorKeyByModeAndFamily) {
  struct Case {
    int mode, newer_family;
    bool applies;
  } cases[] = {{1, 0, true}, {2, 0, true},  {3, 0, false}, {4, 0, false},
               {4, 1, true}, {3, 1, false}, {5, 1, true}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.mode = c.mode;
    apply_radio_identity(rig.s, c.newer_family == 1 ? RadioModel::ts890s : RadioModel::ts590sg);
    rig.s.mode = c.mode;
    rig.press(vk::f7);
    if (c.applies) {
      EXPECT_THAT(rig.spoken(), ::testing::Not(::testing::Contains("na"))) << c.mode;
      // It goes on to the tuning rule.
      EXPECT_THAT(rig.sent(), ::testing::EndsWith(kSameFrequency)) << c.mode;
    } else {
      EXPECT_THAT(rig.spoken(), ElementsAre("na")) << c.mode;
      EXPECT_THAT(rig.sent(), IsEmpty()) << c.mode;
    }
  }
}

TEST(KeyRules, FunctionKeysThatStop) {
  for (int code : {vk::f6, vk::f11, vk::f12}) {
    PanelRig rig;
    rig.press(code);
    EXPECT_THAT(rig.sent(), ::testing::Not(::testing::HasSubstr(kSameFrequency))) << code;
  }
}

TEST(KeyRules, DigitsEndTheEntryStateExceptInTheMenu) {
  struct Case {
    int state, after;
  } cases[] = {{3, 0}, {7, 0}, {10, 0}, {8, 8}, {9, 9}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.entry_state = c.state;
    rig.press('4');
    EXPECT_EQ(rig.s.entry_state, c.after) << c.state;
    EXPECT_THAT(rig.sent(), ::testing::Not(::testing::HasSubstr(kSameFrequency))) << c.state;
  }
}

TEST(KeyRules, EnterBeforeAnyFrequencyEntryIsUnassigned) {
  PanelRig fresh;
  fresh.press(vk::enter);
  EXPECT_EQ(fresh.sent(), kSameFrequency);

  PanelRig used;
  used.s.entry_mhz = 14;  // E was pressed once
  used.press(vk::enter);
  EXPECT_THAT(used.sent(), IsEmpty());
}

TEST(KeyRules, AbandonedEntries) {
  PanelRig tone;
  tone.s.tone_active = 1;  // waiting for the first tone digit
  tone.press('D');
  EXPECT_EQ(tone.s.tone_active, 0);

  PanelRig typed_tone;
  typed_tone.s.tone_active = 1;
  typed_tone.s.tone_text = "08";
  typed_tone.press('D');
  EXPECT_EQ(typed_tone.s.tone_active, 1);

  PanelRig channel;
  channel.s.channel_mode = 2;
  channel.s.entry_bank = 3;
  channel.press('B');
  EXPECT_EQ(channel.s.channel_mode, 2);
  channel.press('D');
  EXPECT_EQ(channel.s.channel_mode, 0);
  EXPECT_EQ(channel.s.entry_bank, 0);
}

TEST(KeyRules, RecallBankKeptOnlyBySAndF) {
  for (int code : {'S', 'F', 'D', 'G', '5'}) {
    PanelRig rig;
    rig.s.recall_bank = 3;
    rig.press(code);
    EXPECT_EQ(rig.s.recall_bank, code == 'S' || code == 'F' ? 3 : 99) << code;
  }
}

TEST(KeyRules, UpAndDownGoOnToTheTuningRule) {
  PanelRig rig;
  rig.press(vk::up);
  rig.press(vk::down);
  EXPECT_EQ(rig.sent(), "FA00014201000;" + kSameFrequency);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
}

TEST(KeyRules, AlternateStateCatchesKeysBeforeTheTuningRule) {
  PanelRig rig;
  rig.s.entry_state = 14;
  rig.press(vk::equals);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
  EXPECT_EQ(rig.sent().find("FA"), std::string::npos) << rig.sent();
  EXPECT_EQ(rig.s.entry_state, 0);
}

}  // namespace
}  // namespace veltra
