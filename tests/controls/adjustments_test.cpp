#include "controls/adjustments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"
#include "keys/tuning_keys.h"
#include "memory/channel_record.h"
#include "speech/readouts.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct FilterCase {
  int radio_id;
  Mode mode;
  int value;
  std::vector<std::string> sent;
  int kept;  // filter_value afterwards
  const char* said;
};

TEST(SetFilter, HoldsTheValueInsideTheModesLimitsAndSendsIt) {
  const FilterCase cases[] = {
      // SSB high cut: 00 to 13 (5.0 kHz), on the TS-2000 to 11.
      {23, Mode::lsb, 7, {"SH07"}, 7, ""},
      {23, Mode::usb, 14, {"SH13"}, 13, "max"},
      {23, Mode::usb, 12, {"SH12"}, 12, ""},
      {19, Mode::usb, 12, {"SH11"}, 11, "max"},
      {23, Mode::lsb, -1, {"SH00"}, 0, "min"},
      {22, Mode::usb, 14, {"SH013"}, 13, "max"},
      // The TS-890's high cut: three digits, indexes 0 (600 Hz) to 27 (5 kHz).
      {24, Mode::usb, 28, {"SH0027"}, 27, "max"},
      {24, Mode::lsb, -1, {"SH0000"}, 0, "min"},
      {22, Mode::lsb, -1, {"SH000"}, 0, "min"},
      {22, Mode::usb, 7, {"SH007"}, 7, ""},
      {24, Mode::usb, 18, {"SH0018"}, 18, ""},
      // A CW width off the radio's filters takes the one below it.
      {23, Mode::cw, 600, {"FW0600"}, 600, ""},
      {23, Mode::cw, 700, {"FW0600"}, 600, ""},
      {23, Mode::cw, 2600, {"FW2500"}, 2500, "max"},
      {23, Mode::cw, 2400, {"FW2000"}, 2000, ""},
      {23, Mode::cw, 1900, {"FW1500"}, 1500, ""},
      {23, Mode::cw, 1100, {"FW1000"}, 1000, ""},
      // The TS-890 and TS-990 set the CW width by its place in their lists.
      {24, Mode::cw, 1100, {"SL015"}, 1000, ""},
      {24, Mode::cw, 350, {"SL007"}, 350, ""},
      {22, Mode::cw, 350, {"SL006"}, 300, ""},  // no 350 Hz filter on the TS-990
      {22, Mode::cw, 2600, {"SL013"}, 2500, "max"},
      {19, Mode::cw, 1500, {"FW1000"}, 1000, ""},  // the TS-2000 has no 1500 Hz filter
      {20, Mode::cw, 2500, {"FW2000"}, 2000, "max"},
      {23, Mode::cw, 150, {"FW0100"}, 100, ""},
      {23, Mode::cw, 0, {"FW0050"}, 50, "min"},
      {23, Mode::am, 2, {"SH02"}, 2, ""},
      {23, Mode::fm_narrow, 8, {"SH08", "FW0001"}, 8, ""},
      {24, Mode::fm_narrow, 16, {"SH0016", "FW01"}, 16, ""},
      {23, Mode::fm_wide, 8, {"SH08", "FW0000"}, 8, ""},
      {22, Mode::fm_wide, 8, {"SH008", "FW00"}, 8, ""},
      // The TS-2000 and TS-480: FW0000 is FM narrow, FW0001 wide.
      {19, Mode::fm_narrow, 8, {"SH08", "FW0000"}, 8, ""},
      {20, Mode::fm_wide, 8, {"SH08", "FW0001"}, 8, ""},
      {100, Mode::usb, 7, {}, 7, ""},
      {23, mode_of(6), 7, {}, 7, ""},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " mode " + std::to_string(number_of(c.mode)) +
                 " value " + std::to_string(c.value));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = c.mode;
    f.s.filter_value = c.value;
    f.s.cat_command = "PC050;";
    set_filter(f.p);
    EXPECT_THAT(f.commands(), ElementsAreArray(c.sent));
    EXPECT_EQ(f.s.filter_value, c.kept);
    EXPECT_EQ(f.said(), c.said);
  }
}

