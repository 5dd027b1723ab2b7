/*
 * Checks how the band rows follow the radio and are put back on it. A frequency reply placed in
 * the state goes to find_band, which moves the band and tells whether its row may be written, or
 * to update_band_row, which moves the band in the same way and then writes the row. In the other
 * direction recall_band turns the current row into radio commands and spoken words, and
 * find_band_of_entry picks a band from typed megahertz. Each test calls ready() before it sets its
 * own state; ready() leaves the band on row 4 in LSB.
 */
#include "controls/band_memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"
#include "memory/channel_record.h"

namespace veltra {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds a VFO A reply: "FA" and the frequency zero-padded to 11 digits, so 7150000 gives
// "FA00007150000". The frequency must be non-negative and have at most 11 digits, because the
// padding length is an unsigned subtraction.
std::string reply_at(long long hz) {
  std::string digits = std::to_string(hz);
  return "FA" + std::string(11 - digits.size(), '0') + digits;
}

// The poll's answer to a question asked just before a band key put row 10 on the radio still
// names row 9; only a later answer from another band (a radio that refused the frequency, or a
// knob turned) moves the band again.
TEST(FindBand, AnAnswerFromBeforeABandChangeMovesNoBand) {
  // One or two ticks after the recall the old answer is still ignored; from the third it counts as
  // the radio's real frequency.
  for (int ticks : {1, 2, 3}) {
    SCOPED_TRACE(ticks);
    RadioFixture f;
    f.ready();
    f.s.band = 9;
    f.s.mode = Mode::cw;
    f.s.last_frequency_reply = reply_at(24890000);
    f.s.band = 10;
    recall_band(f.p);
    // Has to come after recall_band, which sets settle_ticks back to 0.
    f.s.settle_ticks = ticks;
    update_band_row(f.p);
    EXPECT_EQ(f.s.band, ticks < 3 ? 10 : 9);
    // Neither row changes, even at three ticks: the reply that moves the band back to 9 is a band
    // change, and such a reply writes no row.
    EXPECT_EQ(f.s.band_rows[9], kTestRows[9]);
    EXPECT_EQ(f.s.band_rows[10], kTestRows[10]);
  }
}

// The frequency is cut to whole megahertz before the row is chosen: 1999999 Hz counts as 1 and
// gives row 1, while 2000000 Hz counts as 2, which no amateur row holds, and falls to row 14. The
// pairs around each edge guard that cut.
TEST(FindBand, WholeMegahertzSelectTheRow) {
  struct Case {
    long long hz;
    int band;
  } cases[] = {
      {500000, 14},    {1000000, 1},    {1999999, 1},    {2000000, 14},   {3500000, 2},
      {3999999, 2},    {4000000, 14},   {5400000, 3},    {7100000, 4},    {7999999, 4},
      {10100000, 5},   {11000000, 14},  {14350000, 6},   {18100000, 7},   {21450000, 8},
      {24890000, 9},   {28000000, 10},  {29700000, 10},  {30000000, 14},  {50000000, 11},
      {54999999, 11},  {55000000, 14},  {143999999, 14}, {144000000, 12}, {148999999, 12},
      {149000000, 14}, {430000000, 13}, {449999999, 13}, {450000000, 14}, {1296000000, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    RadioFixture f;
    f.ready();
    f.s.last_frequency_reply = reply_at(c.hz);
    find_band(f.p);
    EXPECT_EQ(f.s.band, c.band);
  }
}

// The result of find_band is the permission to write the row. It needs the band to be the same
// before and after the reply, and refuses either FM width on rows below 10, while AM on 15 m
// passes.
TEST(FindBand, RowMayBeWrittenOnlyOnTheSameBandAndNotInFmBelow10Metres) {
  struct Case {
    const char* name;
    int band_before;
    Mode mode;
    long long hz;
    bool may_update;
  } cases[] = {
      {"same band", 4, Mode::lsb, 7150000, true},
      {"band changed", 4, Mode::lsb, 14200000, false},
      {"coming from outside every row", 99, Mode::lsb, 7150000, false},
      {"FM narrow on 15 m", 8, Mode::fm_narrow, 21200000, false},
      {"FM on 160 m", 1, Mode::fm_wide, 1900000, false},
      {"FM narrow on 10 m", 10, Mode::fm_narrow, 29600000, true},
      {"AM on 15 m", 8, Mode::am, 21200000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioFixture f;
    f.ready();
    f.s.band = c.band_before;
    f.s.mode = c.mode;
    f.s.last_frequency_reply = reply_at(c.hz);
    EXPECT_EQ(find_band(f.p), c.may_update);
  }
}

// With no reply to read, find_band must refuse the write and leave the band that ready() set.
TEST(FindBand, WithoutAFrequencyReplyTheBandStays) {
  RadioFixture f;
  f.ready();
  EXPECT_FALSE(find_band(f.p));
  EXPECT_EQ(f.s.band, 4);
}

TEST(UpdateBandRow, TuningToAnotherBandWritesItsRowFromTheSecondReply) {
  RadioFixture f;
  f.ready();
  f.s.last_frequency_reply = reply_at(7150000);
  update_band_row(f.p);
  // A row has a fixed layout: split digit, mode digit, "A" and 11 digits, "B" and 11 digits, three
  // tone characters, preamplifier digit. Here that is 0, 1 (LSB), 7150000, 7100000, "999" for no
  // tone, and 0. Only VFO A took the new reading.
  EXPECT_EQ(f.s.band_rows[4], "01A00007150000B000071000009990");
  f.s.last_frequency_reply = reply_at(14200000);
  update_band_row(f.p);
  EXPECT_EQ(f.s.band, 6);
  // The first reply from 20 m only moves the band. Writing at once would put the mode still held
  // from 40 m into the 20 m row.
  EXPECT_EQ(f.s.band_rows[6], kTestRows[6]);
  f.s.mode = Mode::usb;
  f.s.last_frequency_reply = reply_at(14230000);
  update_band_row(f.p);
  EXPECT_EQ(f.s.band_rows[6], "02A00014230000B000142000009991");
}

TEST(UpdateBandRow, SplitStoresTheReportAsVfoBWithSplitModeAndTone) {
  RadioFixture f;
  f.ready();
  // The band must already be the one the reply names, or the reply would count as a band change
  // and nothing would be written.
  f.s.band = 12;
  f.s.mode = Mode::fm_narrow;
  f.s.split = Split::said;
  f.s.tone_text = "008";
  f.s.last_frequency_reply = "FB00145600000";
  update_band_row(f.p);
  // Read by fields: 2 for split said, 5 for FM narrow, VFO A still at 145000000, VFO B from the
  // "FB" reply, tone "008", preamplifier 0.
  EXPECT_EQ(f.s.band_rows[12], "25A00145000000B001456000000080");
}

// Two separate reasons to write nothing: a relay in progress, even with a good reply on the same
// band, and no reply at all. The second part checks all 15 rows, so a write to a wrong row would
// show too.
TEST(UpdateBandRow, NothingIsWrittenWhileRelayingOrWithoutAReply) {
  RadioFixture f;
  f.ready();
  f.s.relay_active = 1;
  f.s.last_frequency_reply = reply_at(7150000);
  update_band_row(f.p);
  EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);

  RadioFixture g;
  g.ready();
  update_band_row(g.p);
  for (int row = 0; row < 15; ++row) EXPECT_EQ(g.s.band_rows[row], kTestRows[row]);
  EXPECT_EQ(g.s.band, 4);
}

TEST(UpdateBandRow, AReadingNoRadioTunesIsNotKept) {
  // General coverage takes every frequency outside the amateur rows, 0 Hz and noise too.
  for (const char* reply : {"FA00000000000", "FA00000029999", "FA00114200000", "FA99999999999"}) {
    RadioFixture f;
    f.ready();
    // Starting on row 14 matters: these readings all map to row 14, so the band stays the same and
    // only the frequency limits can stop the write.
    f.s.band = 14;
    f.s.last_frequency_reply = reply;
    update_band_row(f.p);
    EXPECT_EQ(f.s.band, 14) << reply;
    EXPECT_EQ(f.s.band_rows[14], kTestRows[14]) << reply;
  }
  RadioFixture f;
  f.ready();
  f.s.band = 14;
  // One hertz above the refused 29999, so the lower limit itself is accepted.
  f.s.last_frequency_reply = "FA00000030000";
  update_band_row(f.p);
  EXPECT_EQ(row_vfo_a_digits(f.s.band_rows[14]), "00000030000");  // the lowest some radio tunes
}

// While the entry is open, the tone text can have any length from none to four characters. Copying
// it would break the three-character tone field and shift the preamplifier digit, so the row keeps
// its "012" and only VFO A changes.
TEST(UpdateBandRow, ATonestillBeingTypedLeavesTheRowsTone) {
  // I opens the entry with "999" (no digit yet), then the digits follow.
  for (const char* typing : {"999", "1", "12", "", "0123"}) {
    SCOPED_TRACE(typing);
    RadioFixture f;
    f.ready();
    f.s.band_rows[4] = "01A00007100000B000071000000120";
    f.s.tone_active = 1;
    f.s.tone_entry_open = 1;
    f.s.tone_text = typing;
    f.s.last_frequency_reply = reply_at(7150000);
    update_band_row(f.p);
    EXPECT_EQ(f.s.band_rows[4], "01A00007150000B000071000000120");
  }
}

// Split is ended before the frequency goes out, and no "FB" is sent because the row is simplex.
// The rest comes from the row's digits: preamplifier 0 gives "PA0" and mode 1 gives "MD1". The
// state ends up matching what was sent.
TEST(RecallBand, SimplexRowEndsSplitAndPutsTheRowOnTheRadio) {
  RadioFixture f;
  f.ready(RadioModel::ts590sg);
  f.s.split = Split::said;
  f.s.mode = Mode::usb;
  f.s.preamp_on = 1;
  recall_band(f.p);
  EXPECT_THAT(f.commands(), ElementsAre("FT0", "FR0", "FA00007100000", "PA0", "MD1", "SH07"));
  EXPECT_EQ(f.said(), "split off preamp off 40 metres");
  EXPECT_EQ(f.s.split, Split::off);
  EXPECT_EQ(f.s.mode, Mode::lsb);
  EXPECT_EQ(f.s.preamp_on, 0);
  EXPECT_EQ(f.window.calls[0], "pen 50 45");
}

// Split ends and starts with each radio's own commands: the TS-990S splits by "transmit on
// the sub receiver", the reduced radio by FT2.
TEST(RecallBand, SplitCommandsOfTheModel) {
  struct Case {
    int radio_id;
    std::vector<std::string> off, on;
  } cases[] = {
      {22, {"TB0"}, {"CB0", "TB1"}},
      {24, {"FT0", "FR0"}, {"FT1"}},
      {100, {"FT0", "FR0"}, {"FT2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio_id);
    RadioFixture f;
    f.ready(c.radio_id);
    f.s.split = Split::said;
    recall_band(f.p);
    std::vector<std::string> sent = f.commands();
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + c.off.size()), c.off);
    // Drops the commands of the first recall, so that the positions below count from the second
    // one.
    f.forget();
    f.s.band = 6;
    f.s.band_rows[6] = "12A00014200000B000142500009991";
    recall_band(f.p);
    sent = f.commands();
    // Must stop the test when too few commands came, since the range below would otherwise run
    // past the end. The two commands skipped there are the VFO A and VFO B frequencies.
    ASSERT_GE(sent.size(), 2 + c.on.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 2, sent.begin() + 2 + c.on.size()), c.on);
  }
}

// The row reads as split 1, mode 5, VFO A 29620000, VFO B 29520000, tone "008" and preamplifier 0.
// Both models get the same steps in the same order, but differ in how tone, mode, filter and
// squelch commands are written.
TEST(RecallBand, SplitFmRowWithToneRestoresBothVfosAndTheTone) {
  for (int radio_id : {23, 24}) {
    SCOPED_TRACE(radio_id);
    RadioFixture f;
    f.ready(radio_id);
    f.s.band = 10;
    f.s.band_rows[10] = "15A00029620000B000295200000080";
    recall_band(f.p);
    const char* tone_on = radio_id == 24 ? "TO1" : "CT1";
    const char* fm = radio_id == 24 ? "OM04" : "MD4";
    const char* width = radio_id == 24 ? "FW01" : "FW0001";
    const char* preamp_off = "PA0";  // the TS-890's preamplifier names no receiver
    const char* high_cut = radio_id == 24 ? "SH0016" : "SH08";  // 2.6 kHz on both
    const char* squelch = radio_id == 24 ? "SQ" : "SQ0";
    // The tone number goes out as both the tone ("TN", which TO1 switches on, read back as the
    // tone is spoken) and the CTCSS tone ("CN", which CT1 switches on).
    EXPECT_THAT(f.commands(),
                ElementsAre("FA00029620000", "FB00029520000", "FT1", "TN08", "TN", "CN08", tone_on,
                            preamp_off, fm, high_cut, width, squelch));
    EXPECT_EQ(f.said(), "split ctcss 0 8 preamp off 10 metres delay delay");
    EXPECT_EQ(f.s.split, Split::unsaid);
    EXPECT_EQ(f.s.tone_active, 1);
    EXPECT_EQ(f.s.tone_text, "008");
    // Recalling only reads the row; it must come out as it went in.
    EXPECT_EQ(f.s.band_rows[10], "15A00029620000B000295200000080");
  }
}

// Both frequencies are checked before the first command, so a split row whose VFO B is out of
// range sends nothing, not even its valid VFO A. The words name the band that was asked for.
TEST(RecallBand, RowTheRadioCannotTuneSendsNothingAndSaysInvalid) {
  struct Case {
    int radio_id;
    int band;
    const char* row;
    const char* said;
  } cases[] = {
      {23, 12, "05A00145000000B001450000009990", "2 metres invalid"},  // an HF radio's 2 m
      {24, 13, "05A00432000000B004320000009990", "70 metres invalid"},
      {19, 1, "01A00000000000B000000000009990", "160 metres invalid"},
      {24, 4, "11A00007100000B001450000009990", "40 metres invalid"},  // split to 2 m
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RadioFixture f;
    f.ready(c.radio_id);
    // After a refusal the band is taken from this frequency, so 14200000 gives row 6 whichever row
    // was asked for.
    f.s.frequency_hz = 14200000;
    f.s.band = c.band;
    f.s.band_rows[c.band] = c.row;
    recall_band(f.p);
    EXPECT_THAT(f.commands(), IsEmpty());
    EXPECT_EQ(f.said(), c.said);
    EXPECT_EQ(f.s.band, 6);  // the radio's, still on 20 m
  }
  // The TS-2000 tunes both.
  RadioFixture f;
  f.ready(19);
  f.s.band = 12;
  f.s.band_rows[12] = "05A00145000000B001450000009990";
  recall_band(f.p);
  EXPECT_THAT(f.commands(), Contains("FA00145000000"));
}

// Split already being on is no reason to skip a step: both frequencies and "FT1" go out again,
// with no split-off commands before them. The 15 ticks set beforehand show that the recall
// restarts the settling count.
TEST(RecallBand, SplitRowWhileSplitIsOnStillTunesVfoAFirst) {
  RadioFixture f;
  f.ready(RadioModel::ts590sg);
  f.s.split = Split::said;
  f.s.settle_ticks = 15;
  f.s.band = 6;
  f.s.band_rows[6] = "12A00014200000B000142500009991";
  recall_band(f.p);
  EXPECT_THAT(f.commands(),
              ElementsAre("FA00014200000", "FB00014250000", "FT1", "PA1", "MD2", "SH07"));
  EXPECT_EQ(f.said(), "split preamp on 20 metres");
  EXPECT_EQ(f.s.split, Split::unsaid);
  EXPECT_EQ(f.s.settle_ticks, 0);
}

// The tone follows the row and its mode together. A stored "012" is ignored in USB, sent in FM
// wide, and a row holding "999" switches off a tone that was on. FM wide and narrow share "MD4"
// and differ in "FW0000" and "FW0001".
TEST(RecallBand, ToneIsSwitchedOnInFmAndOffWhereTheRowHasNone) {
  struct Case {
    int band;
    const char* row;
    int tone_before;
    std::vector<std::string> sent;
    const char* said;
    int tone_active;
    const char* tone_text;
  } cases[] = {
      {6,
       "02A00014200000B000142000000121",
       0,
       {"FA00014200000", "PA1", "MD2", "SH07"},
       "preamp on 20 metres",
       0,
       "999"},  // USB carries no tone
      // FM wide carries the tone as FM narrow does.
      {10,
       "07A00029600000B000296000000121",
       0,
       {"FA00029600000", "TN12", "TN", "CN12", "CT1", "PA1", "MD4", "SH08", "FW0000", "SQ0"},
       "ctcss 1 2 preamp on 10 metres delay delay",
       1,
       "012"},
      // A tone in use that the row does not hold goes off, and is said to.
      {10,
       "05A00029600000B000296000009991",
       1,
       {"FA00029600000", "CT0", "PA1", "MD4", "SH08", "FW0001", "SQ0"},
       "ctcss off preamp on 10 metres delay delay",
       0,
       "999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RadioFixture f;
    f.ready(RadioModel::ts590sg);
    f.s.band = c.band;
    f.s.band_rows[c.band] = c.row;
    f.s.tone_active = c.tone_before;
    // A tone in use needs a number as well as the flag; the recall must then replace this "008"
    // with "999".
    if (c.tone_before == 1) f.s.tone_text = "008";
    recall_band(f.p);
    EXPECT_THAT(f.commands(), ElementsAreArray(c.sent));
    EXPECT_EQ(f.said(), c.said);
    EXPECT_EQ(f.s.tone_active, c.tone_active);
    EXPECT_EQ(f.s.tone_text, c.tone_text);
  }
}

// Only rows 1 to 14 can be recalled: row 0 exists in the array but is refused like 99 and 15. The
// refusal comes before split is touched, so split stays on.
TEST(RecallBand, OutsideEveryRowSaysSoAndSendsNothing) {
  for (int band : {99, 0, 15}) {
    SCOPED_TRACE(band);
    RadioFixture f;
    f.ready();
    f.s.band = band;
    f.s.split = Split::said;
    recall_band(f.p);
    EXPECT_THAT(f.commands(), IsEmpty());
    EXPECT_EQ(f.said(), "band un");
    EXPECT_EQ(f.s.split, Split::said);
    for (int row = 0; row < 15; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
  }
}

// Typed megahertz follow stricter rules than replies: 25 gives 99 instead of row 14, and 440 gives
// 99 although a reply of 449999999 Hz still selects row 13. A number that finds a row keeps split
// as it was; one that finds none ends it.
TEST(FindBandOfEntry, TypedMegahertzSelectARowOr99) {
  struct Case {
    int mhz;
    Split split_before;
    int band;
    Split split_after;
  } cases[] = {
      {1, Split::off, 1, Split::off},       {3, Split::off, 2, Split::off},
      {7, Split::unsaid, 4, Split::unsaid}, {28, Split::off, 10, Split::off},
      {29, Split::off, 10, Split::off},     {54, Split::off, 11, Split::off},
      {148, Split::off, 12, Split::off},    {430, Split::off, 13, Split::off},
      {439, Split::off, 13, Split::off},    {440, Split::off, 99, Split::off},
      {445, Split::off, 99, Split::off},    {25, Split::unsaid, 99, Split::off},
      {25, Split::said, 99, Split::off},    {9, Split::off, 99, Split::off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mhz);
    RadioFixture f;
    f.ready(RadioModel::ts590sg);
    f.s.entry_mhz = c.mhz;
    f.s.split = c.split_before;
    find_band_of_entry(f.p);
    EXPECT_EQ(f.s.band, c.band);
    EXPECT_EQ(f.s.split, c.split_after);
    // Leaving split, announced or not, takes the radio out of it too.
    const bool left_split = c.split_before != Split::off && c.split_after == Split::off;
    const std::vector<std::string> split_off = {"FT0", "FR0"};
    EXPECT_EQ(f.commands(), left_split ? split_off : std::vector<std::string>());
  }
}

TEST(FindBandOfEntry, SplitEndsInTheModelsOwnFormAndIsSaid) {
  RadioFixture f;
  f.ready(22);  // the TS-990S leaves split with "TB0" alone
  f.s.entry_mhz = 25;
  f.s.split = Split::said;
  find_band_of_entry(f.p);
  // Compares the whole list, so an added "FT0" or "FR0" would fail here.
  EXPECT_EQ(f.commands(), std::vector<std::string>{"TB0"});
  EXPECT_EQ(f.said(), "split off");
}

}  // namespace
}  // namespace veltra
