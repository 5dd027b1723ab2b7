/*
 * Presses keys on a PanelRig in a chosen state and checks which key rule takes them, what is
 * spoken and sent, and whether the key goes on to later rules. The order of the rules matters:
 * some keys are handled before the connection check, which answers nc and ends the others, and
 * keys that no rule stops end in the tuning rule. That rule re-sends the frequency in use, so
 * kSameFrequency in written() marks a key that got that far. Entry states such as power, level or
 * menu number hold keys back from it.
 */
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

// The rig starts at 14,200,000 Hz, so this is what the tuning rule sends when nothing has moved
// the frequency.
const std::string kSameFrequency = "FA00014200000;";

TEST(KeyRules, OptionsSummaryWithoutRadio) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.s.preamp_on = rig.s.attenuator_on = rig.s.noise_blanker_on = 1;
  rig.s.noise_reduction_on = rig.s.notch_on = rig.s.vox_on = rig.s.monitor_on = 1;
  rig.s.processor_on = 1;  // SSB: spoken
  rig.s.break_in_on = 1;   // not CW: silent
  // Stored with three digits, spoken as 0 and 8: the first zero is left out.
  rig.s.tone_text = "008";
  rig.s.tuner_on = 1;
  rig.press('O');
  EXPECT_THAT(rig.spoken(), ElementsAre("options", "preamp", "on", "at", "on", "nb", "on", "nr",
                                        "on", "notch", "on", "spc", "on", "vox", "on", "mon", "on",
                                        "ctcss", "0", "8", "tuner", "is", "on"));
  // The summary is made from the panel's own state, so it works without a radio and asks it
  // nothing.
  EXPECT_THAT(rig.written(), IsEmpty());
}

TEST(KeyRules, OptionsSummaryModeDependentWordsAndTunerStates) {
  PanelRig rig;
  rig.s.mode = Mode::cw;
  // The processor is on but stays unspoken in CW, while break-in, silent in SSB, is now named.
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
    int radio_id;
    Mode mode;
    std::vector<std::string> said;
  } cases[] = {
      {21, Mode::cw, {"options", "bkin", "on", "tuner", "is", "off"}},
      {21, Mode::lsb, {"options", "vox", "on", "tuner", "is", "off"}},
      {24, Mode::cw, {"options", "bkin", "on", "vox", "on", "tuner", "is", "off"}},  // two switches
  };
  for (const Case& c : cases) {
    PanelRig rig(c.radio_id);
    rig.s.mode = c.mode;
    // Both flags are on in every case, so the words differ by model and mode alone.
    rig.s.break_in_on = rig.s.vox_on = 1;
    rig.press('O');
    EXPECT_THAT(rig.spoken(), ElementsAreArray(c.said)) << c.radio_id << " mode " << c.mode;
  }
}

TEST(KeyRules, QuitWorksWithoutConnection) {
  PanelRig rig;
  // Q is handled before the connection check: the receive command goes out and no nc is said.
  rig.s.connected = 0;
  rig.press('Q');
  EXPECT_EQ(rig.s.running, 0);
  EXPECT_EQ(rig.written(), std::string(command_forms(rig.s).receive) + ";");  // the model's form
  EXPECT_THAT(rig.spoken(), ElementsAre("quit"));
}

TEST(KeyRules, NotConnectedStopsLaterKeys) {
  for (int code : std::initializer_list<int>{'F', 'A', 'D', vk::f1, vk::equals, '5'}) {
    PanelRig rig;
    rig.s.connected = 0;
    // The digit 5 would end the power state if it got past the connection check, so an unchanged
    // state shows that the key was stopped there.
    rig.s.entry_state = EntryState::power;
    rig.press(code);
    EXPECT_THAT(rig.spoken(), ElementsAre("nc")) << code;
    EXPECT_THAT(rig.written(), IsEmpty()) << code;
    EXPECT_EQ(rig.s.entry_state, EntryState::power) << code;
  }
}