// A set the radio answers "?;" says "invalid"; the panel then holds what the radio reports,
// which the next readout speaks.
TEST(AdjustUpDown, ARefusedSetSaysInvalidAndKeepsTheRadiosValue) {
  struct RefusedCase {
    EntryState entry_state;
    Mode mode;
    int direction;
    int RadioState::*field;
    int from;
    const char* refused;
    const char* question;
    const char* answer;
    int held;
    const char* said;
    void (*readout)(Panel&);
    const char* readout_words;
  } cases[] = {
      {EntryState::keyer_speed, Mode::cw, -1, &RadioState::keyer_speed, 5, "KS004", "KS", "KS005;",
       5, "min invalid", speak_keyer_speed, "5 wpm"},
      {EntryState::power, Mode::usb, +1, &RadioState::power_watts, 90, "PC100", "PC", "PC090;", 90,
       "max invalid", speak_power, "9 0 watts"},
      {EntryState::bandwidth, Mode::usb, +1, &RadioState::filter_value, 7, "SH08", "SH", "SH07;", 7,
       "invalid 2 point 4 khz", speak_bandwidth, "bw 2 point 4 khz"},
      {EntryState::af_gain, Mode::usb, -1, &RadioState::af_gain, 60, "AG0050", "AG0", "AG0060;", 60,
       "invalid 6 0", nullptr, ""},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.refused);
    RadioFixture f;
    f.ready(23);
    f.answers[c.refused] = "?;";
    f.answers[c.question] = c.answer;
    f.s.entry_state = c.entry_state;
    f.s.mode = c.mode;
    f.s.*c.field = c.from;
    if (c.direction > 0) {
      adjust_up(f.p);
    } else {
      adjust_down(f.p);
    }
    EXPECT_THAT(f.commands(), ElementsAre(c.refused, c.question));
    EXPECT_EQ(f.said(), c.said);
    EXPECT_EQ(f.s.*c.field, c.held);
    if (c.readout) {
      c.readout(f.p);
      EXPECT_EQ(f.said(), c.readout_words);
    }
  }
}

// A set the radio takes leaves the value it reports; an earlier refusal waiting on the line is
// not this set's.
TEST(AdjustUpDown, ATakenSetIsNotBlamedForAnEarlierRefusal) {
  RadioFixture f;
  f.ready(23);
  f.answers["KS"] = "KS021;";
  f.serial.ports[f.radio_port].incoming = "?;";
  f.s.entry_state = EntryState::keyer_speed;
  f.s.keyer_speed = 20;
  adjust_up(f.p);
  EXPECT_EQ(f.said(), "2 1");
  EXPECT_EQ(f.s.keyer_speed, 21);
}

TEST(SetFilter, RemembersTheSsbAndCwValuesSeparately) {
  RadioFixture f;
  f.ready(RadioModel::ts590sg);
  f.s.mode = Mode::usb;
  f.s.filter_value = 15;
  set_filter(f.p);
  f.s.mode = Mode::cw;
  f.s.filter_value = 700;
  set_filter(f.p);
  f.s.mode = Mode::am;
  f.s.filter_value = 2;
  set_filter(f.p);
  EXPECT_EQ(f.s.ssb_filter, 13);
  EXPECT_EQ(f.s.cw_filter, 600);
}

TEST(SetPower, SendsThreeDigitsAndSpeaksUnlessRestoring) {
  RadioFixture f;
  f.ready();
  f.s.power_watts = 5;
  set_power(f.p);
  f.s.power_watts = 50;
  set_power(f.p);
  // Each spoken set is read back.
  EXPECT_THAT(f.commands(), ElementsAre("PC005", "PC", "PC050", "PC"));
  EXPECT_EQ(f.said(), "5 watts 5 0 watts");

  f.forget();
  f.s.power_restore = 1;
  f.s.power_watts = 100;
  set_power(f.p);
  EXPECT_THAT(f.commands(), ElementsAre("PC100"));
  EXPECT_THAT(f.said(), IsEmpty());
}

