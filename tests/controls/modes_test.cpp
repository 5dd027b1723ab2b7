/*
 * Checks what set_mode does with the mode, variant, filters and tone already placed in the state:
 * the commands it sends, the name it draws, and the band row and state it leaves behind. Each test
 * makes a ready fixture for one radio model, sets the state, calls set_mode and reads the scripted
 * radio's log, since the command forms differ by model. Switching to FM also holds a short
 * conversation with the radio, in which the squelch is asked for and read back. Tests that call
 * set_mode repeatedly on one fixture rely on the state and the drawing left by the earlier calls.
 */
#include "controls/modes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(SetMode, SendsTheFamilysFormTheFilterAndDrawsTheName) {
  // The sent list is the whole exchange in order: the mode, then the filter, and in FM also an FW
  // command and the squelch question. Radio 100 gets the mode command alone.
  struct Case {
    int radio_id;
    Mode mode;
    std::vector<std::string> sent;
    const char* name;
  } cases[] = {
      {23, Mode::lsb, {"MD1", "SH07"}, "LSB "},
      {24, Mode::usb, {"OM02", "SH0018"}, "USB "},  // the TS-890's 2.4 kHz
      {23, Mode::cw, {"MD3", "FW0600"}, "CW   "},
      {22, Mode::cw, {"OM03", "SL009"}, "CW   "},  // 600 Hz, the ninth of the TS-990's widths
      {23, Mode::am, {"MD5", "SH02"}, "AM   "},
      {24, Mode::am, {"OM05", "SH0012"}, "AM   "},  // 4 kHz, as SH002 on the TS-990
      {22, Mode::am, {"OM05", "SH002"}, "AM   "},
      {23, Mode::fm_narrow, {"MD4", "SH08", "FW0001", "SQ0"}, "FMN  "},
      // The TS-890's squelch names no receiver: "SQ0" would set it to 0.
      {24, Mode::fm_narrow, {"OM04", "SH0016", "FW01", "SQ"}, "FMN  "},
      {23, Mode::fm_wide, {"MD4", "SH08", "FW0000", "SQ0"}, "FM   "},
      // The TS-2000's FM narrow is FW0000.
      {19, Mode::fm_narrow, {"MD4", "SH08", "FW0000", "SQ0"}, "FMN  "},
      {22, Mode::fm_wide, {"OM04", "SH008", "FW00", "SQ0"}, "FM   "},
      {100, Mode::usb, {"MD2"}, "USB "},
      {100, Mode::fm_narrow, {"MD4"}, "FMN  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " mode " + std::to_string(number_of(c.mode)));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = c.mode;
    set_mode(f.p);
    EXPECT_THAT(f.commands(), ElementsAreArray(c.sent));
    const std::vector<std::string> printed = f.window.printed();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), c.name);
    EXPECT_EQ(f.window.calls.front(), "pen 50 45");
    // Only the second character of the row changes. CW is mode 3, so row 4 goes from 01A... to
    // 03A... while its frequencies and closing digits stay.
    EXPECT_EQ(f.s.band_rows[4],
              "0" + std::to_string(number_of(c.mode)) + std::string(kTestRows[4]).substr(2));
  }
}

