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
    const bool newer = radio_id == 22;
    toggle_preamp(f.p);
    EXPECT_EQ(f.s.preamp_on, 1);
    EXPECT_EQ(f.s.band_rows[4], "01A00007100000B000071000009991");
    EXPECT_EQ(f.said(), "preamp on");
    toggle_preamp(f.p);
    EXPECT_EQ(f.s.preamp_on, 0);
    EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
    EXPECT_EQ(f.said(), "preamp off");
    if (newer) {
      EXPECT_THAT(f.sent(), ElementsAre("PA01", "PA00"));
    } else {
      EXPECT_THAT(f.sent(), ElementsAre("PA1", "PA0"));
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
  EXPECT_EQ(f.s.preamp_on, 0);
  EXPECT_THAT(f.sent(), IsEmpty());
  EXPECT_THAT(f.said(), IsEmpty());
  EXPECT_THAT(f.window.calls, IsEmpty());
  EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
}

TEST(TogglePreamp, OutsideEveryRowOnlyTheStateChanges) {
  for (int band : {99, 0, 15}) {
    SCOPED_TRACE(band);
    RadioFixture f;
    f.ready();
    f.s.band = band;
    toggle_preamp(f.p);
    EXPECT_EQ(f.s.preamp_on, 1);
    EXPECT_THAT(f.sent(), ElementsAre("PA1"));
    for (int row = 0; row < 15; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
  }
}

}  // namespace
}  // namespace veltra
