#include "finder/config_rewrite.h"

#include <string>
#include <vector>

namespace veltra {

void read_config_lines(FinderContext& f) {
  FinderState& s = f.state;
  s.chosen_file = 0;
  for (auto& line : s.config_lines) line = "";
  // The last readable file in the order tested wins, so look from the end and read only it.
  std::string content;
  for (int n = static_cast<int>(kConfigFiles.size()); n >= 1; --n) {
    if (f.files.read_file(kConfigFiles[n - 1], content)) {
      s.chosen_file = n;
      break;
    }
  }
  if (s.chosen_file == 0) return;
  const std::vector<std::string> lines = split_lines(content);
  for (int i = 1; i <= kKeptLines && i <= static_cast<int>(lines.size()); ++i)
    s.config_lines[i] = lines[i - 1];
}

void write_config_lines(FinderContext& f) {
  const FinderState& s = f.state;
  if (s.chosen_file == 0) return;
  std::string content = "com=" + digits(s.found_port) + "\r\n";
  content += "speed=" + digits(s.found_speed) + "\r\n";
  for (int i = 3; i <= kKeptLines; ++i)
    if (!s.config_lines[i].empty()) content += s.config_lines[i] + "\r\n";
  // Written back under the name it was read by: on a case-sensitive file system another
  // spelling would be a second file that the panel never reads. A failed write is not
  // reported; the old file is then still there.
  f.files.write_file(kConfigFiles[s.chosen_file - 1], content);
}

}  // namespace veltra
