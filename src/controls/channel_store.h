// The 100 memory channels: a channel save or recall stores or restores the whole setting of a
// band.
#pragma once
#include "core/panel.h"

namespace veltra {

// Channel entry_bank * 10 + d := the setting of the current band; "invalid" outside every row.
void save_channel(Panel& p, int d);
// Restores channel entry_bank * 10 + d, announcing what it did; "invalid" for an empty slot, a
// record that names no band row, or a frequency the radio does not tune.
void recall_channel(Panel& p, int d);

}  // namespace veltra
