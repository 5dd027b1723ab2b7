// The rewrite of the front panel's configuration file: the port and speed found become its
// first two lines, its other lines up to line 19 are kept where they were.
#pragma once
#include <array>

#include "finder/finder_context.h"

namespace veltra {

// The files of the panel and its two sibling programs, in the order tested; when several are
// present the last of them is the one rewritten. chosen_file n names kConfigFiles[n - 1].
// Names are matched without regard to letter case.
constexpr std::array<const char*, 3> kConfigFiles{"quenda.cfg", "zarbel.cfg", "veltra.cfg"};
constexpr int kKeptLines = 19;

// Sets chosen_file (0 when none can be read), chosen_name and config_lines from that file.
void read_config_lines(FinderContext& f);

// Replaces the chosen file, under the name it was found by, with "com=" port, "speed=" speed
// and its lines 3 to 19, empty ones included (the lines are read by position), each ended by
// CR LF. The replacement is atomic: if it fails the old file stays. A file with more lines, or
// longer ones than a line holds, is first copied aside whole ("veltra.cfg.bad", ".bad.1", ...)
// and the lost lines are named; without that copy it is not rewritten. True when the file was
// written; otherwise the reason has been reported.
bool write_config_lines(FinderContext& f);

}  // namespace veltra
