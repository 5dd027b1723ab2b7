/*
 * Checks the switches that flip one radio function per call. A toggle reads the flag in the state,
 * flips it, sends the command in the radio model's own form, speaks the name with on or off and
 * redraws the status line. The preamplifier also records its state in the current band row, and
 * the noise functions read a level back and claim the level key. Calling a toggle twice on one
 * fixture covers both directions, so the second call depends on the state left by the first.
 */
#include "controls/on_off_functions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TogglePreamp, TwiceSwitchesOnThenOffAndKeepsTheRowDigit) {
  // The TS-990 names its main receiver; the TS-890 has one receiver and takes the older form.
  for (int radio_id : {23, 22, 24}) {
    SCOPED_TRACE(radio_id);
    RadioFixture f;
    f.ready(radio_id);
    // True for the TS-990 alone. The TS-890 belongs to the newer family too, but takes PA1 and PA0
    // like the older radios.
    const bool newer = radio_id == 22;
    toggle_preamp(f.p);
    EXPECT_EQ(f.s.preamp_on, 1);
    // The last character of the row is the preamplifier digit; switching off again brings back the
    // 0 it had at the start.
    EXPECT_EQ(f.s.band_rows[4], "01A00007100000B000071000009991");
    EXPECT_EQ(f.said(), "preamp on");
    toggle_preamp(f.p);
    EXPECT_EQ(f.s.preamp_on, 0);
    EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
    EXPECT_EQ(f.said(), "preamp off");
    if (newer) {
      EXPECT_THAT(f.commands(), ElementsAre("PA01", "PA00"));
    } else {
      EXPECT_THAT(f.commands(), ElementsAre("PA1", "PA0"));
    }
  }
}

TEST(TogglePreamp, RedrawsTheStatusLine) {
  RadioFixture f;
  f.ready();
  toggle_preamp(f.p);
  ASSERT_FALSE(f.status_fields().empty());
  EXPECT_EQ(f.status_fields()[0], (std::pair<int, std::string>{40, "preamp "}));
}

TEST(TogglePreamp, RadioHundredIsLeftWithThePreampOffInSilence) {
  RadioFixture f;
  f.ready(100);
  f.s.preamp_on = 1;
  toggle_preamp(f.p);
  // This radio has no preamplifier command here, so the flag ends at 0 with nothing sent, spoken,
  // drawn or stored.
  EXPECT_EQ(f.s.preamp_on, 0);
  EXPECT_THAT(f.commands(), IsEmpty());
  EXPECT_THAT(f.said(), IsEmpty());
  EXPECT_THAT(f.window.calls, IsEmpty());
  EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
}

