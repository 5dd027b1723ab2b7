/*
 * Checks the spoken readouts by putting a fake panel's radio state into a known condition, calling
 * one readout and comparing the words it collected, joined by spaces, with the expected text. The
 * table tests build a fresh panel for each row, because a readout can change the state it reads,
 * such as the SWR lead-in mark. They cover full wording, the scales of the different radio models
 * and the brief wording. The last test instead keeps one panel through several calls and looks at
 * the state they leave behind.
 */
#include "speech/readouts.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/command_forms.h"
#include "fake_panel.h"

namespace veltra {
namespace {

using ReadoutFixture = FakePanel;

// One table row: set prepares the state, readout is then called on the panel, and words is what
// must have been said. The name appears only in failure messages.
struct Case {
  const char* name;
  std::function<void(RadioState&)> set;
  void (*readout)(Panel&);
  const char* words;
};

TEST(Readouts, SayWhatTheirScalesGive) {
  const auto row = [](const char* a, const char* b) {
    // The returned setter copies the two pointers. Capturing by reference would leave it pointing
    // at parameters that are gone by the time the loop runs it.
    return [=](RadioState& s) {
      s.band = 4;
      // A band row is two characters, "A" and eleven digits of Hz, "B" and eleven digits of Hz,
      // then four more characters. The readout drops leading and trailing zeros: 00014074500 is
      // 14,074,500 Hz and is said as 14.0745.
      s.band_rows[4] = std::string("01A") + a + "B" + b + "9990";
    };
  };
  const Case cases[] = {
      {"7.1 MHz", row("00007100000", "00007100000"), speak_frequency, "7 point 1 mhz"},
      {"exactly 7 MHz", row("00007000000", "00007000000"), speak_frequency, "7 mhz"},
      {"14.0745", row("00014074500", "00014074500"), speak_frequency, "1 4 point 0 7 4 5 mhz"},
      {"145 MHz", row("00145000000", "00145000000"), speak_frequency, "1 4 5 mhz"},
      {"every digit", row("00028123456", "00028123456"), speak_frequency,
       "2 8 point 1 2 3 4 5 6 mhz"},
      {"inner zero", row("00010100000", "00010100000"), speak_frequency, "1 0 point 1 mhz"},
      {"split reads VFO B",
       [](RadioState& s) {
         // The two VFOs differ on purpose, 7.1 MHz in A and 7.15 MHz in B, so reading the wrong
         // half of the row would change the words.
         s.band = 4;
         s.split = Split::said;
         s.band_rows[4] = "21A00007100000B000071500009990";
       },
       speak_frequency, "vfob 7 point 1 5 mhz"},
      {"outside every row: the frequency shown",
       [](RadioState& s) {
         // With no row for band 99, the frequency has to come from frequency_hz: 29,700,000 Hz
         // gives 29.7.
         s.band = 99;
         s.frequency_hz = 29700000;
       },
       speak_frequency, "2 9 point 7 mhz"},
      {"FM narrow", [](RadioState& s) { s.mode = Mode::fm_narrow; }, speak_mode, "fm.wav nar.wav"},
      {"FM wide", [](RadioState& s) { s.mode = Mode::fm_wide; }, speak_mode, "fm.wav"},
      {"mode 6 has no word", [](RadioState& s) { s.mode = mode_of(6); }, speak_mode, ""},
      {"40 m", [](RadioState& s) { s.band = 4; }, speak_band, "40 metres"},
      {"general coverage", [](RadioState& s) { s.band = 14; }, speak_band, "un"},
      {"band 0", [](RadioState& s) { s.band = 0; }, speak_band, "metres"},
      {"band 99", [](RadioState& s) { s.band = 99; }, speak_band, ""},
      {"SSB on an unknown older radio: the TS-590's high cut",
       [](RadioState& s) {
         s.mode = Mode::usb;
         // In SSB the filter value is an index into a table, so 7 stands for 2.4 kHz here.
         s.filter_value = 7;
       },
       speak_bandwidth, "bw 2 point 4 khz"},
      {"CW 50 Hz",
       [](RadioState& s) {
         // In CW the filter value is the width in Hz itself. 50 and 600 are read digit by digit
         // with "hz", while 1500 and 2500 turn into 1.5 and 2.5 with "khz".
         s.mode = Mode::cw;
         s.filter_value = 50;
       },
       speak_bandwidth, "bw 5 0 hz"},
      {"CW 600 Hz",
       [](RadioState& s) {
         s.mode = Mode::cw;
         s.filter_value = 600;
       },
       speak_bandwidth, "bw 6 0 0 hz"},
      {"CW 1500 Hz",
       [](RadioState& s) {
         s.mode = Mode::cw;
         s.filter_value = 1500;
       },
       speak_bandwidth, "bw 1 point 5 khz"},
      {"CW 2500 Hz",
       [](RadioState& s) {
         s.mode = Mode::cw;
         s.filter_value = 2500;
       },
       speak_bandwidth, "bw 2 point 5 khz"},
      {"AM", [](RadioState& s) { s.mode = Mode::am; }, speak_bandwidth, "bw"},
      {"100 W", [](RadioState& s) { s.power_watts = 100; }, speak_power, "1 0 0 watts"},
      {"radio 100",
       [](RadioState& s) {
         s.radio_id = 100;
         // The 50 must not be spoken: radio 100 says 4.5 watts here.
         s.power_watts = 50;
       },
       speak_power, "4 point 5 watts"},
      {"S0", [](RadioState& s) { s.s_meter = 0; }, speak_s_meter, "s 0"},
      {"S9", [](RadioState& s) { s.s_meter = 9; }, speak_s_meter, "s 9"},
      {"S9+15", [](RadioState& s) { s.s_meter = 12; }, speak_s_meter, "s 9 15db"},
      {"S9+40", [](RadioState& s) { s.s_meter = 15; }, speak_s_meter, "s 9 40db"},
      {"off the scale", [](RadioState& s) { s.s_meter = 16; }, speak_s_meter, "s 9"},
      {"SWR first reading", [](RadioState& s) { s.swr_text = "0"; }, speak_swr, "SWR 1 point 0 21"},
      {"SWR without a reading", [](RadioState& s) { s.swr_text = ""; }, speak_swr, "SWR na 21"},
      {"later reading, receiving",
       [](RadioState& s) {
         s.swr_text = "12";
         // Once the lead-in is marked as said, both "SWR" and the closing "21" drop out while
         // receiving. The reading 12 gives 2.0 on this panel's starting scale; a TS-2000 would
         // give 3.0.
         s.swr_lead_in_said = 1;
       },
       speak_swr, "2 point 0"},
      {"later reading, transmitting",
       [](RadioState& s) {
         s.swr_text = "12";
         s.swr_lead_in_said = 1;
         // Transmitting brings the closing "21" back, but not the "SWR" lead-in.
         s.tx_state = 10;
       },
       speak_swr, "2 point 0 21"},
      {"ALC first",
       [](RadioState& s) {
         // State 1 means the peak has not been announced yet, so "alc" comes first. In state 2,
         // the next case, only the digits are said.
         s.alc_metering = 1;
         s.alc_peak = 12;
       },
       speak_alc, "alc 1 2"},
      {"gain value",
       [](RadioState& s) {
         s.alc_metering = 2;
         s.alc_peak = 20;
       },
       speak_alc, "2 0"},
      {"25 wpm", [](RadioState& s) { s.keyer_speed = 25; }, speak_keyer_speed, "2 5 wpm"},
      {"4 wpm", [](RadioState& s) { s.keyer_speed = 4; }, speak_keyer_speed, "4 wpm"},
  };
  for (const Case& c : cases) {
    ReadoutFixture f;
    c.set(f.p.state);
    c.readout(f.p);
    EXPECT_EQ(f.said(), c.words) << c.name;
  }
}

// Each model's meter and filter scales, at the points its sources give.
TEST(Readouts, SwrAndBandwidthOnEachModelsScale) {
  // Mode::none marks an SWR row and any other mode a bandwidth row. The value is text so that an
  // SWR row can also hold an empty reading.
  struct ModelCase {
    int radio_id;
    Mode mode;
    const char* value;  // the SWR reading, or the SSB filter index
    const char* words;
  } cases[] = {
      // SWR: the TS-2000 and TS-480 reach 3.0 at 12 and 10.0 at 20.
      {19, Mode::none, "0", "1 point 0"},
      {19, Mode::none, "4", "1 point 5"},
      {19, Mode::none, "8", "2 point 0"},
      {19, Mode::none, "12", "3 point 0"},
      {19, Mode::none, "20", "gt6"},
      {20, Mode::none, "4", "1 point 5"},
      {20, Mode::none, "12", "3 point 0"},
      {20, Mode::none, "20", "gt6"},
      // The TS-590S and SG: 1.5 at 6, 2.0 at 12, 3.0 at 18; between points on a line.
      {21, Mode::none, "0", "1 point 0"},
      {21, Mode::none, "3", "1 point 3"},
      {21, Mode::none, "6", "1 point 5"},
      {21, Mode::none, "12", "2 point 0"},
      {21, Mode::none, "18", "3 point 0"},
      {23, Mode::none, "18", "3 point 0"},
      {23, Mode::none, "30", "gt6"},
      // The 70-dot meter: 1.5 at 11, 2.0 at 23, 3.0 at 35, no match at all at 70.
      {24, Mode::none, "11", "1 point 5"},
      {24, Mode::none, "23", "2 point 0"},
      {24, Mode::none, "35", "3 point 0"},
      {24, Mode::none, "70", "gt6"},
      // The TS-990's own calibration: 1.5 at 7, 3.0 at 36, 6.0 at 43, 10 at 70.
      {22, Mode::none, "7", "1 point 5"},
      {22, Mode::none, "36", "3 point 0"},
      {22, Mode::none, "43", "6 point 0"},
      {22, Mode::none, "40", "4 point 7"},
      {22, Mode::none, "70", "gt6"},
      // No RM answer: no reading.
      {21, Mode::none, "", "na"},
      {24, Mode::none, "", "na"},
      // SSB high cut: the TS-2000's index 7 is 2.8 kHz, the others' 2.4 kHz; 11 and 12 are
      // 3.4 and 4.0 kHz on the TS-480 and TS-590.
      {19, Mode::usb, "7", "bw 2 point 8 khz"},
      {19, Mode::lsb, "0", "bw 1 point 4 khz"},
      {19, Mode::usb, "11", "bw 5 point 0 khz"},
      {20, Mode::usb, "11", "bw 3 point 4 khz"},
      {21, Mode::usb, "12", "bw 4 point 0 khz"},
      {23, Mode::lsb, "7", "bw 2 point 4 khz"},
      {22, Mode::usb, "0", "bw 1 point 0 khz"},
      {22, Mode::lsb, "13", "bw 5 point 0 khz"},
      // The TS-890's own table: 600 Hz at 0, 2.4 kHz at 18, 3.0 kHz at 24, 5 kHz at 27.
      {24, Mode::lsb, "0", "bw 6 0 0 hz"},
      {24, Mode::usb, "18", "bw 2 point 4 khz"},
      {24, Mode::usb, "24", "bw 3 point 0 khz"},
      {24, Mode::lsb, "27", "bw 5 point 0 khz"},
      {24, mode_of(8), "18", "bw na"},  // FSK
  };
  for (const ModelCase& c : cases) {
    ReadoutFixture f;
    RadioState& s = f.p.state;
    apply_radio_identity(s, c.radio_id);
    // With the lead-in already marked, an SWR row expects only the number, without "SWR" or "21".
    s.swr_lead_in_said = 1;
    if (c.mode == Mode::none) {
      // Readings between two calibration points are interpolated and rounded to tenths. On the
      // TS-990, 40 lies 4/7 of the way from 36 (3.0) to 43 (6.0), which is 4.71, said as 4.7. On
      // the TS-590, 3 gives 1.25, said as 1.3. Exactly 6.0 is still a number; the 10.0 points
      // become "gt6".
      s.swr_text = c.value;
      speak_swr(f.p);
    } else {
      s.mode = c.mode;
      // std::stoi throws on an empty string, so a bandwidth row needs a number; the empty values
      // belong to SWR rows.
      s.filter_value = std::stoi(c.value);
      speak_bandwidth(f.p);
    }
    EXPECT_EQ(f.said(), c.words) << c.radio_id << " " << c.value;
  }
}

// Brief readouts leave out the units the key implies, never a number's words or the 70 cm
// band's "metres", and never fall silent.
TEST(Readouts, BriefLeavesOutTheImpliedUnits) {
  const auto row = [](RadioState& s) {
    s.band = 4;
    s.band_rows[4] = "01A00007100000B000071500009990";
  };
  const Case cases[] = {
      {"frequency", row, speak_frequency, "7 point 1"},
      {"split",
       [&](RadioState& s) {
         row(s);
         // The row text still starts with 0, so it is the split field in the state that makes the
         // readout choose VFO B.
         s.split = Split::said;
       },
       speak_frequency, "vfob 7 point 1 5"},
      {"exactly 7 MHz",
       [](RadioState& s) {
         s.band = 4;
         // No fraction is left after the zeros are dropped, so "point" goes too and a single digit
         // remains.
         s.band_rows[4] = "01A00007000000B000070000009990";
       },
       speak_frequency, "7"},
      {"40 m", [](RadioState& s) { s.band = 4; }, speak_band, "40"},
      {"70 cm", [](RadioState& s) { s.band = 13; }, speak_band, "70 metres"},
      {"band 0", [](RadioState& s) { s.band = 0; }, speak_band, "metres"},
      {"CW 600 Hz",
       [](RadioState& s) {
         s.mode = Mode::cw;
         s.filter_value = 600;
       },
       speak_bandwidth, "bw 6 0 0"},
      {"CW 1500 Hz",
       [](RadioState& s) {
         s.mode = Mode::cw;
         // Without the unit, the form of the number tells the scale: "6 0 0" is Hz, "1 point 5" is
         // kHz.
         s.filter_value = 1500;
       },
       speak_bandwidth, "bw 1 point 5"},
      {"100 W", [](RadioState& s) { s.power_watts = 100; }, speak_power, "1 0 0"},
      {"radio 100", [](RadioState& s) { s.radio_id = 100; }, speak_power, "4 point 5"},
      {"25 wpm", [](RadioState& s) { s.keyer_speed = 25; }, speak_keyer_speed, "2 5"},
      {"S-meter unchanged", [](RadioState& s) { s.s_meter = 12; }, speak_s_meter, "s 9 15db"},
      {"SWR unchanged", [](RadioState& s) { s.swr_text = "0"; }, speak_swr, "SWR 1 point 0 21"},
  };
  for (const Case& c : cases) {
    ReadoutFixture f;
    // The setters below assign single fields and never replace the whole state, so this flag is
    // still set when the readout runs.
    f.p.state.brief_readouts = 1;
    c.set(f.p.state);
    c.readout(f.p);
    EXPECT_EQ(f.said(), c.words) << c.name;
  }
}

// The steps share one panel and build on each other. The SWR calls come first because the text
// compared after them must hold nothing else.
TEST(Readouts, LeaveTheStateTheyPromise) {
  ReadoutFixture f;
  RadioState& s = f.p.state;
  s.swr_text = "6";
  s.tuner_on = true;
  speak_swr(f.p);
  EXPECT_EQ(s.swr_lead_in_said, 1);
  EXPECT_TRUE(s.tuner_on);  // the lead-in mark is not the tuner's state
  speak_swr(f.p);
  // Both calls are in this text: the first with lead-in and "21", the second with the bare number.
  // The reading 6 is 1.5.
  EXPECT_EQ(f.said(), "SWR 1 point 5 21 1 point 5");

  s.poll_pending = 1;
  speak_s_meter(f.p);
  EXPECT_EQ(s.poll_pending, 1);  // a readout leaves the poll's question alone

  s.alc_metering = 1;
  // 15 is above the 10 ticks a polled ALC reading needs before it is spoken. Going back to 0 makes
  // the next polled announcement wait again.
  s.settle_ticks = 15;
  speak_alc(f.p);
  EXPECT_EQ(s.alc_metering, 2);
  EXPECT_EQ(s.settle_ticks, 0);

  s.radio_id = 100;
  // Reading out the power also ends a power entry in progress, so the state must return to none.
  s.entry_state = EntryState::power;
  speak_power(f.p);
  EXPECT_EQ(s.entry_state, EntryState::none);
}

}  // namespace
}  // namespace veltra
