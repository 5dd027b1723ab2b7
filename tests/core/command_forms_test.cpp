#include "core/command_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// What a family's radios share: the mode, tone, filter, menu and meter forms, and receive.
struct FamilyForms {
  std::vector<std::string> modes;  // LSB, USB, CW, AM, FM
  std::string tone_on, tone_off;
  int ssb_filter_start;
  std::string ssb_filter_prefix;
  int menu_number_digits;
  std::string menu_read_tail, menu_value_separator;
  int menu_value_start, menu_number_limit;
  int meter_divisor;
  std::string receive;
  int break_in_is_vox;
};
const FamilyForms kOlder = {.modes = {"MD1", "MD2", "MD3", "MD5", "MD4"},
                            .tone_on = "CT1",
                            .tone_off = "CT0",
                            .ssb_filter_start = 7,
                            .ssb_filter_prefix = "SH",
                            .menu_number_digits = 3,
                            .menu_read_tail = "0000",
                            .menu_value_separator = "0000",
                            .menu_value_start = 10,
                            .menu_number_limit = 199,
                            .meter_divisor = 1,
                            .receive = "RX0",
                            .break_in_is_vox = 1};
const FamilyForms kNewer = {.modes = {"OM01", "OM02", "OM03", "OM05", "OM04"},
                            .tone_on = "TO1",
                            .tone_off = "TO0",
                            .ssb_filter_start = 18,
                            .ssb_filter_prefix = "SH0",
                            .menu_number_digits = 5,
                            .menu_read_tail = "",
                            .menu_value_separator = " ",
                            .menu_value_start = 9,
                            .menu_number_limit = 99999,
                            .meter_divisor = 2,
                            .receive = "RX",
                            .break_in_is_vox = 0};

void expect_family_forms(const CommandForms& f, const FamilyForms& want) {
  EXPECT_EQ(
      (std::vector<std::string>{form(f.lsb), form(f.usb), form(f.cw), form(f.am), form(f.fm)}),
      want.modes);
  EXPECT_EQ(form(f.tone_on), want.tone_on);
  EXPECT_EQ(form(f.tone_off), want.tone_off);
  EXPECT_EQ(f.ssb_filter_start, want.ssb_filter_start);
  EXPECT_EQ(form(f.ssb_filter_prefix), want.ssb_filter_prefix);
  EXPECT_EQ(f.menu_number_digits, want.menu_number_digits);
  EXPECT_EQ(form(f.menu_read_tail), want.menu_read_tail);
  EXPECT_EQ(form(f.menu_value_separator), want.menu_value_separator);
  EXPECT_EQ(f.menu_value_start, want.menu_value_start);
  EXPECT_EQ(f.menu_number_limit, want.menu_number_limit);
  EXPECT_EQ(f.meter_divisor, want.meter_divisor);
  EXPECT_EQ(form(f.receive), want.receive);
  EXPECT_EQ(f.break_in_is_vox, want.break_in_is_vox);
}

TEST(CommandForms, EveryModelHasARowThatKeepsItsFamilysForms) {
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    const CommandForms* row = model_forms(m.radio_id);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(model_name(m.radio_id), m.name);
    EXPECT_EQ(is_newer_family_id(m.radio_id), m.newer);
    if (m.radio_id == 100) {
      // The reduced set keeps its family's modes and receive, and has no tone, filter or menu.
      FamilyForms reduced = kOlder;
      reduced.tone_on = reduced.tone_off = reduced.ssb_filter_prefix = "-";
      reduced.menu_number_digits = 0;
      expect_family_forms(*row, reduced);
    } else {
      expect_family_forms(*row, m.newer ? kNewer : kOlder);
    }

    // The radio's identity chooses the row and the family, and the mode commands follow.
    RadioState s;
    s.newer_family = m.newer ? 0 : 1;  // the other family before the answer
    apply_radio_identity(s, m.radio_id);
    EXPECT_EQ(s.newer_family, m.newer ? 1 : 0);
    EXPECT_EQ(&command_forms(s), row);
    EXPECT_EQ(s.lsb_command.str(), (m.newer ? kNewer : kOlder).modes[0]);
    EXPECT_EQ(s.ssb_filter, (m.newer ? kNewer : kOlder).ssb_filter_start);
  }
  expect_family_forms(kOlderFamilyForms, kOlder);
  expect_family_forms(kNewerFamilyForms, kNewer);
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

}  // namespace
}  // namespace veltra
