#include "app/config_file.h"

#include <vector>

namespace veltra {

namespace {

// Lines 1 and 8 hold a one- or two-digit number at their end; the two-digit form is recognised
// by the line's length.
int trailing_number(const std::string& line, std::size_t two_digit_length) {
  return int_value(right(line, line.size() == two_digit_length ? 2 : 1));
}

}  // namespace

bool read_config_file(Panel& p) {
  std::string content;
  if (!p.os.files.read_file("veltra.cfg", content)) return false;
  std::vector<std::string> lines = split_lines(content);
  lines.resize(9);
  for (auto& line : lines) line = Text(line);  // a line longer than a text field is cut

  RadioState& s = p.state;
  s.com_port = trailing_number(lines[0], 6);
  s.baud_rate = int_value(mid(lines[1], 7));
  s.power_watts = 100;
  const std::size_t power_length = lines[2].size();
  if (power_length >= 7 && power_length <= 9)
    s.power_watts = int_value(right(lines[2], static_cast<int>(power_length) - 6));
  s.swr_announce = int_value(mid(lines[3], 5, 1));
  s.tuner_option = int_value(mid(lines[4], 5, 1));
  s.band_option = mid(lines[5], 9, 1);
  s.power_control = int_value(mid(lines[6], 8, 1));
  s.relay_port = trailing_number(lines[7], 9);
  s.log_traffic = int_value(mid(lines[8], 7, 1));
  return true;
}

}  // namespace veltra
