// The band row (ChannelRecord, 30 characters) and the memory channel (MemoryChannel, 32
// characters): how they are built from the panel's state and how their fields are read.
#pragma once
#include <span>
#include <string>

#include "core/command_forms.h"

namespace veltra {

// Band row:       split, mode, "A", 11 digits VFO A, "B", 11 digits VFO B, tone (3), preamp.
// Memory channel: split, mode, band number (2), then the band row from its "A" onwards.
constexpr const char* kEmptyChannel = "9";

// Built from the panel's state. A mode the files cannot store (FSK, PSK) keeps the record's
// own mode digit.
// Split and mode digits from the state, the rest of the row unchanged.
std::string row_with_split_and_mode(const std::string& row, Split split, Mode mode);
// A new frequency pair and tone; the row keeps only its preamplifier character.
std::string row_with_frequencies(const std::string& row, Split split, Mode mode,
                                 const std::string& vfo_a_digits, const std::string& vfo_b_digits,
                                 const std::string& tone_text);
std::string row_with_preamp(const std::string& row, int preamp_on);
// The setting of band row `row` (band number `band`, 99 outside every row) as a channel.
std::string channel_from_row(const std::string& row, Split split, Mode mode, int band);
// "04" for row 4, "10" for row 10, "99" outside every row.
std::string band_number_text(int band);
// The band row a recalled channel writes back (into row channel_band(channel)).
std::string row_from_channel(const std::string& channel);

// Well-formed records, the only ones that may reach the radio: the right length, digits where
// digits belong, the "A" and "B" markers, split, mode, tone and preamplifier values the
// readers know, and two frequencies some supported radio tunes.
bool is_band_row(const std::string& row);
// An empty slot (anything beginning with "9") or a well-formed 32-character channel.
bool is_channel(const std::string& channel);
// A record well-formed but for a frequency no supported radio tunes (0 Hz, 99,999,999,999 Hz).
bool is_untunable_record(const std::string& record);

// The VFO frequencies of a band row (30 characters) or a channel (32) in Hz; -1 where the
// field is not 11 digits.
long long record_vfo_a_hz(const std::string& record);
long long record_vfo_b_hz(const std::string& record);
// True when the ranges hold VFO A, and VFO B too where the record is split.
bool record_tunable(const std::string& record, std::span<const TuningRange> ranges);

// Field reads by position. A field beyond the end of a short record reads as "" (value 0).
bool channel_is_empty(const std::string& channel);
Split record_split(const std::string& record);  // the digit as read: not off is split on
Mode record_mode(const std::string& record);
int record_preamp(const std::string& record);  // the last character
int channel_band(const std::string& channel);
std::string row_vfo_a_field(const std::string& row);  // "A" + 11 digits, a CAT parameter
std::string row_vfo_b_field(const std::string& row);  // "B" + 11 digits
std::string row_vfo_a_digits(const std::string& row);
std::string row_vfo_b_digits(const std::string& row);
std::string row_tone(const std::string& row);
std::string channel_vfo_a_digits(const std::string& channel);
std::string channel_vfo_b_digits(const std::string& channel);
std::string channel_tone(const std::string& channel);

}  // namespace veltra