TEST(KeyRules, KeysBeforeTheConnectionRuleWorkWithoutRadio) {
  // Band select letters, U, the tone I (and its "not available" outside FM), K (off), H and Y
  // stop before "nc".
  struct Case {
    int code;
    EntryState entry_state;
    Mode mode;
  } cases[] = {{'T', EntryState::band_select, Mode::usb}, {'U', EntryState::none, Mode::usb},
               {'I', EntryState::none, Mode::fm_narrow},  {'I', EntryState::none, Mode::usb},
               {'K', EntryState::keyer_speed, Mode::usb}, {'H', EntryState::none, Mode::usb},
               {'Y', EntryState::none, Mode::usb}};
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
    int code;
    EntryState entry_state;
    Mode mode;
    int alc_metering, tone_active;
    bool reaches_tuning;
  } cases[] = {
      {'U', EntryState::none, Mode::usb, 0, 0, false},
      {vk::space, EntryState::none, Mode::usb, 0, 0, false},
      {'K', EntryState::keyer_speed, Mode::usb, 0, 0, false},
      {'I', EntryState::none, Mode::fm_narrow, 0, 0, false},
      {'I', EntryState::none, Mode::fm_wide, 0, 0, false},
      {'I', EntryState::none, Mode::usb, 0, 0, false},
      {vk::enter, EntryState::none, Mode::usb, 0, 1, false},
      {'N', EntryState::none, Mode::usb, 0, 0, false},
      {vk::point, EntryState::none, Mode::usb, 0, 0, false},
      {vk::enter, EntryState::menu_number, Mode::usb, 0, 0, false},
      {vk::enter, EntryState::menu_value, Mode::usb, 0, 0, false},
      {'Z', EntryState::power, Mode::cw, 0, 0, false},
      {vk::f11, EntryState::none, Mode::usb, 1, 0, false},
      {'D', EntryState::none, Mode::usb, 1, 0, true},
      {'C', EntryState::none, Mode::usb, 0, 0, true},
      {'G', EntryState::none, Mode::usb, 0, 0, true},
      {'E', EntryState::none, Mode::usb, 0, 0, true},
      {'Z', EntryState::none, Mode::cw, 0, 0, false},
      {'S', EntryState::none, Mode::usb, 0, 0, false},
      {'T', EntryState::none, Mode::usb, 0, 0, false},
      {'B', EntryState::none, Mode::usb, 0, 0, false},
      {'X', EntryState::none, Mode::usb, 0, 0, false},
      {'M', EntryState::none, Mode::usb, 0, 0, false},
      {35 /* End */, EntryState::none, Mode::usb, 0, 0, true},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.entry_state = c.entry_state;
    rig.s.mode = c.mode;
    rig.s.alc_metering = c.alc_metering;
    // One column sets both tone flags: Enter then has an open tone entry with 08 typed to confirm,
    // and stops there. In the other rows 999 means that no tone is set.
    rig.s.tone_active = rig.s.tone_entry_open = c.tone_active;
    rig.s.tone_text = c.tone_active == 1 ? "08" : "999";
    rig.press(c.code);
    // The frequency is looked for at the end, as a key that goes on may have sent a command of its
    // own first.
    EXPECT_EQ(rig.written().ends_with(kSameFrequency), c.reaches_tuning)
        << c.code << " in state " << c.entry_state << ": " << rig.written();
  }
}

TEST(KeyRules, LetterWithoutCommandResendsTheFrequency) {
  PanelRig rig;
  // D has no command of its own, which makes it the plain example of a key falling through to the
  // tuning rule.
  rig.press('D');
  EXPECT_EQ(rig.written(), kSameFrequency);
  EXPECT_THAT(rig.spoken(), IsEmpty());
}

TEST(KeyRules, UnassignedKeysEndInTheTuningRuleOnlyInStates0And2) {
  // Bandwidth is the one setting here that lets an unassigned key through; power, the gains and
  // level keep it, and nothing is sent.
  for (EntryState state : {EntryState::none, EntryState::bandwidth, EntryState::power,
                           EntryState::rf_gain, EntryState::af_gain, EntryState::level}) {
    PanelRig rig;
    rig.s.entry_state = state;
    rig.press('J');
    EXPECT_EQ(rig.written(),
              state == EntryState::none || state == EntryState::bandwidth ? kSameFrequency : "")
        << static_cast<int>(state);
  }
}

