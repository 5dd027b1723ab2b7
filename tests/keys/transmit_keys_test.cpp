/*
 * Drives the transmit, meter, tune, tuner, microphone gain and keyer speed keys on a rig that
 * starts connected, in USB at 14.2 MHz, and checks what reaches the radio, what is said and what
 * stays in the state. A test sets the state and the canned answers first, then presses keys, then
 * compares written() and words(). Many of the keys are toggles, so forget() stands between two
 * presses to leave just the second one's traffic and words to compare. Since words() empties the
 * speech log, pauses() has to be read before it. The last tests let the poll run out of answers
 * instead of pressing a key.
 */
#include "keys/transmit_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "panel_rig.h"
#include "poll/poll_answers.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// While on the air the SWR setting is folded into tx_state on top of 10: a setting of 2 gives 12
// and leaves swr_announce at 0. The second Space takes the 2 back out. The lost-radio test relies
// on the same sum, where 11 gives back 1.
TEST(Transmit, SpaceTwiceParksAndRestoresTheSwrAnnouncement) {
  PanelRig r(RadioModel::ts590s);
  r.s.swr_announce = 2;
  r.s.tuner_on = 1;
  r.type(" ");
  EXPECT_EQ(r.written(), "RM1;TX;");  // the SWR meter, read by the poll while on the air
  EXPECT_THAT(r.words(), ElementsAre("tx", "on"));
  EXPECT_EQ(r.s.tx_state, 12);
  EXPECT_EQ(r.s.swr_announce, 0);
  EXPECT_EQ(r.s.tx_settle_polls, 2);
  EXPECT_TRUE(r.s.tuner_on);           // the radio's tuner stays in line
  EXPECT_EQ(r.s.swr_lead_in_said, 0);  // the first SWR on the air says its lead-in
  r.forget();
  r.type(" ");
  EXPECT_EQ(r.written(), "RX;");
  EXPECT_THAT(r.words(), ElementsAre("tx", "off"));
  EXPECT_EQ(r.s.tx_state, 0);
  EXPECT_EQ(r.s.swr_announce, 2);
}

// S picks its meter from the state: with tx_state at 0 it says the S meter, and with either
// tx_state or tune_active set it says the SWR. Both flags are tried separately, so tx_state goes
// back to 0 before tune_active is set.
TEST(Meter, SSpeaksTheSwrWhileOnTheAirElseTheSMeter) {
  PanelRig r(RadioModel::ts590s);
  r.s.s_meter = 7;
  r.s.swr_text = "12";  // 2.0 on the TS-590's meter
  r.s.swr_lead_in_said = 1;
  r.type("S");
  EXPECT_THAT(r.words(), ElementsAre("s", "7"));
  // Asked for, the SWR is said whole though an earlier readout said the lead-in.
  r.s.tx_state = 10;
  r.type("S");
  EXPECT_THAT(r.words(), ElementsAre("SWR", "2", "point", "0", "21"));
  r.s.tx_state = 0;
  r.s.tune_active = 1;
  r.type("S");
  EXPECT_THAT(r.words(), ElementsAre("SWR", "2", "point", "0", "21"));

  // The reduced radio's reading comes in as SW16; and is spoken as 1 point 6. Taking the reading
  // may itself say something, so words() is called once to drop that before S is pressed.
  PanelRig reduced(100);
  reduced.s.tx_state = 10;
  take_swr_reading(reduced.p, "SW16;");
  reduced.words();
  reduced.type("S");
  EXPECT_THAT(reduced.words(), ElementsAre("swr", "1", "point", "6"));
}

