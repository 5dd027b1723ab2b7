#include "keys/tuning_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/command_forms.h"
#include "keys/key_codes.h"
#include "panel_rig.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FrequencyCommand, ElevenDigitsWithLeadingZeros) {
  EXPECT_EQ(frequency_command(7100000), "FA00007100000");
  EXPECT_EQ(frequency_command(500000), "FA00000500000");
  EXPECT_EQ(frequency_command(145000000), "FA00145000000");
  EXPECT_EQ(frequency_command(-5), "FA00000000000");
}

TEST(TuningRule, StepsByKeyModeAndBand) {
  struct Case {
    int key, mode, band, from, to;
  } cases[] = {
      {vk::equals, 2, 6, 14200000, 15200000},
      {vk::pad_plus, 2, 6, 14200000, 15200000},
      {vk::minus, 2, 6, 14200000, 13200000},
      {vk::pad_minus, 2, 6, 14200000, 13200000},
      {vk::page_up, 5, 12, 145000000, 145012500},  // FM narrow on 2 m: 12.5 kHz
      {vk::page_down, 5, 14, 145000000, 144987500},
      {vk::page_up, 7, 12, 145000000, 145010000},  // FM wide: 10 kHz
      {vk::page_up, 5, 11, 51000000, 51010000},    // 6 m is not a 12.5 kHz row
      {vk::page_up, 5, 99, 145000000, 145010000},  // free frequency
      {vk::right, 3, 6, 14200000, 14200010},       // CW: 10 Hz
      {vk::left, 3, 6, 14200000, 14199990},
      {vk::right, 2, 6, 14200000, 14200100},  // SSB: 100 Hz
      {vk::left, 4, 6, 14200000, 14199900},
      {vk::minus, 2, 1, 500000, 500000},  // never below 0 Hz
      {'D', 2, 6, 14200000, 14200000},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.mode = c.mode;
    rig.s.band = c.band;
    rig.s.frequency_hz = c.from;
    rig.press(c.key);
    EXPECT_EQ(rig.s.frequency_hz, c.to) << c.key << " mode " << c.mode;
    EXPECT_EQ(rig.sent(), frequency_command(c.to) + ";") << c.key << " mode " << c.mode;
    EXPECT_THAT(rig.spoken(), IsEmpty());
  }
}

TEST(TuningRule, SplitStillTunesInBandwidthState) {
  PanelRig rig;
  rig.s.entry_state = 2;
  rig.press(vk::page_up);
  EXPECT_EQ(rig.s.frequency_hz, 14210000);
}

TEST(TuningRule, SquelchInNarrowFm) {
  struct Case {
    int key, radio_id, from, to;
    std::string command;
    std::vector<std::string> words;
  } cases[] = {
      {vk::right, 19, 50, 55, "SQ0055;", {}}, {vk::right, 23, 253, 255, "SQ0255;", {"max"}},
      {vk::left, 20, 3, 0, "SQ0000;", {"0"}}, {vk::left, 21, 5, 0, "SQ0000;", {"0"}},
      {vk::left, 24, 50, 45, "SQ045;", {}},   {vk::right, 24, 255, 255, "SQ255;", {"max"}},
      {vk::right, 22, 50, 55, "SQ0055;", {}},  // the main receiver's squelch
      {vk::right, 100, 50, 55, "", {"na"}},    // no squelch command at all
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.mode = 5;
    rig.s.radio_id = c.radio_id;
    rig.s.newer_family = is_newer_family_id(c.radio_id) ? 1 : 0;
    rig.s.squelch = c.from;
    rig.press(c.key);
    EXPECT_EQ(rig.s.squelch, c.to) << c.from;
    EXPECT_EQ(rig.sent(), c.command) << c.from;  // no frequency command
    EXPECT_EQ(rig.spoken(), c.words) << c.from;
    EXPECT_EQ(rig.s.frequency_hz, 14200000);
  }
}

TEST(FrequencyReadout, SaysNcWithoutRadio) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.press('F');
  EXPECT_THAT(rig.spoken(), ElementsAre("nc"));
}

TEST(FrequencyReadout, ToneWordsCloseTheReadout) {
  struct Case {
    std::string tone;
    int active;
    std::vector<std::string> tail;
  } cases[] = {
      {"008", 1, {"ctcss", "0", "8"}},
      {"N23", 1, {"dcs", "2", "3"}},
      {"R71", 1, {"dcs", "7", "1"}},
      {"008", 0, {"usb.wav"}},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.tone_text = c.tone;
    rig.s.tone_active = c.active;
    rig.s.entry_state = 3;
    rig.press('F');
    const auto words = rig.spoken();
    ASSERT_GE(words.size(), c.tail.size()) << c.tone;
    EXPECT_EQ(std::vector<std::string>(words.end() - static_cast<long>(c.tail.size()), words.end()),
              c.tail)
        << c.tone;
    EXPECT_EQ(rig.s.entry_state, 0);
    EXPECT_THAT(rig.sent(), IsEmpty());
  }
}

TEST(FrequencyReadout, FrequencyThenMode) {
  PanelRig rig;
  rig.press('F');
  EXPECT_THAT(rig.spoken(), ElementsAre("1", "4", "point", "2", "mhz", "usb.wav"));
}

// Right after a band change the poll's last answer is still from the band left behind; F
// speaks the current band's row and leaves the band as it is.
TEST(FrequencyReadout, SpeaksTheCurrentBandRowAndMovesNoBand) {
  PanelRig rig;
  rig.s.band = 4;
  rig.s.band_rows[4] = kTestRows[4];  // 7.1 MHz
  rig.press('F');
  EXPECT_THAT(rig.spoken(), ElementsAre("7", "point", "1", "mhz", "usb.wav"));
  EXPECT_EQ(rig.s.band, 4);
}

TEST(FrequencyReadout, AlternateStateReadsTheOtherVfoAndRestoresSplit) {
  PanelRig announced;
  announced.s.split = 2;
  announced.s.entry_state = 14;
  announced.press('F');
  ASSERT_FALSE(announced.spoken().empty());
  EXPECT_EQ(announced.spoken().front(), "vfoa");
  EXPECT_EQ(announced.s.split, 2);
  EXPECT_EQ(announced.s.entry_state, 0);

  PanelRig plain;
  plain.s.entry_state = 14;  // split off: reads VFO B
  plain.press('F');
  ASSERT_FALSE(plain.spoken().empty());
  EXPECT_EQ(plain.spoken().front(), "vfob");
  EXPECT_EQ(plain.s.split, 0);
}

TEST(FrequencyReadout, FreeFrequencyStaysInsideTheBandTable) {
  PanelRig rig;
  rig.s.band = 99;  // a typed frequency outside every row, not yet answered by the radio
  rig.s.last_frequency_reply = "";
  rig.press('F');
  ASSERT_FALSE(rig.spoken().empty());
  EXPECT_EQ(rig.spoken().back(), "usb.wav");
  EXPECT_EQ(rig.s.entry_state, 0);
}

}  // namespace
}  // namespace veltra
