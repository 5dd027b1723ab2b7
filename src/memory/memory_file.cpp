#include "memory/memory_file.h"

namespace veltra {

void load_memory_file(Panel&) {}

void save_memory_file(Panel&) {}

void export_memory_list(Panel&) {}

}  // namespace veltra