// One Up or Down in an entry state: the value afterwards, what was sent and said.
struct StepCase {
  int radio_id;
  EntryState entry_state;
  int direction;
  int RadioState::*field;
  int from, to;
  std::vector<std::string> sent;
  const char* said;
};

TEST(AdjustUpDown, StepsEachSettingInsideItsLimits) {
  const StepCase cases[] = {
      // Power: 5 below 30 (up) / 40 (down), 10 above; 5 to 100.
      {23, EntryState::power, +1, &RadioState::power_watts, 25, 30, {"PC030", "PC"}, "3 0 watts"},
      {23, EntryState::power, +1, &RadioState::power_watts, 30, 40, {"PC040", "PC"}, "4 0 watts"},
      {23,
       EntryState::power,
       +1,
       &RadioState::power_watts,
       95,
       100,
       {"PC100", "PC"},
       "max 1 0 0 watts"},
      {24,
       EntryState::power,
       +1,
       &RadioState::power_watts,
       100,
       100,
       {"PC100", "PC"},
       "max 1 0 0 watts"},
      {23, EntryState::power, -1, &RadioState::power_watts, 10, 5, {"PC005", "PC"}, "min 5 watts"},
      {23, EntryState::power, -1, &RadioState::power_watts, 35, 30, {"PC030", "PC"}, "3 0 watts"},
      {23, EntryState::power, -1, &RadioState::power_watts, 40, 30, {"PC030", "PC"}, "3 0 watts"},
      // The TS-990S and TS-480HX reach 200 W.
      {22,
       EntryState::power,
       +1,
       &RadioState::power_watts,
       100,
       110,
       {"PC110", "PC"},
       "1 1 0 watts"},
      {22,
       EntryState::power,
       +1,
       &RadioState::power_watts,
       195,
       200,
       {"PC200", "PC"},
       "max 2 0 0 watts"},
      {20,
       EntryState::power,
       +1,
       &RadioState::power_watts,
       200,
       200,
       {"PC200", "PC"},
       "max 2 0 0 watts"},
      {100,
       EntryState::power,
       +1,
       &RadioState::power_watts,
       4,
       5,
       {"PC005", "PC"},
       "max 4 point 5 watts"},
      {100,
       EntryState::power,
       -1,
       &RadioState::power_watts,
       2,
       1,
       {"PC001", "PC"},
       "min 4 point 5 watts"},
      // RF gain: 20 a step (5 on radio 100); "max" after the command, else the new value.
      {23, EntryState::rf_gain, +1, &RadioState::rf_gain, 240, 255, {"RG255", "RG"}, "max"},
      {23, EntryState::rf_gain, -1, &RadioState::rf_gain, 10, 0, {"RG000", "RG"}, "0"},
      {100, EntryState::rf_gain, +1, &RadioState::rf_gain, 100, 105, {"RG105", "RG"}, "1 0 5"},
      {24, EntryState::rf_gain, +1, &RadioState::rf_gain, 100, 120, {"RG120", "RG"}, "1 2 0"},
      {22,
       EntryState::rf_gain,
       -1,
       &RadioState::rf_gain,
       100,
       80,
       {"RG0080", "RG0"},
       "8 0"},  // main receiver
      {20,
       EntryState::rf_gain,
       +1,
       &RadioState::rf_gain,
       90,
       100,
       {"RG100", "RG"},
       "max"},  // the TS-480 ends at 100
      // AF gain: 10 a step; "min" before the command, "max" after.
      {23, EntryState::af_gain, -1, &RadioState::af_gain, 5, 0, {"AG0000", "AG0"}, "min"},
      {23, EntryState::af_gain, +1, &RadioState::af_gain, 250, 255, {"AG0255", "AG0"}, "max"},
      {24, EntryState::af_gain, +1, &RadioState::af_gain, 50, 60, {"AG060", "AG"}, "6 0"},
      {100, EntryState::af_gain, +1, &RadioState::af_gain, 50, 60, {"AG0060", "AG0"}, "6 0"},
      {23, EntryState::af_gain, -1, &RadioState::af_gain, 15, 5, {"AG0005", "AG0"}, "5"},
      // Keyer speed 4 to 60 words a minute; 10 to 60 on the TS-2000 and TS-480.
      {23, EntryState::keyer_speed, -1, &RadioState::keyer_speed, 5, 4, {"KS004", "KS"}, "min"},
      {19, EntryState::keyer_speed, -1, &RadioState::keyer_speed, 11, 10, {"KS010", "KS"}, "min"},
      {20, EntryState::keyer_speed, -1, &RadioState::keyer_speed, 10, 10, {"KS010", "KS"}, "min"},
      {23, EntryState::keyer_speed, -1, &RadioState::keyer_speed, 4, 4, {"KS004", "KS"}, "min"},
      {24, EntryState::keyer_speed, +1, &RadioState::keyer_speed, 59, 60, {"KS060", "KS"}, "max"},
      {22, EntryState::keyer_speed, +1, &RadioState::keyer_speed, 20, 21, {"KS021", "KS"}, "2 1"},
      {22, EntryState::keyer_speed, -1, &RadioState::keyer_speed, 6, 5, {"KS005", "KS"}, "5"},
      // Microphone gain up to 100, the most any of the radios takes.
      {23, EntryState::mic_gain, +1, &RadioState::mic_gain, 99, 100, {"MG100", "MG"}, "1 0 0"},
      {23, EntryState::mic_gain, -1, &RadioState::mic_gain, 1, 0, {"MG000", "MG"}, "0"},
      {24, EntryState::mic_gain, +1, &RadioState::mic_gain, 100, 100, {"MG100", "MG"}, "max"},
      {23, EntryState::mic_gain, -1, &RadioState::mic_gain, 0, 0, {"MG000", "MG"}, "min"},
      // Bandwidth, read back and said as the readout says it without "bw"; CW steps go to the
      // radio's next filter that way.
      {23,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       7,
       8,
       {"SH08", "SH"},
       "2 point 6 khz"},
      {22,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       7,
       8,
       {"SH008", "SH0"},
       "2 point 6 khz"},
      {24,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       18,
       19,
       {"SH0019", "SH0"},
       "2 point 5 khz"},
      {24,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       600,
       700,
       {"SL012", "SL0"},
       "7 0 0 hz"},
      {22,
       EntryState::bandwidth,
       -1,
       &RadioState::filter_value,
       1000,
       600,
       {"SL009", "SL0"},
       "6 0 0 hz"},
      {23, EntryState::bandwidth, -1, &RadioState::filter_value, 1, 0, {"SH00", "SH"}, "min"},
      {23,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       50,
       200,
       {"FW0200", "FW"},
       "2 0 0 hz"},
      {23,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       600,
       1000,
       {"FW1000", "FW"},
       "1 point 0 khz"},
      {23,
       EntryState::bandwidth,
       -1,
       &RadioState::filter_value,
       1000,
       600,
       {"FW0600", "FW"},
       "6 0 0 hz"},
      {23,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       2000,
       2500,
       {"FW2500", "FW"},
       "max"},
      {19,
       EntryState::bandwidth,
       +1,
       &RadioState::filter_value,
       1000,
       2000,
       {"FW2000", "FW"},
       "max"},
      {19,
       EntryState::bandwidth,
       -1,
       &RadioState::filter_value,
       2000,
       1000,
       {"FW1000", "FW"},
       "1 point 0 khz"},
      {20, EntryState::bandwidth, -1, &RadioState::filter_value, 100, 50, {"FW0050", "FW"}, "min"},
      // The frequency state only moves the frequency; the tuning rule sends it.
      {23, EntryState::none, +1, &RadioState::frequency_hz, 7100000, 7101000, {}, ""},
      {23, EntryState::none, -1, &RadioState::frequency_hz, 500, 500, {}, ""},  // never below 0 Hz
      // States without a setting.
      {23, EntryState::menu_number, +1, &RadioState::frequency_hz, 7100000, 7100000, {}, ""},
      {23, EntryState::alternate, -1, &RadioState::frequency_hz, 7100000, 7100000, {}, ""},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE("radio " + std::to_string(c.radio_id) + " state " +
                 std::to_string(static_cast<int>(c.entry_state)) + " from " +
                 std::to_string(c.from));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.entry_state = c.entry_state;
    f.s.alc_peak = 7;
    if (c.entry_state == EntryState::bandwidth && c.from >= 50) f.s.mode = Mode::cw;
    f.s.*c.field = c.from;
    if (c.direction > 0) {
      adjust_up(f.p);
    } else {
      adjust_down(f.p);
    }
    EXPECT_EQ(f.s.*c.field, c.to);
    EXPECT_THAT(f.commands(), ElementsAreArray(c.sent));
    EXPECT_EQ(f.said(), c.said);
    if (c.entry_state == EntryState::mic_gain) {
      EXPECT_EQ(f.s.alc_peak, 0);
    }
  }
}

