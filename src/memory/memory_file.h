// The band table and channels in "savmem.dat" and the readable list "memory.txt".
#pragma once
#include "core/panel.h"

namespace veltra {

void load_memory_file(Panel& p);
void save_memory_file(Panel& p);
void export_memory_list(Panel& p);

}  // namespace veltra