// A tuning key while a setting holds the keys sends nothing and names the setting, as the key
// that selected it did; F ends the state, and the same key then tunes.
TEST(KeyRules, TuningKeyHeldByASettingNamesItAndSendsNothing) {
  struct Case {
    std::vector<int> opened_by;  // keys that select the state, or none: entry_state is set
    EntryState entry_state;
    LevelTarget level_target;
    std::vector<std::string> words;
  } cases[] = {
      {{'P'}, EntryState::power, LevelTarget::none, {"Power"}},
      {{'R'}, EntryState::rf_gain, LevelTarget::none, {"rf"}},
      {{'A'}, EntryState::af_gain, LevelTarget::none, {"ag"}},
      {{'B'}, EntryState::band_select, LevelTarget::none, {"band"}},
      {{'N'}, EntryState::menu_number, LevelTarget::none, {"mn"}},
      {{'N', '0', '3', '1', vk::enter}, EntryState::menu_value, LevelTarget::none, {"mp"}},
      {{}, EntryState::level, LevelTarget::noise_blanker, {"nb", "lev"}},
      {{}, EntryState::level, LevelTarget::none, {"lev"}},  // the monitor switched off since L
      {{}, EntryState::mic_gain, LevelTarget::none, {"micgain"}},
  };
  for (const auto& c : cases) {
    for (int key : {vk::page_up, vk::page_down, vk::right, vk::left, vk::equals, vk::minus,
                    vk::pad_plus, vk::close_bracket}) {
      SCOPED_TRACE("state " + std::to_string(static_cast<int>(c.entry_state)) + " key " +
                   std::to_string(key));
      PanelRig rig(RadioModel::ts2000);
      rig.s.band_option = "1";  // "-" picks no band in band select
      rig.s.level_target = c.level_target;
      for (int k : c.opened_by) rig.press(k);
      if (c.opened_by.empty()) rig.s.entry_state = c.entry_state;
      // If the keys had not led to the state, the checks below would prove nothing, so the case
      // ends here.
      ASSERT_EQ(rig.s.entry_state, c.entry_state);
      // The opening keys may have spoken the same word; left in place, it could hide a tuning key
      // that says nothing.
      rig.forget_spoken();
      rig.forget_written();
      rig.press(key);
      EXPECT_THAT(rig.spoken(), ElementsAreArray(c.words));
      EXPECT_THAT(rig.written(), IsEmpty());
      EXPECT_EQ(rig.s.frequency_hz, 14200000);
    }
  }
  PanelRig rig(RadioModel::ts2000);
  rig.press('P');
  rig.press('F');
  rig.forget_written();
  // Page Up steps 10 kHz: 14,200,000 + 10,000 = 14,210,000.
  rig.press(vk::page_up);
  EXPECT_EQ(rig.written(), "FA00014210000;");
}

// Up and Down where the state has nothing to step say the state's word; where they step, the
// step's own words alone are heard.
TEST(KeyRules, UpAndDownWithNothingToStepNameTheState) {
  struct Case {
    EntryState entry_state;
    LevelTarget level_target;
    std::vector<std::string> words;
  } cases[] = {
      {EntryState::menu_number, LevelTarget::none, {"mn"}},
      {EntryState::menu_value, LevelTarget::none, {"mp"}},
      {EntryState::level, LevelTarget::none, {"lev"}},
      {EntryState::level, LevelTarget::compressor, {"co", "lev"}},
      {EntryState::power, LevelTarget::none, {"4", "5", "watts"}},  // power 55 W less a step
      {EntryState::rf_gain, LevelTarget::none, {"2", "3", "5"}},    // RF gain 255 less a step
  };
  for (const auto& c : cases) {
    PanelRig rig(RadioModel::ts2000);
    rig.s.entry_state = c.entry_state;
    rig.s.level_target = c.level_target;
    // A step down is 10 W, so 55 gives 45; for the RF gain it is 20, so 255 gives 235.
    rig.s.power_watts = 55;
    rig.s.rf_gain = 255;
    rig.press(vk::down);
    EXPECT_THAT(rig.spoken(), ElementsAreArray(c.words)) << c.entry_state;
    EXPECT_EQ(rig.s.frequency_hz, 14200000) << c.entry_state;
  }
}

