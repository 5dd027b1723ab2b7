#include "core/command_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/library_capabilities.h"

namespace veltra {
namespace {

// A form as text; an absent one (nullptr) as "-".
std::string form(const char* f) {
  return f ? f : "-";
}

// The models the panel knows, by the number each answers to "ID".
struct Model {
  int radio_id;
  const char* name;
  bool newer;
};
constexpr Model kModels[] = {
    {19, "TS-2000", false},
    {20, "TS-480", false},
    {21, "TS-590S", false},
    {22, "TS-990S", true},
    {23, "TS-590SG", false},
    {24, "TS-890S", true},
    {100, "reduced command set", false},
};

// What a family's radios share: the mode, tone, filter, menu and meter forms. A model's row
// takes them from its family's; its own differences must leave them alone.
struct FamilyForms {
  std::vector<std::string> modes;  // LSB, USB, CW, AM, FM
  std::string tone_on, tone_off;
  int ssb_filter_start;
  std::string ssb_filter_prefix;
  int menu_number_digits;
  std::string menu_read_tail, menu_value_separator;
  int menu_value_start, menu_number_limit;
  int meter_divisor;
  int break_in_is_vox;
};

FamilyForms family_forms_of(const CommandForms& f) {
  return {.modes = {form(f.lsb), form(f.usb), form(f.cw), form(f.am), form(f.fm)},
          .tone_on = form(f.tone_on),
          .tone_off = form(f.tone_off),
          .ssb_filter_start = f.ssb_filter_start,
          .ssb_filter_prefix = form(f.ssb_filter_prefix),
          .menu_number_digits = f.menu_number_digits,
          .menu_read_tail = form(f.menu_read_tail),
          .menu_value_separator = form(f.menu_value_separator),
          .menu_value_start = f.menu_value_start,
          .menu_number_limit = f.menu_number_limit,
          .meter_divisor = f.meter_divisor,
          .break_in_is_vox = f.break_in_is_vox};
}

void expect_family_forms(const CommandForms& row, const FamilyForms& want) {
  const FamilyForms got = family_forms_of(row);
  EXPECT_EQ(got.modes, want.modes);
  EXPECT_EQ(got.tone_on, want.tone_on);
  EXPECT_EQ(got.tone_off, want.tone_off);
  EXPECT_EQ(got.ssb_filter_start, want.ssb_filter_start);
  EXPECT_EQ(got.ssb_filter_prefix, want.ssb_filter_prefix);
  EXPECT_EQ(got.menu_number_digits, want.menu_number_digits);
  EXPECT_EQ(got.menu_read_tail, want.menu_read_tail);
  EXPECT_EQ(got.menu_value_separator, want.menu_value_separator);
  EXPECT_EQ(got.menu_value_start, want.menu_value_start);
  EXPECT_EQ(got.menu_number_limit, want.menu_number_limit);
  EXPECT_EQ(got.meter_divisor, want.meter_divisor);
  EXPECT_EQ(got.break_in_is_vox, want.break_in_is_vox);
}

TEST(CommandForms, EveryModelHasARowThatKeepsItsFamilysForms) {
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    const CommandForms* row = model_forms(m.radio_id);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(model_name(m.radio_id), m.name);
    EXPECT_EQ(is_newer_family_id(m.radio_id), m.newer);
    const CommandForms& family = m.newer ? kNewerFamilyForms : kOlderFamilyForms;
    FamilyForms want = family_forms_of(family);
    if (m.radio_id == 100) {
      // The reduced set keeps its family's modes and receive, and has no tone, filter or menu.
      want.tone_on = want.tone_off = want.ssb_filter_prefix = "-";
      want.menu_number_digits = 0;
    }
    if (m.radio_id == 24) want.ssb_filter_start = 18;  // 2.4 kHz in the TS-890's own table
    expect_family_forms(*row, want);

    // The radio's identity chooses the row and the family, and the mode commands follow.
    RadioState s;
    s.newer_family = m.newer ? 0 : 1;  // the other family before the answer
    apply_radio_identity(s, m.radio_id);
    EXPECT_EQ(s.newer_family, m.newer ? 1 : 0);
    EXPECT_EQ(&command_forms(s), row);
    EXPECT_EQ(s.lsb_command.str(), form(family.lsb));
    EXPECT_EQ(s.ssb_filter, row->ssb_filter_start);
  }
  // The two families differ in the forms the panel sends every day.
  EXPECT_NE(family_forms_of(kOlderFamilyForms).modes, family_forms_of(kNewerFamilyForms).modes);
  EXPECT_NE(form(kOlderFamilyForms.tone_on), form(kNewerFamilyForms.tone_on));
}

TEST(CommandForms, AnUnknownModelTakesItsFamilysRow) {
  for (int radio_id : {0, 18, 25, 99, 101, 999}) {
    SCOPED_TRACE(radio_id);
    EXPECT_EQ(model_forms(radio_id), nullptr);
    EXPECT_FALSE(is_newer_family_id(radio_id));
    RadioState s;
    s.radio_id = radio_id;
    s.newer_family = 1;
    EXPECT_EQ(&command_forms(s), &kNewerFamilyForms);
    s.newer_family = 0;
    EXPECT_EQ(&command_forms(s), &kOlderFamilyForms);
  }
}

TEST(CommandForms, SMeterAnswersOnThePanelsScale) {
  // Units: 0 to 9 are S0 to S9; 13 is S9+20 dB, 15 S9+40 dB.
  struct Case {
    int radio_id;
    const char* question;
    std::vector<std::pair<const char*, int>> answers;
  } cases[] = {
      {19,
       "SM0",
       {{"SM00000;", 0},
        {"SM00003;", 1},
        {"SM00009;", 5},
        {"SM00015;", 9},
        {"SM00020;", 13},
        {"SM00025;", 15},
        {"SM00030;", 15}}},
      {20,
       "SM0",
       {{"SM00003;", 1},
        {"SM00005;", 3},
        {"SM00011;", 9},
        {"SM00014;", 13},
        {"SM00017;", 15},
        {"SM00020;", 15}}},
      {21, "SM0", {{"SM00003;", 1}, {"SM00015;", 9}, {"SM00020;", 13}, {"SM00025;", 15}}},
      {23, "SM0", {{"SM00003;", 1}, {"SM00015;", 9}, {"SM00020;", 13}, {"SM00025;", 15}}},
      {22,
       "SM0",
       {{"SM00004;", 1},
        {"SM00019;", 5},
        {"SM00035;", 9},
        {"SM00047;", 13},
        {"SM00058;", 15},
        {"SM00070;", 15}}},
      {24,
       "SM",
       {{"SM0003;", 1},
        {"SM0019;", 5},
        {"SM0035;", 9},
        {"SM0048;", 13},
        {"SM0059;", 15},
        {"SM0070;", 15}}},
      // Two of three digits, in thirds of an S-unit, 28 to 31 shown as 27.
      {100, "SM", {{"SM003;", 1}, {"SM027;", 9}, {"SM048;", 16}, {"SM084;", 27}, {"SM093;", 27}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio_id);
    const CommandForms* row = model_forms(c.radio_id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(form(row->s_meter_query), c.question);
    for (const auto& [answer, units] : c.answers) {
      const std::string reading =
          std::string(answer).substr(static_cast<std::size_t>(row->s_meter_at - 1),
                                     static_cast<std::size_t>(row->s_meter_width));
      EXPECT_EQ(row->s_meter_units(std::stoi(reading)), units) << answer;
    }
  }
}

// Where the models' forms and ranges part, as the radios' references give them.
TEST(CommandForms, EachModelsOwnFormsAndRanges) {
  struct Case {
    int radio_id;
    const char* receive;
    int keyer_min;
    const char* tone_prefix;
    const char* ctcss_prefix;
    int tone_min, tone_max, ctcss_max;
    const char* nr_level_prefix;
    const char* tuner_off;
    const char* monitor_off;  // "-": ML000
    const char* fm_narrow;
    int ssb_max, cw_widest;
    const char* cw_prefix;
    int power_max, am_power_max;
  } cases[] = {
      {19, "RX", 10, "TN", "CN", 1, 39, 38, "RL", "AC000", "-", "FW0000", 11, 2000, "FW", 100, 25},
      // The TS-480HX's 200 W; a SAT's read-back holds the panel to 100 W.
      {20, "RX", 10, "TN", "CN", 0, 42, 41, "RL", "AC000", "-", "FW0000", 13, 2000, "FW", 200, 50},
      {21, "RX", 4, "TN", "CN", 0, 42, 41, "RL", "AC000", "-", "FW0001", 13, 2500, "FW", 100, 25},
      {22, "RX", 4, "TN0", "CN0", 0, 42, 41, "RL10", "AC000", "MO00", "FW01", 13, 2500, "SL0", 200,
       50},
      {23, "RX", 4, "TN", "CN", 0, 42, 41, "RL", "AC000", "-", "FW0001", 13, 2500, "FW", 100, 25},
      // Tones to 50, the 1750 Hz burst; the high cut from 600 Hz to 5 kHz in 28 steps.
      {24, "RX", 4, "TN", "CN", 0, 50, 49, "RL1", "AC100", "-", "FW01", 27, 2500, "SL0", 100, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio_id);
    const CommandForms* f = model_forms(c.radio_id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(form(f->receive), c.receive);
    EXPECT_EQ(f->keyer_speed_min, c.keyer_min);
    EXPECT_EQ(f->keyer_speed_max, 60);
    EXPECT_EQ(form(f->tone_prefix), c.tone_prefix);
    EXPECT_EQ(form(f->ctcss_prefix), c.ctcss_prefix);
    EXPECT_EQ(f->tone_min, c.tone_min);
    EXPECT_EQ(f->tone_max, c.tone_max);
    EXPECT_EQ(f->ctcss_max, c.ctcss_max);
    EXPECT_EQ(form(f->nr_level_prefix), c.nr_level_prefix);
    EXPECT_EQ(form(f->tuner_off), c.tuner_off);
    EXPECT_EQ(form(f->monitor_switch_off), c.monitor_off);
    EXPECT_EQ(form(f->fm_narrow_width), c.fm_narrow);
    EXPECT_EQ(f->ssb_filter_min, 0);
    EXPECT_EQ(f->ssb_filter_max, c.ssb_max);
    EXPECT_EQ(f->ssb_filter_hz.size(), static_cast<std::size_t>(c.ssb_max + 1));
    ASSERT_FALSE(f->cw_widths.empty());
    EXPECT_EQ(f->cw_widths.front(), 50);
    EXPECT_EQ(f->cw_widths.back(), c.cw_widest);
    EXPECT_EQ(form(f->cw_width_prefix), c.cw_prefix);
    EXPECT_EQ(f->power_max, c.power_max);
    EXPECT_EQ(f->am_power_max, c.am_power_max);
  }
}

TEST(SwrScale, ALineBetweenPointsRoundedAndTheEndsHeld) {
  constexpr SwrPoint scale[] = {{0, 10}, {6, 15}, {12, 20}, {18, 30}, {30, 100}};
  struct Case {
    int reading, tenths;
  } cases[] = {{-2, 10}, {0, 10}, {3, 13}, {6, 15}, {9, 18}, {15, 25}, {30, 100}, {45, 100}};
  for (const Case& c : cases) EXPECT_EQ(swr_tenths(c.reading, scale), c.tenths) << c.reading;
  EXPECT_EQ(swr_tenths(5, {}), 0);
}

TEST(SMeterScale, TakesTheLowerUnitBetweenPointsAndHoldsAtTheEnds) {
  constexpr SMeterPoint scale[] = {{2, 0}, {5, 1}, {17, 9}};
  struct Case {
    int reading, units;
  } cases[] = {{-3, 0}, {2, 0}, {4, 0}, {5, 1}, {6, 1}, {16, 8}, {17, 9}, {40, 9}};
  for (const Case& c : cases) EXPECT_EQ(s_meter_on_scale(c.reading, scale), c.units) << c.reading;
  EXPECT_EQ(s_meter_on_scale(12, {}), 0);
}

// An answer to "ID" is found among other answers, taken out of them, and taken only whole.
TEST(TakeIdentityAnswer, FindsTheModelAndLeavesTheOtherAnswers) {
  const struct {
    const char* reply;
    int radio_id;  // 0: none taken
    const char* rest;
  } cases[] = {
      {"ID024;", 24, ""},
      {"ID019;FA00007100000;", 19, "FA00007100000;"},
      {"FA00007100000;ID022;SM0005;", 22, "FA00007100000;SM0005;"},
      {"ID100;", 100, ""},
      {"?;", 0, "?;"},
      {"ID02;", 0, "ID02;"},
      {"IDX24;", 0, "IDX24;"},
  };
  for (const auto& c : cases) {
    RadioState s;
    s.radio_id = 23;
    std::string reply = c.reply;
    EXPECT_EQ(take_identity_answer(s, reply), c.radio_id != 0) << c.reply;
    EXPECT_EQ(reply, c.rest) << c.reply;
    EXPECT_EQ(s.radio_id, c.radio_id != 0 ? c.radio_id : 23) << c.reply;
    EXPECT_EQ(s.radio_identified, c.radio_id != 0 ? 1 : 0) << c.reply;
    EXPECT_EQ(s.newer_family, is_newer_family_id(c.radio_id) ? 1 : 0) << c.reply;
  }
}

// A Hamlib radio's row: what its capabilities answer lacks is absent, so its keys say "na";
// the power range is the radio's; an answer that cannot be read leaves the link's own row.
TEST(LibraryForms, CapabilitiesTakeWhatTheRadioLacksOutOfTheRow) {
  LibraryCapabilities c;
  c.power_min_watts = 2;
  c.power_max_watts = 10;
  c.has[static_cast<int>(LibraryFunction::notch)] = true;
  c.name = "Maker Model";
  const std::string body = capabilities_answer(c).substr(2, capabilities_answer(c).size() - 3);
  RadioState s;
  s.radio_id = kLibraryRadioId;
  s.library_capabilities = body;
  const CommandForms& f = command_forms(s);
  EXPECT_STREQ(f.notch_on, "NT10");
  EXPECT_EQ(f.preamp_on, nullptr);
  EXPECT_EQ(f.attenuator_on, nullptr);
  EXPECT_EQ(f.vox_on, nullptr);
  EXPECT_EQ(f.break_in_on, nullptr);
  EXPECT_EQ(f.keyer_speed_prefix, nullptr);
  EXPECT_EQ(f.tuner_in_line, nullptr);
  EXPECT_EQ(f.squelch_prefix, nullptr);
  EXPECT_EQ(f.power_min, 2);
  EXPECT_EQ(f.power_max, 10);
  EXPECT_STREQ(f.capabilities_query, "HC");

  for (const char* unreadable : {"", "0021001", "01000200000000000000000000X"}) {
    s.library_capabilities = unreadable;
    EXPECT_STREQ(command_forms(s).preamp_on, "PA1") << unreadable;
  }
}

// The link's S-meter answer is dB above S0: S9 at 54, the panel's S9 plus steps above it.
TEST(LibraryForms, SMeterScaleIsSixDbAnSUnit) {
  const CommandForms& f = *model_forms(kLibraryRadioId);
  const struct {
    int reading, units;
  } cases[] = {{0, 0}, {6, 1}, {53, 8}, {54, 9}, {64, 11}, {74, 13}, {84, 14}, {94, 15}, {114, 15}};
  for (const auto& c : cases) EXPECT_EQ(f.s_meter_units(c.reading), c.units) << c.reading;
}

}  // namespace
}  // namespace veltra