// The radio's own forms go out as its mode character, with the plain mode's filter where it
// has one; the band row, which cannot store FSK or PSK, keeps its mode (LSB in row 4), and
// stores the base of a reverse or data form.
TEST(SetMode, TheRadiosOwnFormsGoOutAsTheyAreAndTheRowKeepsWhatItCanStore) {
  // The variant appears twice because set_mode may change it: variant is what the state asks for,
  // variant_after what is left once the radio's own commands have been considered.
  struct Case {
    int radio_id;
    Mode mode;
    int variant;
    std::vector<std::string> sent;
    const char* name;
    char row_mode;
    int variant_after;
  } cases[] = {
      {23, Mode::fsk, ModeVariant::plain, {"MD6"}, "FSK  ", '1', ModeVariant::plain},
      {23, Mode::fsk, ModeVariant::reverse, {"MD9"}, "FSK-R ", '1', ModeVariant::reverse},
      {24, Mode::psk, ModeVariant::plain, {"OM0A"}, "PSK  ", '1', ModeVariant::plain},
      {22, Mode::psk, ModeVariant::reverse, {"OM0B"}, "PSK-R ", '1', ModeVariant::reverse},
      {23, Mode::cw, ModeVariant::reverse, {"MD7", "FW0600"}, "CW-R ", '3', ModeVariant::reverse},
      {24, Mode::usb, ModeVariant::data, {"OM0D", "SH0018"}, "USB-D ", '2', ModeVariant::data},
      // The older family's MD has no data forms, and AM no reverse: the plain mode.
      {23, Mode::usb, ModeVariant::data, {"MD2", "SH07"}, "USB ", '2', ModeVariant::plain},
      {24, Mode::am, ModeVariant::reverse, {"OM05", "SH0012"}, "AM   ", '4', ModeVariant::plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " mode " + std::to_string(number_of(c.mode)) +
                 " variant " + std::to_string(c.variant));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = c.mode;
    f.s.mode_variant = c.variant;
    set_mode(f.p);
    EXPECT_THAT(f.commands(), ElementsAreArray(c.sent));
    const std::vector<std::string> printed = f.window.printed();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), c.name);
    EXPECT_EQ(f.s.band_rows[4][1], c.row_mode);
    // A variant the radio has no command for is reset to plain, so that state, command and drawn
    // name agree: USB data on radio 23 sends MD2, draws USB without -D and ends as plain.
    EXPECT_EQ(f.s.mode_variant, c.variant_after);
  }
}

TEST(SetMode, FilterValueIsTheOneRememberedForTheMode) {
  RadioFixture f;
  f.ready(24);
  // The SSB filter is remembered as an index and the CW filter as a width in hertz. On the TS-890
  // index 9 goes out as SH0009, while 1500 Hz is turned into its place in the width list, SL016.
  f.s.ssb_filter = 9;
  f.s.cw_filter = 1500;
  f.s.mode = Mode::usb;
  set_mode(f.p);
  EXPECT_EQ(f.s.filter_value, 9);
  f.s.mode = Mode::cw;
  set_mode(f.p);
  EXPECT_EQ(f.s.filter_value, 1500);
  f.s.mode = Mode::fm_wide;
  set_mode(f.p);
  // FM has no remembered value in this test: 16 replaces the 1500 left by CW and is what SH0016
  // carries.
  EXPECT_EQ(f.s.filter_value, 16);
  EXPECT_THAT(f.commands(),
              ElementsAre("OM02", "SH0009", "OM03", "SL016", "OM04", "SH0016", "FW00", "SQ"));
}

