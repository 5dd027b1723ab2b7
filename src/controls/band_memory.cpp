#include "controls/band_memory.h"

namespace veltra {

void find_band(Panel&) {}

void update_band_row(Panel&) {}

void recall_band(Panel&) {}

void find_band_of_entry(Panel&) {}

}  // namespace veltra