// AM has a lower top: 25 W on the 100 W radios, 50 W on the 200 W ones; a power set in another
// mode is held to it when it goes out in AM.
TEST(AdjustUpDown, PowerInAmStopsAtTheModelsAmTop) {
  struct Case {
    int radio_id, from, direction, to;
    const char* said;
  } cases[] = {
      {24, 20, +1, 25, "max 2 5 watts"},
      {24, 100, -1, 25, "max 2 5 watts"},
      {22, 45, +1, 50, "max 5 0 watts"},
      {21, 25, -1, 20, "2 0 watts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " from " + std::to_string(c.from));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = Mode::am;
    f.s.entry_state = EntryState::power;
    f.s.power_watts = c.from;
    if (c.direction > 0) {
      adjust_up(f.p);
    } else {
      adjust_down(f.p);
    }
    EXPECT_EQ(f.s.power_watts, c.to);
    EXPECT_THAT(f.commands(), ElementsAre("PC" + zero_padded(c.to, 3), "PC"));
    EXPECT_EQ(f.said(), c.said);
  }
}

TEST(AdjustUpDown, CwStepsTheFrequencyByHalfAKilohertz) {
  RadioFixture f;
  f.ready();
  f.s.mode = Mode::cw;
  f.s.frequency_hz = 7030000;
  adjust_down(f.p);
  EXPECT_EQ(f.s.frequency_hz, 7029500);
}

// A bandwidth step says the width in the readout's words, its unit included: CW widths run
// in hertz below 1000 and in kilohertz above.
TEST(AdjustUpDown, BandwidthStepSaysTheWidthAsTheReadoutDoes) {
  struct Case {
    int radio_id;
    Mode mode;
    int from, direction;
    const char* said;
  } cases[] = {
      {23, Mode::cw, 600, +1, "1 point 0 khz"},
      {23, Mode::cw, 600, -1, "5 0 0 hz"},
      {23, Mode::cw, 2000, +1, "max"},
      {23, Mode::cw, 100, -1, "min"},
      {22, Mode::lsb, 6, +1, "2 point 4 khz"},
      {22, Mode::usb, 12, +1, "max"},
      {24, Mode::lsb, 17, +1, "2 point 4 khz"},
      {24, Mode::usb, 26, +1, "max"},
      {24, mode_of(8), 0, +1, "bw na"},  // FSK: the radio's widths, none the panel steps
      {23, Mode::am, 2, +1, "bw"},       // AM has no width to say
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " mode " + std::to_string(number_of(c.mode)) +
                 " from " + std::to_string(c.from));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.entry_state = EntryState::bandwidth;
    f.s.mode = c.mode;
    f.s.filter_value = c.from;
    if (c.direction > 0) {
      adjust_up(f.p);
    } else {
      adjust_down(f.p);
    }
    EXPECT_EQ(f.said(), c.said);
  }
}