TEST(SetMode, FmReadsTheSquelchAfterDroppingWhatWasWaiting) {
  // An empty answer means the radio stays silent. The last two members have defaults, so a row
  // names a radio and a question only when they differ from 23 and SQ0.
  struct Case {
    const char* name;
    const char* stale;   // on the line before the call
    const char* answer;  // to the squelch question
    int before, after;
    int radio_id = 23;
    const char* question = "SQ0";
  } cases[] = {
      {"answer", "SQ0099;", "SQ0050;", 60, 50},
      {"the TS-890's answer", "", "SQ050;", 60, 50, 24, "SQ"},
      {"the TS-990's answer", "", "SQ0050;", 60, 50, 22},
      {"answer behind a late reply", "", "FA00007100000;SQ0120;", 60, 120},
      {"no answer keeps it", "", "", 35, 35},
      {"no answer and 0 gives 60", "", "", 0, 60},
      {"an answer of 0 gives 60", "", "SQ0000;", 35, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = Mode::fm_narrow;
    f.s.squelch = c.before;
    // This is on the line before set_mode asks anything. If it were not dropped, the first case
    // would read the old 99 instead of the 50 that answers the question.
    f.serial.feed(RadioFixture::kPort, c.stale);
    if (*c.answer) f.answers[c.question] = c.answer;
    set_mode(f.p);
    // A squelch of 0 is never left standing in these cases: 60 takes its place whether the 0 came
    // from the radio or was already in the state. A silent radio otherwise keeps the old value, as
    // 35 shows.
    EXPECT_EQ(f.s.squelch, c.after);
    EXPECT_EQ(f.said(), "delay delay");
  }
}

TEST(SetMode, AShorterNameLeavesNothingOfALongerOne) {
  RadioFixture f;
  f.ready();
  for (Mode mode : {Mode::cw, Mode::lsb, Mode::am, Mode::fm_wide, Mode::fm_narrow, Mode::usb}) {
    // "FMN  " is wider than "USB "
    f.s.mode = mode;
    set_mode(f.p);
  }
  // Names are padded to different widths, so printing alone would not cover a longer one. Exactly
  // one piece of text may remain, the last name; a leftover from the five earlier modes would show
  // up as another.
  EXPECT_THAT(f.window.ink_in(45, 50, 750), ElementsAre("USB "));
}

TEST(SetMode, RadioHundredStillPausesAndReadsInFm) {
  RadioFixture f;
  f.ready(100);
  f.s.mode = Mode::fm_wide;
  f.s.squelch = 0;
  set_mode(f.p);
  // No squelch question goes to this radio, yet the two pauses remain and the 0 in the state still
  // becomes 60, just as when a radio does not answer.
  EXPECT_THAT(f.commands(), ElementsAre("MD4"));
  EXPECT_EQ(f.said(), "delay delay");
  EXPECT_EQ(f.s.squelch, 60);
}

TEST(SetMode, ToneSurvivesInFmNarrowAndWideOnly) {
  // first_sent shows the order: outside FM the tone is switched off before the mode command goes
  // out, with CT0 or TO0 by family. Radio 100 has no such command, so its mode comes first, but
  // the tone state is cleared all the same.
  struct Case {
    int radio_id;
    Mode mode;
    const char* first_sent;
    int tone_active;
    const char* tone_text;
  } cases[] = {
      {23, Mode::fm_wide, "MD4", 1, "012"},   {24, Mode::fm_wide, "OM04", 1, "012"},
      {23, Mode::fm_narrow, "MD4", 1, "012"}, {23, Mode::usb, "CT0", 0, "999"},
      {24, Mode::cw, "TO0", 0, "999"},        {100, Mode::usb, "MD2", 0, "999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.radio_id) + " mode " + std::to_string(number_of(c.mode)));
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.mode = c.mode;
    f.s.tone_active = 1;
    f.s.tone_text = "012";
    set_mode(f.p);
    ASSERT_FALSE(f.commands().empty());
    EXPECT_EQ(f.commands()[0], c.first_sent);
    EXPECT_EQ(f.s.tone_active, c.tone_active);
    EXPECT_EQ(f.s.tone_text, c.tone_text);
  }
}

TEST(SetMode, BandRowKeepsSplitAndModeUnlessOutsideEveryRowOrRelayed) {
  RadioFixture f;
  f.ready(RadioModel::ts590sg);
  f.s.split = Split::said;
  f.s.mode = Mode::cw;
  set_mode(f.p);
  // The leading 2 stands for the split that has been announced and the 3 for CW; the rest of the
  // row is as it was.
  EXPECT_EQ(f.s.band_rows[4], "23A00007100000B000071000009990");

  // Band 0 counts as outside although a row 0 exists. The radio still gets its mode and filter for
  // these bands; only the write to the row is skipped.
  for (int band : {99, 0, 15, -1}) {
    SCOPED_TRACE(band);
    RadioFixture g;
    g.ready(RadioModel::ts590sg);
    g.s.band = band;
    g.s.mode = Mode::usb;
    set_mode(g.p);
    EXPECT_THAT(g.commands(), ElementsAre("MD2", "SH07"));
    for (int row = 0; row < 15; ++row) EXPECT_EQ(g.s.band_rows[row], kTestRows[row]);
  }

  RadioFixture r;
  r.ready(RadioModel::ts590sg);
  // While the relay is active the panel's mode must not reach the stored row, even though band 4
  // is a valid one.
  r.s.relay_active = 1;
  r.s.mode = Mode::usb;
  set_mode(r.p);
  EXPECT_EQ(r.s.band_rows[4], kTestRows[4]);
}

// A mode digit the files cannot hold would make the row a damaged record: the row keeps its mode.
TEST(SetMode, UnknownModeSendsAndDrawsNothingButRedrawsTheStatusAndKeepsTheRow) {
  RadioFixture f;
  f.ready();
  f.s.mode = mode_of(6);
  f.s.cat_command = "PC050;";  // a stale command must not go out again
  set_mode(f.p);
  EXPECT_TRUE(f.commands().empty());
  EXPECT_EQ(f.window.calls[0], "pen 50 45");
  // The font call of the status redraw follows the pen move directly, so no mode name was printed
  // in between.
  EXPECT_EQ(f.window.calls[1], "font Ariel 20 20");
  EXPECT_EQ(f.status_fields().size(), 9u);
  EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
}

}  // namespace
}  // namespace veltra