// T starts the tune and a second T ends it. The first line sent is compared whole, the second just
// by its start and end, so commands in the middle may change without failing here. For the carrier
// cases the start pins the order in which the radio is unkeyed with RX before its mode is put
// back.
TEST(Tune, EachOptionSendsItsSequenceAndTheSecondTEndsIt) {
  struct Case {
    int radio_id;
    TunerOption option;
    std::string first_line;
    std::vector<std::string> first_words;
    std::string second_line_start;
    std::string second_line_end;  // the power comes back after the mode: AM caps it
    std::string crash_then;       // what a crash sends after "RX" while the carrier is on
  } cases[] = {
      {21,
       TunerOption::tuner,
       "RM1;AC110;AC111;",
       {"tune.wav", "on.wav"},
       "RM1;AC110;",
       "AC110;",
       ""},
      {21,
       TunerOption::carrier_only,
       "RM1;PC005;MD5;TX2;",
       {"tune.wav", "on.wav", "atu", "off"},
       "RM1;RX;MD2;",
       "PC100;",
       "MD2;PC100;"},
      {21,
       TunerOption::tuner_then_carrier,
       "RM1;AC110;AC111;AC110;PC005;MD5;TX2;",
       {"tune.wav", "on.wav", "ok"},
       "RM1;RX;MD2;",
       "PC100;",
       "MD2;PC100;"},
      // The TS-2000 has no tune position of TX; the newer family selects meters in two digits.
      {19,
       TunerOption::carrier_only,
       "RM1;PC005;MD5;TX;",
       {"tune.wav", "on.wav", "atu", "off"},
       "RM1;RX;MD2;",
       "PC100;",
       "MD2;PC100;"},
      {24,
       TunerOption::carrier_only,
       "RM21;PC005;OM05;TX2;",
       {"tune.wav", "on.wav", "atu", "off"},
       "RM21;RX;OM02;",
       "PC100;",
       "OM02;PC100;"},
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    r.s.tuner_option = c.option;
    r.type("T");
    EXPECT_EQ(r.written(), c.first_line) << c.radio_id << " option " << c.option;
    // Read ahead of words(), which would empty the log and make the count 0.
    EXPECT_EQ(r.pauses(), c.option == TunerOption::tuner_then_carrier ? 21 : 0);
    EXPECT_EQ(r.words(), c.first_words) << c.radio_id << " option " << c.option;
    EXPECT_EQ(r.s.tune_active, 1);
    // The tuner-alone case sends no TX or mode change, so its crash_then is empty and crash_bytes
    // is left unchecked.
    if (!c.crash_then.empty()) {
      EXPECT_EQ(r.serial.crash_bytes, ";RX;");
    }
    EXPECT_EQ(r.serial.crash_then, c.crash_then) << c.radio_id << " option " << c.option;

    r.forget();
    r.type("F");  // only T and S act while tuning
    EXPECT_THAT(r.words(), ElementsAre("ton"));
    EXPECT_THAT(r.commands(), IsEmpty());

    r.type("T");
    const std::string second = r.written();
    EXPECT_THAT(second, StartsWith(c.second_line_start)) << c.radio_id << " option " << c.option;
    EXPECT_THAT(second, EndsWith(c.second_line_end)) << c.radio_id << " option " << c.option;
    EXPECT_EQ(r.pauses(), c.option == TunerOption::tuner ? 0 : 5);
    EXPECT_EQ(r.s.tune_active, 0);
    // Once the carrier has ended, nothing may stay armed, or a later crash would send a mode and
    // power the operator has since changed.
    EXPECT_EQ(r.serial.crash_then, "");
    const auto words = r.words();
    // An ASSERT, since the two lookups below would read past the end of a shorter list. Words
    // after the second are not checked.
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[0], "tune.wav");
    EXPECT_EQ(words[1], "off.wav");
  }
}

// Radio 100 tunes by going to CW (MD3) and asking for a key press, with no TX or power command,
// which is why ending it must not send RX either.
TEST(Tune, ReducedRadioUsesItsCwRoutine) {
  PanelRig r(100);
  r.type("T");
  EXPECT_EQ(r.written(), "MD3;MD3;");
  EXPECT_THAT(r.words(), ElementsAre("tune.wav", "on", "presskey"));
  EXPECT_EQ(r.serial.crash_then, "MD2;");  // the CW it keys is not the operator's mode
  r.forget();
  r.type("T");
  EXPECT_THAT(r.words(), ElementsAre("tune.wav", "off.wav"));
  EXPECT_THAT(r.written(), Not(HasSubstr("RX")));
  EXPECT_EQ(r.s.tune_active, 0);
}

