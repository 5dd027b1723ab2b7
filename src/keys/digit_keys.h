// The digit keys: every digit goes to the entry in progress (bank, menu number or value, channel
// save or recall, frequency, band number, tone).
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

}  // namespace veltra