TEST(AdjustUpDown, LevelOfTheNoiseBlankerOrReduction) {
  struct Case {
    int radio_id;
    LevelTarget target;
    int direction, from, to;
    const char* sent;
    const char* said;
  } cases[] = {
      {23, LevelTarget::noise_blanker, +1, 0, 1, "NL001", "1"},
      {23, LevelTarget::noise_blanker, +1, 10, 10, "NL010", "max"},
      {23, LevelTarget::noise_blanker, -1, 1, 0, "NL000", "min"},
      {24, LevelTarget::noise_blanker, +1, 19, 20, "NL1020", "2 0"},
      {24, LevelTarget::noise_blanker, +1, 20, 20, "NL1020", "max"},
      {23, LevelTarget::noise_reduction, +1, 9, 10, "RL10", "1 0"},
      {23, LevelTarget::noise_reduction, +1, 10, 10, "RL10", "max"},
      {23, LevelTarget::noise_reduction, -1, 0, 0, "RL00", "min"},
      {24, LevelTarget::noise_reduction, +1, 4, 5, "RL105", "5"},
      {23, LevelTarget::noise_reduction, -1, 1, 0, "RL00", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sent) + " from " + std::to_string(c.from));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.entry_state = EntryState::level;
    f.s.level_target = c.target;
    int& level = c.target == LevelTarget::noise_blanker ? f.s.nb_level : f.s.nr_level;
    level = c.from;
    if (c.direction > 0) {
      adjust_up(f.p);
    } else {
      adjust_down(f.p);
    }
    EXPECT_EQ(level, c.to);
    EXPECT_THAT(f.commands(), ElementsAre(c.sent));
    EXPECT_EQ(f.said(), c.said);
  }
  RadioFixture none;
  none.ready();
  none.s.entry_state = EntryState::level;
  adjust_up(none.p);
  EXPECT_THAT(none.commands(), IsEmpty());
}

