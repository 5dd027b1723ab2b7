#include "finder/config_rewrite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace veltra {

void read_config_lines(FinderContext& f) {
  FinderState& s = f.state;
  s.chosen_file = 0;
  s.chosen_name = "";
  s.config_line_count = 0;
  for (auto& line : s.config_lines) line = "";
  // The last readable file in the order tested wins, so look from the end and read only it.
  std::string content;
  for (int n = static_cast<int>(kConfigFiles.size()); n >= 1; --n) {
    const std::string name = name_in_any_case(f.files, ".", kConfigFiles[n - 1]);
    if (f.files.read_file(name, content)) {
      s.chosen_file = n;
      s.chosen_name = name;
      break;
    }
    if (f.files.name_taken(name))
      f.files.report(name + " cannot be read (" + f.files.last_error() + ")");
  }
  if (s.chosen_file == 0) return;
  const std::vector<std::string> lines = split_lines(content);
  s.config_line_count = std::min(kKeptLines, static_cast<int>(lines.size()));
  for (int i = 1; i <= s.config_line_count; ++i) s.config_lines[i] = lines[i - 1];
}

bool write_config_lines(FinderContext& f) {
  const FinderState& s = f.state;
  if (s.chosen_file == 0) {
    f.files.report("no veltra.cfg here: the port and speed found are not written anywhere");
    return false;
  }
  std::string content = "com=" + digits(s.found_port) + "\r\n";
  content += "speed=" + digits(s.found_speed) + "\r\n";
  // Every line keeps its place, an empty one too: the panel reads the settings by position.
  for (int i = 3; i <= s.config_line_count; ++i) content += s.config_lines[i] + "\r\n";
  // Written back under the name it was found by: on a case-sensitive file system another
  // spelling would be a second file that the panel never reads.
  const std::string& name = s.chosen_name;
  remove_stale_temporaries(f.files, name);
  if (f.files.write_file(name, content)) return true;
  f.files.report(name + " not rewritten (" + f.files.last_error() + "); it is left as it was");
  return false;
}

}  // namespace veltra