TEST(Tuner, F12SwitchesItInAndOut) {
  PanelRig r(RadioModel::ts590s);
  r.press(vk::f12);
  EXPECT_EQ(r.written(), "AC110;");
  EXPECT_THAT(r.words(), ElementsAre("tuner", "on"));
  r.type(" ");  // transmitting leaves the tuner in line
  r.type(" ");
  r.forget();
  // Shows that the two Spaces left the tuner state alone: had they cleared it, this press would
  // send AC110; again instead of AC000;.
  r.press(vk::f12);
  EXPECT_EQ(r.written(), "AC000;");
  EXPECT_THAT(r.words(), ElementsAre("tuner", "off"));
  EXPECT_EQ(r.s.tuner_on, 0);
}

// The meter answer holds three fields, and the one for ALC depends on the radio. For 21 it is RM3,
// where 0012 is said as 12; for 24 it is RM1, where 0024 is halved to the same 12. The other
// fields hold different numbers, so reading the wrong one would change the words.
TEST(MicGain, F11ReadsGainAndAlcFromTheAlcField) {
  struct Case {
    int radio_id;
    std::string select, meters;
  } cases[] = {
      {21, "RM3", "RM10005;RM20000;RM30012;"},
      {24, "RM11", "RM10024;RM20009;RM30000;"},  // ALC is meter 1 there, on a finer scale
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    r.answers["MG"] = "MG040;";
    r.answers["RM"] = c.meters;
    r.press(vk::f11);
    EXPECT_EQ(r.written(), "MG;" + c.select + ";RM;") << c.radio_id;
    EXPECT_THAT(r.words(), ElementsAre("micgain", "lev", "4", "0", "alc", "1", "2")) << c.radio_id;
    EXPECT_EQ(r.s.mic_gain, 40);
    EXPECT_EQ(r.s.alc_metering, 1);
    EXPECT_EQ(r.s.alc_peak, 0);
    EXPECT_EQ(r.s.entry_state, EntryState::mic_gain);
  }
}

TEST(MicGain, AnyKeyButUpAndDownEndsTheMetering) {
  PanelRig r;
  r.answers["MG"] = "MG040;";
  r.press(vk::f11);
  r.words();
  r.forget();
  // Up sends the new gain and then asks for it, so the canned answer has to be 41 before the key
  // is pressed.
  r.answers["MG"] = "MG041;";
  r.press(vk::up);  // the gain goes up, is read back, and the metering goes on
  EXPECT_EQ(r.written(), "MG041;MG;");
  EXPECT_EQ(r.s.alc_metering, 1);
  EXPECT_THAT(r.words(), Not(::testing::Contains("off")));
  r.press(vk::f11);
  EXPECT_THAT(r.words(), ElementsAre("micgain", "lev", "4", "1", "off"));
  EXPECT_EQ(r.s.alc_metering, 0);

  r.press(vk::f11);
  r.words();
  r.type("F");  // the metering ends, then F reads the frequency
  const auto words = r.words();
  // The range built below needs five words, and the sixth leaves room for what F says after the
  // metering has ended.
  ASSERT_GE(words.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(words.begin(), words.begin() + 5),
              ElementsAre("micgain", "lev", "4", "1", "off"));
  EXPECT_THAT(words, ::testing::Contains("mhz"));
}

