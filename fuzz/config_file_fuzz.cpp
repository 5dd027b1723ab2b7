// "veltra.cfg" as the panel reads it and as sondrik rewrites it: settings within their
// ranges, reports that are plain one-line text, and every kept line in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "finder/config_rewrite.h"
#include "finder_rig.h"
#include "fuzz_check.h"
#include "memory/memory_fixture.h"

using namespace veltra;

namespace {

// An empty line passes. The range from blank to "~" also shuts out tabs and line ends, so a report
// cannot spill onto a second line.
bool is_plain_line(const std::string& line) {
  for (unsigned char c : line)
    if (c < ' ' || c > '~') return false;
  return true;
}

void check_panel_reading(const std::string& content) {
  MemoryFixture<> f;
  f.files.files["veltra.cfg"] = content;
  FUZZ_CHECK(read_config_file(f.p));
  const RadioState& s = f.s;
  FUZZ_CHECK(s.com_port >= 0 && s.com_port <= 99);
  FUZZ_CHECK(s.baud_rate >= 300 && s.baud_rate <= 230400);
  // The reader takes at most three digits for the power, hence 999; a line it cannot use leaves
  // 100.
  FUZZ_CHECK(s.power_watts >= 0 && s.power_watts <= 999);
  for (int v : {s.swr_announce, number_of(s.tuner_option), s.power_control, s.log_traffic})
    FUZZ_CHECK(v >= 0 && v <= 9);
  FUZZ_CHECK(s.relay_port >= 0 && s.relay_port <= 99);
  // A relay line naming the radio's own port is turned into 0, so the two can be equal only when
  // both are 0.
  FUZZ_CHECK(s.relay_port == 0 || s.relay_port != s.com_port);
  FUZZ_CHECK(s.band_option.size() <= 1);
  for (const std::string& line : f.files.reports) FUZZ_CHECK(is_plain_line(line));
}

void check_rewrite(const std::string& content) {
  FinderRig rig;
  FinderContext& f = rig.f;
  FakeFiles& files = rig.files;
  files.files["VELTRA.cfg"] = content;
  f.state.found_port = 12;
  f.state.found_speed = 38400;
  read_config_lines(f);
  FUZZ_CHECK(f.state.chosen_name == "VELTRA.cfg");
  FUZZ_CHECK(write_config_lines(f));
  const std::vector<std::string> before = split_lines(content);
  const std::vector<std::string> after = split_lines(files.files["VELTRA.cfg"]);
  // The port and speed lines are written even when the file was empty, and at most 19 lines are
  // kept: no content gives 2 lines, 30 lines give 19.
  FUZZ_CHECK(after.size() == std::max<std::size_t>(2, std::min<std::size_t>(19, before.size())));
  FUZZ_CHECK(after[0] == "com=12" && after[1] == "speed=38400");
  // A line too long for a Text comes back cut, so the original is cut the same way before
  // comparing.
  for (std::size_t i = 2; i < after.size(); ++i) FUZZ_CHECK(after[i] == Text(before[i]).str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  check_panel_reading(content);
  check_rewrite(content);
  return 0;
}
