/*
 * Types digits into a PanelRig and checks that the entry state decides their effect: ignored with
 * no entry open, while in band select 0 picks band 10 and its stored 28.5 MHz.
 */
#include "keys/digit_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "keys/panel_rig.h"

namespace veltra {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(DigitKey, DoesNothingWithNoEntryOpen) {
  PanelRig r;
  r.type("5");
  EXPECT_THAT(r.words(), IsEmpty());
  EXPECT_THAT(r.commands(), IsEmpty());
}

TEST(DigitKey, BandNumberRecallsTheRow) {
  PanelRig r;
  r.s.entry_state = EntryState::band_select;
  r.type("0");
  EXPECT_EQ(r.s.band, 10);
  EXPECT_THAT(r.written(), HasSubstr("FA00028500000;"));
  EXPECT_EQ(r.s.entry_state, EntryState::none);
}

}  // namespace
}  // namespace veltra