// A new gain is followed by "alc" before the next reading: "4 1", "alc", "3", never "4 1 3".
TEST(MicGain, TheReadingAfterAStepSaysAlcFirst) {
  PanelRig r(RadioModel::ts590s);
  r.answers["MG"] = "MG040;";
  r.press(vk::f11);
  // The readings are handed straight to take_alc_reading, with no ticks run, so settle_ticks is
  // set by hand ahead of each one.
  r.s.settle_ticks = 11;
  take_alc_reading(r.p, "RM30005;");  // the metering's first reading says "alc"
  r.words();
  r.answers["MG"] = "MG041;";
  r.press(vk::up);
  r.s.settle_ticks = 11;
  take_alc_reading(r.p, "RM30003;");
  EXPECT_THAT(r.words(), ElementsAre("4", "1", "alc", "3"));
  r.s.settle_ticks = 11;
  take_alc_reading(r.p, "RM30003;");
  EXPECT_THAT(r.words(), ElementsAre("3"));  // without a step, the reading alone
}

// With no answer the gain becomes 0 and is said as such, unlike the keyer speed, which keeps its
// value.
TEST(MicGain, NoAnswerReadsZero) {
  PanelRig r;
  r.press(vk::f11);
  EXPECT_THAT(r.words(), ElementsAre("micgain", "lev", "0", "alc", "0"));
  EXPECT_EQ(r.s.mic_gain, 0);
}

TEST(KeyerSpeed, KSwitchesToCwAndBackWithBreakInRestored) {
  struct Case {
    int radio_id;
    std::string cw, usb, break_in_off, break_in_on;
  } cases[] = {
      {21, "MD3", "MD2", "VX0", "VX1"},  // the older family's break-in is its VOX
      {24, "OM03", "OM02", "BI0", "BI1"},
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    r.s.break_in_on = 1;
    r.answers["KS"] = "KS025;";
    r.type("K");
    // in_order matches whole commands, so "KS" here is the bare question and would not match a
    // KS025; that sets the speed.
    EXPECT_TRUE(in_order(r.written(), {c.cw, "KS", c.break_in_off})) << r.written();
    EXPECT_EQ(r.s.mode, Mode::cw);
    EXPECT_EQ(r.s.entry_state, EntryState::keyer_speed);
    EXPECT_EQ(r.s.keyer_speed, 25);
    EXPECT_THAT(r.words(), ElementsAre("ks", "on", "2", "5", "wpm"));
    r.forget();
    r.type("K");
    EXPECT_TRUE(in_order(r.written(), {c.usb, c.break_in_on})) << r.written();
    EXPECT_EQ(r.s.mode, Mode::usb);
    EXPECT_EQ(r.s.entry_state, EntryState::none);
    EXPECT_THAT(r.words(), ElementsAre("ks", "off", "2", "5", "wpm"));
  }
}