TEST(TogglePreamp, OutsideEveryRowOnlyTheStateChanges) {
  // The band is outside the rows, so there is no row to hold the digit, but the radio is still
  // switched and the flag follows it.
  for (int band : {99, 0, 15}) {
    SCOPED_TRACE(band);
    RadioFixture f;
    f.ready(RadioModel::ts590sg);
    f.s.band = band;
    toggle_preamp(f.p);
    EXPECT_EQ(f.s.preamp_on, 1);
    EXPECT_THAT(f.commands(), ElementsAre("PA1"));
    for (int row = 0; row < 15; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
  }
}

// Each switched function twice, on each family and the models that differ.
TEST(ToggleFunctions, NameStateAndTheRadiosCommand) {
  // The toggle and the flag it should move are held as pointers, so one loop covers every
  // function. The mode matters for break-in and VOX, which share a toggle: CW selects break-in,
  // the SSB modes select VOX.
  struct Case {
    void (*toggle)(Panel&);
    int radio_id;
    Mode mode;
    bool RadioState::*flag;
    const char* name;
    const char* on;
    const char* off;
  } cases[] = {
      {toggle_attenuator, 23, Mode::lsb, &RadioState::attenuator_on, "at", "RA01", "RA00"},
      {toggle_attenuator, 22, Mode::lsb, &RadioState::attenuator_on, "at", "RA03", "RA00"},
      // The TS-890 has one receiver: no receiver digit.
      {toggle_attenuator, 24, Mode::lsb, &RadioState::attenuator_on, "at", "RA3", "RA0"},
      {toggle_noise_blanker, 19, Mode::lsb, &RadioState::noise_blanker_on, "nb", "NB1", "NB0"},
      {toggle_noise_blanker, 24, Mode::lsb, &RadioState::noise_blanker_on, "nb", "NB11", "NB10"},
      {toggle_noise_reduction, 21, Mode::lsb, &RadioState::noise_reduction_on, "nr", "NR1", "NR0"},
      {toggle_noise_reduction, 24, Mode::lsb, &RadioState::noise_reduction_on, "nr", "NR1", "NR0"},
      {toggle_noise_reduction, 22, Mode::lsb, &RadioState::noise_reduction_on, "nr", "NR01",
       "NR00"},
      {toggle_notch, 23, Mode::lsb, &RadioState::notch_on, "notch", "NT10", "NT00"},
      {toggle_notch, 24, Mode::lsb, &RadioState::notch_on, "notch", "NT1", "NT0"},
      {toggle_notch, 22, Mode::lsb, &RadioState::notch_on, "notch", "NT01", "NT00"},
      {toggle_speech_processor, 20, Mode::usb, &RadioState::processor_on, "spc", "PR1", "PR0"},
      {toggle_speech_processor, 24, Mode::am, &RadioState::processor_on, "spc", "PR01", "PR00"},
      {toggle_break_in_vox, 23, Mode::cw, &RadioState::break_in_on, "bkin", "VX1", "VX0"},
      {toggle_break_in_vox, 24, Mode::cw, &RadioState::break_in_on, "bkin", "BI1", "BI0"},
      {toggle_break_in_vox, 24, Mode::usb, &RadioState::vox_on, "vox", "VX1", "VX0"},
      {toggle_break_in_vox, 23, Mode::lsb, &RadioState::vox_on, "vox", "VX1", "VX0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.radio_id));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = c.mode;
    c.toggle(f.p);
    EXPECT_EQ(f.s.*c.flag, 1);
    // Only the start of the speech is compared, and below only the first command, because the
    // noise functions go on to pause and ask for their level when switched on.
    EXPECT_EQ(f.said().rfind(std::string(c.name) + " on", 0), 0u) << f.said();
    ASSERT_FALSE(f.commands().empty());
    EXPECT_EQ(f.commands().front(), c.on);
    EXPECT_FALSE(f.status_fields().empty());
    // Clears the logs so that the checks below see the second call alone. Switching off is then
    // compared exactly: one command and no level question.
    f.forget();
    c.toggle(f.p);
    EXPECT_EQ(f.s.*c.flag, 0);
    EXPECT_EQ(f.said(), std::string(c.name) + " off");
    EXPECT_THAT(f.commands(), ElementsAre(c.off));
    EXPECT_FALSE(f.status_fields().empty());
  }
}

// The older family's break-in is its VOX switch: the two flags are that one switch, whichever
// mode switched it; the newer family has two switches.
TEST(ToggleFunctions, BreakInAndVoxMoveTogetherWhereTheyAreOneSwitch) {
  // vox_after_break_in tells the two families apart: 1 where switching break-in on also sets the
  // VOX flag, 0 where VOX stays off.
  struct Case {
    int radio_id;
    int vox_after_break_in;
  } cases[] = {{23, 1}, {19, 1}, {24, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio_id);
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = Mode::cw;
    toggle_break_in_vox(f.p);
    EXPECT_EQ(f.s.break_in_on, 1);
    EXPECT_EQ(f.s.vox_on, c.vox_after_break_in);
    f.s.mode = Mode::lsb;
    f.forget();
    // The same key in LSB now acts on VOX. On the older family that flag is already 1, so this
    // call switches off and clears both flags; on the TS-890 it is still 0, so VOX comes on.
    toggle_break_in_vox(f.p);
    if (c.vox_after_break_in == 1) {
      EXPECT_EQ(f.said(), "vox off");  // the switch break-in turned on
      EXPECT_THAT(f.commands(), ElementsAre("VX0"));
      EXPECT_EQ(f.s.break_in_on, 0);
    } else {
      EXPECT_EQ(f.said(), "vox on");
      EXPECT_EQ(f.s.break_in_on, 1);  // break-in is a switch of its own
    }
  }
}

TEST(ToggleFunctions, NoiseBlankerAndReductionReadTheirLevelAndTakeTheLevelKey) {
  // The level digits follow the question's own text: NL1015; answers NL1 with 015, giving 15, and
  // RL107; answers RL1 with 07, giving 7. An answer without digits leaves the level alone.
  struct Case {
    void (*toggle)(Panel&);
    int radio_id;
    const char* query;
    const char* answer;
    int RadioState::*level;
    int want;
    LevelTarget target;
  } cases[] = {
      {toggle_noise_blanker, 23, "NL", "NL004;", &RadioState::nb_level, 4,
       LevelTarget::noise_blanker},
      {toggle_noise_blanker, 24, "NL1", "NL1015;", &RadioState::nb_level, 15,
       LevelTarget::noise_blanker},
      {toggle_noise_reduction, 23, "RL", "RL05;", &RadioState::nr_level, 5,
       LevelTarget::noise_reduction},
      {toggle_noise_reduction, 24, "RL1", "RL107;", &RadioState::nr_level, 7,
       LevelTarget::noise_reduction},
      {toggle_noise_blanker, 23, "NL", "?;", &RadioState::nb_level, 9,
       LevelTarget::noise_blanker},  // no level: kept
      {toggle_noise_reduction, 23, "RL", "RL;", &RadioState::nr_level, 9,
       LevelTarget::noise_reduction},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    RadioFixture f;
    f.ready(c.radio_id);
    f.answers[c.query] = c.answer;
    // Starting at 9, which none of the readable answers gives, shows whether the level was
    // replaced or kept.
    f.s.*c.level = 9;
    f.s.settle_ticks = 5;
    c.toggle(f.p);
    EXPECT_EQ(f.s.*c.level, c.want);
    EXPECT_EQ(f.s.level_target, c.target);
    // The switch command goes first and the level question second, with one spoken delay in the
    // log.
    ASSERT_EQ(f.commands().size(), 2u);
    EXPECT_EQ(f.commands()[1], c.query);
    EXPECT_EQ(f.said(),
              std::string(c.target == LevelTarget::noise_blanker ? "nb" : "nr") + " on delay");
    if (c.target == LevelTarget::noise_blanker) {
      EXPECT_EQ(f.s.settle_ticks, 0);
    }
    c.toggle(f.p);
    // Switching the function off releases the level key it had taken.
    EXPECT_EQ(f.s.level_target, LevelTarget::none);
  }
}

TEST(ToggleFunctions, SwitchingOffTheOtherNoiseFunctionKeepsTheLevelTarget) {
  RadioFixture f;
  f.ready();
  // Each function clears the level target only if it is its own. Here the key belongs to the noise
  // blanker, so switching noise reduction off must leave it there; the second half tests the
  // reverse.
  f.s.level_target = LevelTarget::noise_blanker;
  f.s.noise_reduction_on = 1;
  toggle_noise_reduction(f.p);
  EXPECT_EQ(f.s.level_target, LevelTarget::noise_blanker);
  f.s.level_target = LevelTarget::noise_reduction;
  f.s.noise_blanker_on = 1;
  toggle_noise_blanker(f.p);
  EXPECT_EQ(f.s.level_target, LevelTarget::noise_reduction);
}

TEST(ToggleFunctions, NotchResumesThePoll) {
  RadioFixture f;
  f.ready();
  // The poll starts out paused, and the toggle has to clear that so that polling goes on after the
  // notch is switched.
  f.s.poll_paused = 1;
  toggle_notch(f.p);
  EXPECT_EQ(f.s.poll_paused, 0);
}

}  // namespace
}  // namespace veltra