TEST(KeyRules, LevelKey) {
  struct Case {
    LevelTarget target;
    Mode mode;
    std::vector<std::string> words;
    EntryState entry_state;
  } cases[] = {
      {LevelTarget::none, Mode::usb, {}, EntryState::rf_gain},
      {LevelTarget::preamp, Mode::usb, {"preamp", "lev"}, EntryState::level},
      {LevelTarget::noise_blanker, Mode::usb, {"nb", "lev"}, EntryState::level},
      {LevelTarget::noise_reduction, Mode::usb, {"nr", "lev"}, EntryState::level},
      {LevelTarget::compressor, Mode::usb, {"co", "lev"}, EntryState::level},
      {LevelTarget::processor, Mode::lsb, {"spc", "lev"}, EntryState::level},
      {LevelTarget::processor, Mode::am, {"lev"}, EntryState::level},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    // L with no target changes nothing, so rf_gain must remain; with a target it gives way to
    // level. The processor is named in LSB but not in AM, where lev stands alone.
    rig.s.entry_state = EntryState::rf_gain;
    rig.s.level_target = c.target;
    rig.s.mode = c.mode;
    rig.press('L');
    EXPECT_THAT(rig.spoken(), ElementsAreArray(c.words)) << c.target;
    EXPECT_EQ(rig.s.entry_state, c.entry_state) << c.target;
    EXPECT_THAT(rig.written(), IsEmpty()) << c.target;
  }
}

TEST(KeyRules, MonitorOnAndOff) {
  PanelRig rig(RadioModel::ts2000);
  rig.s.connected = 0;  // works without radio
  rig.s.monitor_level = "010";
  // Switching the monitor on leaves the target alone; switching it off sets the target to none,
  // even when it was the noise blanker.
  rig.s.level_target = LevelTarget::noise_blanker;
  rig.press(vk::f9);
  EXPECT_THAT(rig.spoken(), ElementsAre("mon", "on"));
  EXPECT_EQ(rig.s.monitor_on, 1);
  EXPECT_EQ(rig.s.level_target, LevelTarget::noise_blanker);
  EXPECT_THAT(rig.window.printed(), Contains("mon"));  // the status line shows it
  rig.press(vk::f9);
  EXPECT_EQ(rig.s.monitor_on, 0);
  EXPECT_EQ(rig.s.level_target, LevelTarget::none);
  // On sends the stored level 010 and off sends level 000; there is no separate switch command.
  EXPECT_EQ(rig.written(), "ML010;ML000;");
}

TEST(KeyRules, GainAndPowerKeysSelectTheirState) {
  struct Case {
    int code;
    EntryState entry_state;
    std::string first_word;
  } cases[] = {{'A', EntryState::af_gain, "ag"},
               {'R', EntryState::rf_gain, "rf"},
               {'P', EntryState::power, "Power"}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.press(c.code);
    EXPECT_EQ(rig.s.entry_state, c.entry_state) << c.code;
    // Ends the case before front() is called on an empty list.
    ASSERT_FALSE(rig.spoken().empty()) << c.code;
    EXPECT_EQ(rig.spoken().front(), c.first_word) << c.code;
    EXPECT_THAT(rig.written(), IsEmpty()) << c.code;
  }
}

TEST(KeyRules, BandwidthKey) {
  PanelRig radio100;
  radio100.s.radio_id = 100;
  radio100.press('W');
  EXPECT_THAT(radio100.spoken(), ElementsAre("bw", "na"));
  EXPECT_EQ(radio100.s.entry_state, EntryState::none);

  // In AM, W is ignored altogether: no word, and the power state chosen earlier stays.
  PanelRig am;
  am.s.mode = Mode::am;
  am.s.entry_state = EntryState::power;
  am.press('W');
  EXPECT_THAT(am.spoken(), IsEmpty());
  EXPECT_EQ(am.s.entry_state, EntryState::power);

  PanelRig fsk;  // the radio's own widths: said, not stepped
  fsk.s.mode = Mode::fsk;
  fsk.press('W');
  EXPECT_THAT(fsk.spoken(), ElementsAre("bw", "na"));
  EXPECT_EQ(fsk.s.entry_state, EntryState::none);
  EXPECT_THAT(fsk.written(), IsEmpty());

  // Here W opens the bandwidth state and sends nothing, not even the frequency, so it stops before
  // the tuning rule.
  PanelRig usb;
  usb.press('W');
  EXPECT_EQ(usb.s.entry_state, EntryState::bandwidth);
  EXPECT_THAT(usb.written(), IsEmpty());
}

