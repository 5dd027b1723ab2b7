// The digit keys and the 100 memory channels: every digit goes to the entry in progress (bank,
// menu number or value, channel save or recall, frequency, band number, tone), and a channel
// save or recall stores or restores the whole setting of a band.
#pragma once
#include "core/panel.h"

namespace veltra {

// The digit in key_code (48 to 57) for whichever entry is open; nothing when none is.
void handle_digit_key(Panel& p);

// The whole megahertz a typed frequency may have: below 1 MHz no radio of the family tunes
// from a typed entry, above 439 MHz none has a band.
constexpr int kLowestTypedMhz = 1;
constexpr int kHighestTypedMhz = 439;
bool typed_mhz_in_range(int mhz);

// Channel entry_bank * 10 + d := the setting of the current band; "invalid" outside every row.
void save_channel(Panel& p, int d);
// Restores channel entry_bank * 10 + d, announcing what it did; "invalid" for an empty slot or
// a record that names no band row.
void recall_channel(Panel& p, int d);

}  // namespace veltra
