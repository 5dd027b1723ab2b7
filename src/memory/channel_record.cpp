/*
 * Checks, builds and slices the fixed-width text records of band rows and memory channels. A check
 * runs in two stages: the form (length, markers, digit ranges), then whether both frequencies can
 * be tuned. The builders join pieces without checking them, so a piece of the wrong width shifts
 * every later field, and only is_band_row or is_channel would notice. The checks count characters
 * from 0 as string indexes, while the mid() calls count from 1. No state is kept between calls.
 */
#include "memory/channel_record.h"

#include "core/radio_state.h"
#include "core/text.h"

namespace veltra {

namespace {

// A range running past the end of the text gives false, so a short record fails here instead of
// being read out of bounds.
bool all_digits(const std::string& s, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Positions 3 to 30 of a band row, starting at index `at` of the text.
bool is_row_tail(const std::string& s, std::size_t at) {
  // Indexes without a bounds check: the caller must have made sure that 28 characters follow from
  // `at`, which is why both form checks test the length first.
  const auto c = [&](std::size_t i) { return s[at + i]; };
  // A tone is "999" or a "0" with two digits: "012" passes, "123" does not.
  const bool tone_ok =
      s.compare(at + 24, 3, "999") == 0 || (c(24) == '0' && all_digits(s, at + 25, 2));
  return c(0) == 'A' && all_digits(s, at + 1, 11) && c(12) == 'B' && all_digits(s, at + 13, 11) &&
         tone_ok && (c(27) == '0' || c(27) == '1');
}

bool is_split_and_mode(const std::string& s) {
  return s[0] >= '0' && s[0] <= '2' && s[1] >= '1' && s[1] <= '7';
}

// The mode digit a record gets: a mode the files cannot store (FSK, PSK, a number that names
// none) keeps the record's own, so that the record stays whole.
std::string mode_digit(const std::string& record, Mode mode) {
  return is_known(mode) ? digits(number_of(mode)) : mid(record, 2, 1);
}

bool is_band_row_form(const std::string& row) {
  return row.size() == 30 && is_split_and_mode(row) && is_row_tail(row, 2);
}

// The length test must stay first, since the split and mode test reads two characters unchecked.
bool is_channel_form(const std::string& channel) {
  if (channel.size() != 32 || !is_split_and_mode(channel) || !all_digits(channel, 2, 2))
    return false;
  const int band = int_value(channel.substr(2, 2));
  return ((band >= 1 && band <= 14) || band == 99) && is_row_tail(channel, 4);
}

// Both frequencies, whether split or not: VFO B is sent as soon as split goes on.
bool both_tunable(const std::string& record) {
  return tunes(kAnyModelTuning, record_vfo_a_hz(record)) &&
         tunes(kAnyModelTuning, record_vfo_b_hz(record));
}

// The digit check comes first because std::stoll throws on text without a number; 11 digits always
// fit a long long.
long long hz_at(const std::string& s, std::size_t from) {
  return all_digits(s, from, 11) ? std::stoll(s.substr(from, 11)) : -1;
}

// Index of the "A" marker: the band number of a channel stands before it.
std::size_t vfo_a_marker(const std::string& record) {
  return record.size() == 32 ? 4 : 2;
}

}  // namespace

bool is_band_row(const std::string& row) {
  return is_band_row_form(row) && both_tunable(row);
}

bool is_channel(const std::string& channel) {
  return channel_is_empty(channel) || (is_channel_form(channel) && both_tunable(channel));
}

bool is_untunable_record(const std::string& record) {
  return (is_band_row_form(record) || (!channel_is_empty(record) && is_channel_form(record))) &&
         !both_tunable(record);
}

long long record_vfo_a_hz(const std::string& record) {
  return hz_at(record, vfo_a_marker(record) + 1);
}

long long record_vfo_b_hz(const std::string& record) {
  return hz_at(record, vfo_a_marker(record) + 13);
}

// VFO B counts only under split here, whereas is_band_row demands that both frequencies be
// tunable.
bool record_tunable(const std::string& record, std::span<const TuningRange> ranges) {
  return tunes(ranges, record_vfo_a_hz(record)) &&
         (record_split(record) == Split::off || tunes(ranges, record_vfo_b_hz(record)));
}

std::string row_with_split_and_mode(const std::string& row, Split split, Mode mode) {
  return digits(number_of(split)) + mode_digit(row, mode) + right(row, 28);
}

std::string row_with_frequencies(const std::string& row, Split split, Mode mode,
                                 const std::string& vfo_a_digits, const std::string& vfo_b_digits,
                                 const std::string& tone_text) {
  return digits(number_of(split)) + mode_digit(row, mode) + "A" + vfo_a_digits + "B" +
         vfo_b_digits + tone_text + right(row, 1);
}

std::string row_with_preamp(const std::string& row, int preamp_on) {
  return left(row, 29) + (preamp_on != 0 ? "1" : "0");
}

std::string band_number_text(int band) {
  return zero_padded(band, 2);
}

// Any split that is on is stored as "1", while a band row keeps the split's own number. The widths
// add up to 1 + 1 + 2 + 28 = 32.
std::string channel_from_row(const std::string& row, Split split, Mode mode, int band) {
  return std::string(split != Split::off ? "1" : "0") + mode_digit(row, mode) +
         band_number_text(band) + mid(row, 3);
}

// Drops characters 3 and 4, the band number, so 32 characters become 30; the caller needs
// channel_band to know the row.
std::string row_from_channel(const std::string& channel) {
  return left(channel, 2) + mid(channel, 5);
}

// The "9" cannot clash with a stored channel, whose split digit is 0 to 2. An empty string does
// not count as an empty channel.
bool channel_is_empty(const std::string& channel) {
  return left(channel, 1) == kEmptyChannel;
}

Split record_split(const std::string& record) {
  return split_of(int_value(mid(record, 1, 1)));
}
Mode record_mode(const std::string& record) {
  return mode_of(int_value(mid(record, 2, 1)));
}
int record_preamp(const std::string& record) {
  return int_value(right(record, 1));
}
int channel_band(const std::string& channel) {
  return int_value(mid(channel, 3, 2));
}

// The marker is included so that a command letter can go straight before it: toggle_split's "F"
// gives "FA" and the 11 digits.
std::string row_vfo_a_field(const std::string& row) {
  return mid(row, 3, 12);
}
std::string row_vfo_b_field(const std::string& row) {
  return mid(row, 15, 12);
}
std::string row_vfo_a_digits(const std::string& row) {
  return mid(row, 4, 11);
}
std::string row_vfo_b_digits(const std::string& row) {
  return mid(row, 16, 11);
}
std::string row_tone(const std::string& row) {
  return mid(row, 27, 3);
}
// Channel fields sit two places further on than in a row, after the band number: VFO A digits at 6
// instead of 4.
std::string channel_vfo_a_digits(const std::string& channel) {
  return mid(channel, 6, 11);
}
std::string channel_vfo_b_digits(const std::string& channel) {
  return mid(channel, 18, 11);
}
std::string channel_tone(const std::string& channel) {
  return mid(channel, 29, 3);
}

}  // namespace veltra