// The radio in a mode of its own (FSK-R, CW-R, USB-D) gets that mode back, not its plain form.
TEST(KeyerSpeed, TheRadiosOwnModeComesBackAfterTheKeyerAndTheTuneCarrier) {
  // Mode and variant are kept as a pair: K forces plain CW even from CW-R, and the second K must
  // bring both back. The tune then starts from that restored mode in the same rig, and its end
  // must send the same command right after RX.
  struct Case {
    int radio_id;
    Mode mode;
    int variant;
    std::string back;
  } cases[] = {
      {24, Mode::fsk, ModeVariant::reverse, "OM09"},
      {21, Mode::fsk, ModeVariant::plain, "MD6"},
      {21, Mode::cw, ModeVariant::reverse, "MD7"},
      {24, Mode::usb, ModeVariant::data, "OM0D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.back);
    PanelRig r(c.radio_id);
    r.s.mode = c.mode;
    r.s.mode_variant = c.variant;
    r.type("K");
    EXPECT_EQ(r.s.mode, Mode::cw);
    EXPECT_EQ(r.s.mode_variant, ModeVariant::plain);
    r.forget();
    r.type("K");
    EXPECT_THAT(r.written(), StartsWith(c.back + ";"));
    EXPECT_EQ(r.s.mode_variant, c.variant);

    r.s.tuner_option = TunerOption::carrier_only;  // the carrier alone
    r.type("T");
    r.forget();
    r.type("T");
    EXPECT_THAT(r.written(), HasSubstr("RX;" + c.back + ";"));
  }
}

// Starting from a speed of 15, Up sends KS016; and reads it back. F then leaves the keyer, and the
// mode command has to go out before anything F sends.
TEST(KeyerSpeed, AnotherKeyLeavesTheKeyerStateAndThenActs) {
  PanelRig r(RadioModel::ts590s);
  r.type("K");
  r.forget();
  r.press(vk::up);  // Up and Down keep it, and change the speed, read back
  EXPECT_EQ(r.s.entry_state, EntryState::keyer_speed);
  EXPECT_EQ(r.written(), "KS016;KS;");
  r.forget();
  r.type("F");
  EXPECT_EQ(r.s.entry_state, EntryState::none);
  EXPECT_EQ(r.s.mode, Mode::usb);
  EXPECT_THAT(r.written(), StartsWith("MD2;"));
  EXPECT_THAT(r.written(), Not(HasSubstr("VX1")));  // break-in was off
  EXPECT_THAT(r.words(), ::testing::Contains("mhz"));
}

TEST(KeyerSpeed, NoAnswerKeepsTheSpeed) {
  PanelRig r;
  r.type("K");
  EXPECT_EQ(r.s.keyer_speed, 15);
}

// KK enters and leaves the keyer. On radio 21 break-in and VOX share the VX command, so entering
// turns the VOX off and leaving must send VX1;. On radio 24 break-in has its own command, and as
// it was off at the start, BI1; must not appear.
TEST(KeyerSpeed, AVoxSwitchedOffForTheKeyerComesBackWhereBreakInIsTheVox) {
  for (const int radio_id : {21, 24}) {
    PanelRig r(radio_id);
    r.s.vox_on = 1;
    r.type("KK");
    const bool vox_switch = radio_id == 21;
    EXPECT_EQ(r.written().find(vox_switch ? "VX1;" : "BI1;") != std::string::npos, vox_switch)
        << r.written();
  }
}

TEST(KeyerSpeed, NotAvailableOnTheReducedRadio) {
  PanelRig r(100);
  r.type("K");
  EXPECT_THAT(r.words(), ElementsAre("ks", "na"));
  EXPECT_THAT(r.commands(), IsEmpty());
  EXPECT_EQ(r.s.entry_state, EntryState::none);
}

TEST(LostRadio, WhileTransmittingItIsSaidAndRxSent) {
  for (const bool tuning : {false, true}) {
    PanelRig r;
    if (tuning)
      r.s.tune_active = 1;
    else
      r.s.tx_state = 11;
    r.s.poll_pending = 1;
    // With 19 misses counted and a poll still pending, one more silent tick is enough to give the
    // radio up.
    r.s.poll_misses = 19;
    r.tick();
    EXPECT_EQ(r.s.connected, 0);
    EXPECT_THAT(r.words(), ElementsAre("tx", "nc")) << tuning;
    EXPECT_EQ(r.written(), "RX;") << tuning;
    EXPECT_FALSE(transmitter_keyed(r.s));
    // Losing the radio also gives back the parked SWR setting: 11 holds a 1. In the tuning pass
    // tx_state held nothing, so the setting stays 0.
    EXPECT_EQ(r.s.swr_announce, tuning ? 0 : 1);
    // Already lost: further silent ticks say nothing.
    r.s.poll_pending = 1;
    r.tick();
    EXPECT_THAT(r.words(), IsEmpty());
  }
}

// The same loss with neither tx_state nor tune_active set: the connection is dropped, but there is
// nothing to unkey, so no RX goes out and nothing is said.
TEST(LostRadio, ReceivingItStaysQuiet) {
  PanelRig r;
  r.s.poll_pending = 1;
  r.s.poll_misses = 19;
  r.tick();
  EXPECT_EQ(r.s.connected, 0);
  EXPECT_THAT(r.words(), IsEmpty());
  EXPECT_THAT(r.commands(), IsEmpty());
}

}  // namespace
}  // namespace veltra