// Nothing answers: nothing is keyed, and the operator is not told he is on the air.
TEST(KeyRules, WithoutRadioSpaceAndTSayNcAndKeyNothing) {
  // The casts give both elements one type, which the braced list needs.
  for (int code : {int(vk::space), int('T')}) {
    PanelRig rig;
    rig.s.connected = 0;
    rig.press(code);
    EXPECT_THAT(rig.spoken(), ElementsAre("nc")) << code;
    EXPECT_THAT(rig.written(), IsEmpty()) << code;
    EXPECT_EQ(rig.s.tx_state, 0) << code;
    // Left set, tune_active would make later keys answer ton instead of acting.
    EXPECT_EQ(rig.s.tune_active, 0) << code;
  }
}

TEST(KeyRules, HelpWithoutRadioPlaysAloneAndSendsNothing) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.files.files["wave/help.wav"] = "RIFF";
  rig.press('H');
  // No nc follows the file, although other keys get it without a radio. The sound is started with
  // wait false, so the key does not block until the help has ended.
  EXPECT_THAT(rig.spoken(), ElementsAre("help.wav"));
  ASSERT_EQ(rig.sound.played.size(), 1u);
  EXPECT_FALSE(rig.sound.played[0].wait);
  EXPECT_THAT(rig.written(), IsEmpty());
}

TEST(KeyRules, IOutsideFmSaysTheToneIsNotAvailable) {
  for (Mode mode : {Mode::lsb, Mode::usb, Mode::cw, Mode::am}) {
    PanelRig rig;
    rig.s.mode = mode;
    rig.press('I');
    EXPECT_THAT(rig.spoken(), ElementsAre("ctcss", "na")) << mode;
    EXPECT_THAT(rig.written(), IsEmpty()) << mode;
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
  // The readout contains one pause, delay, which the repeat leaves out. Without the ASSERT a
  // missing delay would make erase() run on end().
  ASSERT_THAT(readout, Contains("delay"));
  readout.erase(std::find(readout.begin(), readout.end(), "delay"));
  // Twice, since a repeat must leave the stored announcement as it was for the next one.
  for (int i = 0; i < 2; ++i) {
    rig.forget_spoken();
    rig.forget_written();
    rig.press('Y');
    EXPECT_EQ(rig.spoken(), readout) << i;
    EXPECT_THAT(rig.written(), IsEmpty()) << i;
  }
  // Neither a silent tick nor Shift's "noshift" takes its place.
  rig.s.poll_paused = 1;
  rig.tick();
  rig.press(vk::shift);
  rig.forget_spoken();
  rig.press('Y');
  EXPECT_EQ(rig.spoken(), readout);

  // The help replaces the readout as the last announcement, so Y now starts the file, again
  // without waiting.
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
  // nc is itself an announcement, so Y says it again.
  rig.press('Y');
  EXPECT_THAT(rig.spoken(), ElementsAre("nc", "nc"));
  EXPECT_THAT(rig.written(), IsEmpty());
}

TEST(KeyRules, HelpStartsWithoutWaitingAndGoesOn) {
  PanelRig rig;
  rig.files.files["wave/help.wav"] = "RIFF";
  rig.press('H');
  ASSERT_EQ(rig.sound.played.size(), 1u);
  EXPECT_EQ(rig.sound.played[0].path, "wave/help.wav");
  EXPECT_FALSE(rig.sound.played[0].wait);
  // With a radio connected H goes on to the tuning rule, unlike the case without one, where
  // nothing is sent.
  EXPECT_EQ(rig.written(), kSameFrequency);
}

TEST(KeyRules, SpeechProcessorKeyByModeAndFamily) {
  struct Case {
    Mode mode;
    // Chooses the model: 1 gives the TS-890S, 0 the TS-590SG. AM is the mode that shows the
    // difference: F7 works on the first and says na on the second.
    int newer_family;
    bool applies;
  } cases[] = {{Mode::lsb, 0, true},      {Mode::usb, 0, true}, {Mode::cw, 0, false},
               {Mode::am, 0, false},      {Mode::am, 1, true},  {Mode::cw, 1, false},
               {Mode::fm_narrow, 1, true}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.mode = c.mode;
    apply_radio_identity(rig.s, c.newer_family == 1 ? RadioModel::ts890s : RadioModel::ts590sg);
    // Set again after the identity is applied, so the case's mode holds even if that call changes
    // it.
    rig.s.mode = c.mode;
    rig.press(vk::f7);
    if (c.applies) {
      EXPECT_THAT(rig.spoken(), ::testing::Not(::testing::Contains("na"))) << c.mode;
      // It goes on to the tuning rule.
      EXPECT_THAT(rig.written(), ::testing::EndsWith(kSameFrequency)) << c.mode;
    } else {
      EXPECT_THAT(rig.spoken(), ElementsAre("na")) << c.mode;
      EXPECT_THAT(rig.written(), IsEmpty()) << c.mode;
    }
  }
}

TEST(KeyRules, FunctionKeysThatStop) {
  for (int code : {vk::f6, vk::f11, vk::f12}) {
    PanelRig rig;
    rig.press(code);
    // These keys may send commands of their own, so just the re-sent frequency is ruled out.
    EXPECT_THAT(rig.written(), ::testing::Not(::testing::HasSubstr(kSameFrequency))) << code;
  }
}

TEST(KeyRules, DigitsEndTheEntryStateExceptInTheMenu) {
  struct Case {
    // A digit closes a setting such as power, but in the two menu states it is part of the number
    // or value being typed, so the state must stay.
    EntryState state, after;
  } cases[] = {{EntryState::power, EntryState::none},
               {EntryState::af_gain, EntryState::none},
               {EntryState::level, EntryState::none},
               {EntryState::menu_number, EntryState::menu_number},
               {EntryState::menu_value, EntryState::menu_value}};
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.entry_state = c.state;
    rig.press('4');
    EXPECT_EQ(rig.s.entry_state, c.after) << static_cast<int>(c.state);
    EXPECT_THAT(rig.written(), ::testing::Not(::testing::HasSubstr(kSameFrequency)))
        << static_cast<int>(c.state);
  }
}