TEST(BandStepping, WrapsAtTheHighestBandTheRadioCovers) {
  struct Case {
    const char* option;
    int from, direction, to;
    int radio_id = RadioModel::ts2000;  // the model with 2 m and 70 cm
  } cases[] = {
      {"1", 10, +1, 1},
      {"6", 10, +1, 11},
      {"6", 11, +1, 1},
      {"2", 12, +1, 1},
      {"7", 13, +1, 1},
      {"7", 1, -1, 13},
      {"1", 1, -1, 10},
      {"6", 1, -1, 11},
      {"2", 1, -1, 12},
      {"7", 5, +1, 6},
      {"7", 14, +1, 1},
      {"1", 14, -1, 10},  // from the broadcast row down: the top band, not 70 cm
      {"6", 14, -1, 11},
      {"7", 14, -1, 13},
      // An HF radio set up for 70 cm steps over the rows it cannot tune.
      {"7", 11, +1, 1, RadioModel::ts590sg},
      {"7", 1, -1, 11, RadioModel::ts890s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " from " + std::to_string(c.from));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.band_option = c.option;
    f.s.band = c.from;
    f.s.entry_state = EntryState::band_select;
    f.s.last_frequency_reply = "FA" + row_vfo_a_digits(kTestRows[c.from]);
    if (c.direction > 0) {
      adjust_up(f.p);
    } else {
      adjust_down(f.p);
    }
    EXPECT_EQ(f.s.band, c.to);
    ASSERT_FALSE(f.commands().empty());
    EXPECT_EQ(f.commands().front(), "F" + row_vfo_a_field(kTestRows[c.to]));
    EXPECT_EQ(f.s.entry_state, EntryState::band_select);
  }
}

TEST(BandStepping, TheRowLeftIsFoundAgainAsItWasLeft) {
  RadioFixture f;
  f.ready();
  f.s.entry_state = EntryState::band_select;
  f.s.mode = Mode::cw;  // CW on 7.012 MHz, as the radio last reported
  f.s.last_frequency_reply = "FA00007012000";
  adjust_up(f.p);
  EXPECT_EQ(f.s.band, 5);
  EXPECT_EQ(f.s.band_rows[4], "03A00007012000B000071000009990");
  f.forget();
  f.s.last_frequency_reply = "FA00010100000";
  adjust_down(f.p);
  EXPECT_EQ(f.s.band, 4);
  EXPECT_EQ(f.s.mode, Mode::cw);
  ASSERT_FALSE(f.commands().empty());
  EXPECT_EQ(f.commands().front(), "FA00007012000");
}

