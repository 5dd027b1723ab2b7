// The band table and channels in "savmem.dat" and the readable list "memory.txt".
#pragma once
#include "core/panel.h"

namespace veltra {

void load_memory_file(Panel& p);
// True when "savmem.dat" now holds the tables; false when the save did not reach the disk (the
// reason goes to the report, the tables stay in memory).
bool save_memory_file(Panel& p);
void export_memory_list(Panel& p);

}  // namespace veltra
