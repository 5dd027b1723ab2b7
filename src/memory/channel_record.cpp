#include "memory/channel_record.h"

#include "core/text.h"

namespace veltra {

std::string row_with_split_and_mode(const std::string& row, int split, int mode) {
  return digits(split) + digits(mode) + right(row, 28);
}

std::string row_with_frequencies(const std::string& row, int split, int mode,
                                 const std::string& vfo_a_digits, const std::string& vfo_b_digits,
                                 const std::string& tone_text) {
  return digits(split) + digits(mode) + "A" + vfo_a_digits + "B" + vfo_b_digits + tone_text +
         right(row, 1);
}

std::string row_with_preamp(const std::string& row, int preamp_on) {
  return left(row, 29) + (preamp_on != 0 ? "1" : "0");
}

std::string band_number_text(int band) {
  return zero_padded(band, 2);
}

std::string channel_from_row(const std::string& row, int split, int mode, int band) {
  return std::string(split != 0 ? "1" : "0") + digits(mode) + band_number_text(band) + mid(row, 3);
}

std::string row_from_channel(const std::string& channel) {
  return left(channel, 2) + mid(channel, 5);
}

bool channel_is_empty(const std::string& channel) {
  return left(channel, 1) == kEmptyChannel;
}

int record_split(const std::string& record) {
  return int_value(mid(record, 1, 1));
}
int record_mode(const std::string& record) {
  return int_value(mid(record, 2, 1));
}
int record_preamp(const std::string& record) {
  return int_value(right(record, 1));
}
int channel_band(const std::string& channel) {
  return int_value(mid(channel, 3, 2));
}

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
