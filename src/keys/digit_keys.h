// The digit keys: every digit goes to the entry in progress (bank, menu number or value, channel
// save or recall, frequency, band number, tone).
#pragma once
#include "core/panel.h"

namespace veltra {

// The digit in key_code (48 to 57) for whichever entry is open; nothing when none is.
void handle_digit_key(Panel& p);

}  // namespace veltra
