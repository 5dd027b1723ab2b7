/*
 * These tests pin down the two text forms in which a frequency setting is stored and the
 * conversions between them. A band row has 30 characters: split digit, mode digit, A with eleven
 * digits, B with eleven digits, three tone characters and a preamp digit. A channel has 32,
 * because a two-digit band number stands after the mode. The functions work on plain strings, so
 * the tests need no panel, only sample rows.
 */
#include "memory/channel_record.h"

#include <gtest/gtest.h>

#include "memory_fixture.h"

namespace veltra {
namespace {

const std::string k40m = "01A00007100000B000071000009990";
// This is the row above with "04" put in after its first two digits, which is the only difference
// between the two forms.
const std::string k40mChannel = "0104A00007100000B000071000009990";

TEST(ChannelRecord, WorkedExamples) {
  EXPECT_EQ(channel_from_row(k40m, Split::off, Mode::lsb, 4), k40mChannel);
  EXPECT_EQ(row_from_channel(k40mChannel), k40m);
  EXPECT_EQ(channel_band(k40mChannel), 4);
  // The field keeps its letter, so an F in front makes it a complete frequency command, short only
  // of the semicolon.
  EXPECT_EQ("F" + row_vfo_a_field(k40m), "FA00007100000");
  EXPECT_EQ("F" + row_vfo_b_field(k40m), "FB00007100000");
}

TEST(ChannelRecord, BandNumberOfAChannel) {
  struct Case {
    int band;
    const char* text;
  } cases[] = {{1, "01"}, {4, "04"}, {9, "09"}, {10, "10"}, {14, "14"}, {99, "99"}};
  for (const auto& c : cases) {
    EXPECT_EQ(band_number_text(c.band), c.text);
    const std::string channel = channel_from_row(k40m, Split::off, Mode::lsb, c.band);
    EXPECT_EQ(channel.substr(2, 2), c.text);
    EXPECT_EQ(channel_band(channel), c.band);
  }
}

TEST(ChannelRecord, SplitAndModeComeFromTheState) {
  // An announced split (said, the digit 2) is written as such into a row and as "1" into a channel.
  const std::string row = row_with_split_and_mode(k40m, Split::said, Mode::cw);
  EXPECT_EQ(row, "23A00007100000B000071000009990");
  // The digit 2 in a row still reads back as split being on.
  EXPECT_NE(record_split(row), Split::off);
  EXPECT_EQ(record_mode(row), Mode::cw);
  EXPECT_EQ(channel_from_row(k40m, Split::said, Mode::usb, 4), "1204A00007100000B000071000009990");
  // FM wide has its own digit, 7, although the radio knows only one FM mode.
  EXPECT_EQ(channel_from_row(k40m, Split::off, Mode::fm_wide, 4).substr(0, 2), "07");
}

// FSK (8), PSK (9) and the unused 6 have no digit in the files: every writer keeps the record's
// own mode, so the record stays one the readers take.
TEST(ChannelRecord, AModeTheFilesCannotStoreKeepsTheRecordsMode) {
  for (Mode mode : {mode_of(6), Mode::fsk, Mode::psk, Mode::none, mode_of(12)}) {
    SCOPED_TRACE(number_of(mode));
    const std::string row = row_with_split_and_mode(k40m, Split::unsaid, mode);
    EXPECT_EQ(row, "11A00007100000B000071000009990");
    EXPECT_TRUE(is_band_row(row));
    const std::string moved =
        row_with_frequencies(k40m, Split::off, mode, "00007050000", "00007050000", "999");
    EXPECT_EQ(record_mode(moved), Mode::lsb);
    EXPECT_TRUE(is_band_row(moved));
    const std::string channel = channel_from_row(k40m, Split::off, mode, 4);
    EXPECT_EQ(channel, "0104A00007100000B000071000009990");
    EXPECT_TRUE(is_channel(channel));
  }
}

TEST(ChannelRecord, FrequencyChangeKeepsOnlyThePreamp) {
  const std::string row = "02A00014200000B000142000009991";
  // The last digit, preamp 1, comes from the old row. Split 1, mode 5, both frequencies and tone
  // 012 come from the arguments.
  EXPECT_EQ(row_with_frequencies(row, Split::unsaid, Mode::fm_narrow, "00014250000", "00014300000",
                                 "012"),
            "15A00014250000B000143000000121");
  EXPECT_EQ(row_with_preamp(row, 0), "02A00014200000B000142000009990");
  EXPECT_EQ(row_with_preamp(k40m, 1), "01A00007100000B000071000009991");
}

TEST(ChannelRecord, EmptySlotIsAnyTextBeginningWith9) {
  EXPECT_TRUE(channel_is_empty("9"));
  EXPECT_TRUE(channel_is_empty("9104A00007100000B000071000009990"));
  EXPECT_FALSE(channel_is_empty(k40mChannel));
  EXPECT_FALSE(channel_is_empty(""));
}

// Frequencies and tone sit two places further on in a channel, so each form has its own reader.
// Split and mode open both forms and the preamp digit closes both, so those readers are shared.
TEST(ChannelRecord, FieldReadsOfBothForms) {
  const std::string row = "12A00014250000B000143000000121";
  const std::string channel = "1206A00014250000B000143000000121";
  EXPECT_EQ(record_split(row), Split::unsaid);
  EXPECT_EQ(record_mode(channel), Mode::usb);
  EXPECT_EQ(row_vfo_a_digits(row), "00014250000");
  EXPECT_EQ(channel_vfo_a_digits(channel), "00014250000");
  EXPECT_EQ(row_vfo_b_digits(row), "00014300000");
  EXPECT_EQ(channel_vfo_b_digits(channel), "00014300000");
  EXPECT_EQ(row_tone(row), "012");
  EXPECT_EQ(channel_tone(channel), "012");
  EXPECT_EQ(record_preamp(row), 1);
  EXPECT_EQ(record_preamp(channel), 1);
}

// A cut record must not make a reader run past its end. A missing field reads as zero, none or no
// text, and a field cut in the middle gives the digits that are there, such as "0000".
TEST(ChannelRecord, ShortRecordsReadMissingFieldsAsEmpty) {
  EXPECT_EQ(record_mode("0"), Mode::none);
  EXPECT_EQ(record_split(""), Split::off);
  // Two characters hold only split and mode, so there is no band number and the answer is 0, which
  // is no band row.
  EXPECT_EQ(channel_band("01"), 0);
  EXPECT_EQ(channel_band("0104A"), 4);
  EXPECT_EQ(row_vfo_a_digits("01A0000"), "0000");
  EXPECT_EQ(row_tone("01A00007100000B00007100000"), "");
  EXPECT_EQ(channel_tone("01"), "");
  EXPECT_EQ(record_preamp(""), 0);
  EXPECT_EQ(row_from_channel("01"), "01");
  EXPECT_EQ(row_with_split_and_mode("", Split::off, Mode::usb), "02");
}

// Reading a row and writing it again must change nothing, because rows are rewritten field by
// field in use and any drift would add up.
TEST(ChannelRecord, RoundTripsOverEveryDefaultRow) {
  for (int band = 1; band <= 14; ++band) {
    const std::string row = kTestRows[band];
    // Fields read back and formatted again give the same row.
    EXPECT_EQ(row_with_frequencies(row, record_split(row), record_mode(row), row_vfo_a_digits(row),
                                   row_vfo_b_digits(row), row_tone(row)),
              row);
    EXPECT_EQ(row_with_split_and_mode(row, record_split(row), record_mode(row)), row);
    EXPECT_EQ(row_with_preamp(row, record_preamp(row)), row);
    // A row stored as a channel reads the same fields and gives the row back.
    const std::string channel = channel_from_row(row, record_split(row), record_mode(row), band);
    // 30 characters of the row plus the two of the band number.
    EXPECT_EQ(channel.size(), 32u);
    EXPECT_EQ(channel_band(channel), band);
    EXPECT_EQ(channel_vfo_a_digits(channel), row_vfo_a_digits(row));
    EXPECT_EQ(channel_vfo_b_digits(channel), row_vfo_b_digits(row));
    EXPECT_EQ(channel_tone(channel), row_tone(row));
    EXPECT_EQ(record_preamp(channel), record_preamp(row));
    EXPECT_EQ(row_from_channel(channel), row);
  }
}

}  // namespace
}  // namespace veltra