// Stepping again before the radio has answered the last step: its last answer is still from
// the row before, which must neither move the band back nor be written into the new row.
TEST(BandStepping, AnAnswerFromBeforeTheLastStepMovesNoBand) {
  RadioFixture f;
  f.ready();
  f.s.band_option = "1";
  f.s.band = 1;  // just stepped up from row 10
  f.s.entry_state = EntryState::band_select;
  f.s.last_frequency_reply = "FA00028500000";
  adjust_down(f.p);
  EXPECT_EQ(f.s.band, 10);
  EXPECT_EQ(f.s.band_rows[1], kTestRows[1]);
  EXPECT_EQ(f.s.band_rows[10], kTestRows[10]);
}

TEST(BandStepping, OutsideEveryRowSaysSoAndSendsNothing) {
  for (int band : {99, 0, 15}) {
    RadioFixture f;
    f.ready();
    f.s.band = band;
    f.s.entry_state = EntryState::band_select;
    adjust_up(f.p);
    EXPECT_EQ(f.said(), "band un") << band;
    EXPECT_THAT(f.commands(), IsEmpty()) << band;
    EXPECT_EQ(f.s.band, band);
  }
}

TEST(ZeroFrequency, WholeKilohertzTowardsTheSideband) {
  struct Case {
    Mode mode;
    int from, to;
  } cases[] = {
      {Mode::usb, 14074300, 14075000},
      {Mode::lsb, 7100000, 7099000},
      {Mode::usb, 14074000, 14075000},
      {Mode::lsb, 7100300, 7100000},
      {Mode::am, 9600999, 9600000},
      {Mode::lsb, 500, 0},
      {Mode::lsb, 0, 0},  // never below 0 Hz
  };
  for (const auto& c : cases) {
    RadioFixture f;
    f.ready();
    f.s.mode = c.mode;
    f.s.frequency_hz = c.from;
    zero_frequency(f.p);
    EXPECT_EQ(f.s.frequency_hz, c.to) << c.from;
    EXPECT_THAT(f.commands(), ElementsAre(frequency_command(c.to))) << c.from;
  }
  RadioFixture split;
  split.ready();
  split.s.split = Split::said;
  split.s.mode = Mode::usb;
  split.s.frequency_hz = 14074300;
  zero_frequency(split.p);
  EXPECT_THAT(split.commands(), ElementsAre("FB00014075000"));
}

}  // namespace
}  // namespace veltra

namespace veltra {
namespace {

// A radio that answers its gain in order, some time after each question: an answer later than
// the pause must not pass for the next step's.
TEST(CheckedSet, AReadBackLaterThanThePauseIsNotTheNextSetsAnswer) {
  struct Case {
    int first_delay_extra;  // the first answer's delay beyond the pause
    int second_delay;       // the second's, from its question (never before the first)
  };
  const Case cases[] = {
      {30, 10},   // both come in the second wait: the last is the second set's
      {30, 400},  // the second comes too late: the first's is not taken for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_delay);
    RadioFixture f;
    f.ready();
    f.s.rf_gain = 255;
    f.s.entry_state = EntryState::rf_gain;
    f.answer_delay_ms = f.p.words.pause_ms() + c.first_delay_extra;
    f.answers["RG"] = "RG235;";
    adjust_down(f.p);
    f.answer_delay_ms = c.second_delay;
    f.answers["RG"] = "RG215;";
    adjust_down(f.p);
    EXPECT_THAT(f.commands(), ElementsAre("RG235", "RG", "RG215", "RG"));
    EXPECT_EQ(f.s.rf_gain, 215);
    EXPECT_EQ(f.said(), "2 3 5 2 1 5");
  }
}

}  // namespace
}  // namespace veltra
