#include "controls/adjustments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct FilterCase {
  int radio_id, mode, value;
  std::vector<std::string> sent;
  int kept;  // filter_value afterwards
  const char* said;
};

TEST(SetFilter, HoldsTheValueInsideTheModesLimitsAndSendsIt) {
  const FilterCase cases[] = {
      {23, 1, 7, {"SH07"}, 7, ""},
      {23, 2, 13, {"SH12"}, 12, "max"},
      {23, 2, 12, {"SH12"}, 12, "max"},
      {23, 1, -1, {"SH00"}, 0, "min"},
      {24, 2, 25, {"SH024"}, 24, "max"},
      {22, 1, 3, {"SH004"}, 4, "min"},
      {24, 2, 18, {"SH018"}, 18, ""},
      {23, 3, 600, {"FW0600"}, 600, ""},
      {23, 3, 700, {"FW1000"}, 1000, ""},
      {23, 3, 900, {"FW0600"}, 600, ""},
      {23, 3, 2600, {"FW2500"}, 2500, "max"},
      {23, 3, 2400, {"FW2000"}, 2000, ""},
      {23, 3, 1900, {"FW1500"}, 1500, ""},
      {23, 3, 1400, {"FW1000"}, 1000, ""},
      {23, 3, 1100, {"FW1500"}, 1500, ""},
      {23, 3, 1600, {"FW2000"}, 2000, ""},
      {24, 3, 2100, {"FW2500"}, 2500, "max"},
      {23, 3, 150, {"FW0200"}, 200, ""},
      {23, 3, 100, {"FW0100"}, 100, ""},
      {23, 3, 0, {"FW0050"}, 50, "min"},
      {23, 4, 2, {"SH02"}, 2, ""},
      {23, 5, 8, {"SH08", "FW0001"}, 8, ""},
      {24, 5, 8, {"SH008", "FW01"}, 8, ""},
      {23, 7, 8, {"SH08", "FW0000"}, 8, ""},
      {22, 7, 18, {"SH018", "FW00"}, 18, ""},
      {100, 2, 7, {}, 7, ""},
      {23, 6, 7, {}, 7, ""},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " mode " + std::to_string(c.mode) + " value " +
                 std::to_string(c.value));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = c.mode;
    f.s.filter_value = c.value;
    f.s.cat_command = "PC050;";
    set_filter(f.p);
    EXPECT_THAT(f.sent(), ElementsAreArray(c.sent));
    EXPECT_EQ(f.s.filter_value, c.kept);
    EXPECT_EQ(f.said(), c.said);
  }
}

TEST(SetFilter, RemembersTheSsbAndCwValuesSeparately) {
  RadioFixture f;
  f.ready();
  f.s.mode = 2;
  f.s.filter_value = 15;
  set_filter(f.p);
  f.s.mode = 3;
  f.s.filter_value = 700;
  set_filter(f.p);
  f.s.mode = 4;
  f.s.filter_value = 2;
  set_filter(f.p);
  EXPECT_EQ(f.s.ssb_filter, 12);
  EXPECT_EQ(f.s.cw_filter, 1000);
}

TEST(SetPower, SendsThreeDigitsAndSpeaksUnlessRestoring) {
  RadioFixture f;
  f.ready();
  f.s.power_watts = 5;
  set_power(f.p);
  f.s.power_watts = 50;
  set_power(f.p);
  EXPECT_THAT(f.sent(), ElementsAre("PC005", "PC050"));
  EXPECT_EQ(f.said(), "5 watts 5 0 watts");

  f.forget();
  f.s.power_restore = 1;
  f.s.power_watts = 100;
  set_power(f.p);
  EXPECT_THAT(f.sent(), ElementsAre("PC100"));
  EXPECT_THAT(f.said(), IsEmpty());
}

}  // namespace
}  // namespace veltra