TEST(KeyRules, EnterBeforeAnyFrequencyEntryIsUnassigned) {
  PanelRig fresh;
  fresh.press(vk::enter);
  EXPECT_EQ(fresh.written(), kSameFrequency);

  PanelRig used;
  // With a value in entry_mhz, Enter belongs to the frequency entry even when none is open, so it
  // no longer reaches the tuning rule.
  used.s.entry_mhz = 14;  // E was pressed once
  used.press(vk::enter);
  EXPECT_THAT(used.written(), IsEmpty());
}

TEST(KeyRules, AbandonedEntries) {
  PanelRig tone;
  tone.s.tone_active = 1;  // waiting for the first tone digit
  tone.press('D');
  EXPECT_EQ(tone.s.tone_active, 0);

  PanelRig typed_tone;
  typed_tone.s.tone_active = 1;
  // With digits already typed the tone entry survives another key; just the wait for the first
  // digit is given up.
  typed_tone.s.tone_text = "08";
  typed_tone.press('D');
  EXPECT_EQ(typed_tone.s.tone_active, 1);

  PanelRig channel;
  channel.s.channel_mode = ChannelMode::recall;
  channel.s.entry_bank = 3;
  // B leaves the channel recall open; D ends it and resets entry_bank from 3 to 0.
  channel.press('B');
  EXPECT_EQ(channel.s.channel_mode, ChannelMode::recall);
  channel.press('D');
  EXPECT_EQ(channel.s.channel_mode, ChannelMode::none);
  EXPECT_EQ(channel.s.entry_bank, 0);
}

TEST(KeyRules, RecallBankKeptOnlyBySAndF) {
  for (int code : {'S', 'F', 'D', 'G', '5'}) {
    PanelRig rig;
    // 99 means no bank: the keys tried here other than S and F reset it.
    rig.s.recall_bank = 3;
    rig.press(code);
    EXPECT_EQ(rig.s.recall_bank, code == 'S' || code == 'F' ? 3 : 99) << code;
  }
}

TEST(KeyRules, UpAndDownGoOnToTheTuningRule) {
  PanelRig rig;
  rig.press(vk::up);
  rig.press(vk::down);
  // Up adds 1 kHz and Down takes it away again, so the second command is the starting frequency,
  // here as the result of a step rather than a re-send.
  EXPECT_EQ(rig.written(), "FA00014201000;" + kSameFrequency);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
}

TEST(KeyRules, AlternateStateCatchesKeysBeforeTheTuningRule) {
  PanelRig rig;
  rig.s.entry_state = EntryState::alternate;
  // With no state open equals would tune up 1 MHz; here it is used up in leaving the alternate
  // state, and no frequency goes out.
  rig.press(vk::equals);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
  EXPECT_EQ(rig.written().find("FA"), std::string::npos) << rig.written();
  EXPECT_EQ(rig.s.entry_state, EntryState::none);
}

}  // namespace
}  // namespace veltra
