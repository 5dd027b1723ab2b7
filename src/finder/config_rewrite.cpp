#include "finder/config_rewrite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace veltra {

namespace {

// "line 7", "lines 20 to 25", "lines 7, 9, 20 to 25": the numbers in order, runs of three or
// more joined.
std::string line_list(const std::vector<int>& numbers) {
  std::string list;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    std::size_t last = i;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    list += (list.empty() ? "" : ", ") + digits(numbers[i]);
    if (last > i + 1) {
      list += " to " + digits(numbers[last]);
      i = last;
    }
  }
  return (numbers.size() > 1 ? "lines " : "line ") + list;
}

// The lines the rewrite cannot keep: those after the last one kept, and the part of a kept
// line beyond what a line holds. Lines 1 and 2 are replaced anyway.
std::string lost_lines_of(const std::vector<std::string>& lines) {
  std::vector<int> cut, dropped;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (number > kKeptLines && !lines[i].empty()) dropped.push_back(number);
    if (number <= kKeptLines && lines[i].size() > kTextLimit) cut.push_back(number);
  }
  std::string lost;
  if (!dropped.empty()) lost = line_list(dropped) + " (only " + digits(kKeptLines) + " are kept)";
  if (!cut.empty())
    lost += (lost.empty() ? "" : " and ") + line_list(cut) + " (cut to " +
            digits(static_cast<int>(kTextLimit)) + " characters)";
  return lost;
}

}  // namespace

void read_config_lines(FinderContext& f) {
  FinderState& s = f.state;
  s.chosen_file = 0;
  s.chosen_name = "";
  s.config_line_count = 0;
  s.config_content = "";
  s.lost_lines = "";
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
  s.config_content = content;
  s.lost_lines = lost_lines_of(lines);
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
  if (!s.lost_lines.empty()) {
    // What the rewrite drops is kept first, or the file is not rewritten at all.
    const std::string aside = free_aside_name(f.files, name);
    if (aside.empty() || !f.files.write_copy(aside, s.config_content, name)) {
      f.files.report(
          name + " not rewritten: it would lose " + s.lost_lines + " and no copy can be kept (" +
          (aside.empty() ? "no free name" : f.files.last_error()) + "); it is left as it was");
      return false;
    }
    f.files.report(name + ": the rewrite loses " + s.lost_lines + "; the whole file is kept as " +
                   aside);
  }
  if (f.files.write_file(name, content)) return true;
  f.files.report(name + " not rewritten (" + f.files.last_error() + "); it is left as it was");
  return false;
}

}  // namespace veltra
