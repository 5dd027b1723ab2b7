// The frequency readout of the F key and the tuning rule that ends every key no other rule stopped.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// "FA" and the frequency as 11 digits with leading zeros: FA00007100000.
std::string frequency_command(int frequency_hz);

// F: frequency (of the other VFO in the alternate state), mode and CTCSS/DCS tone.
void read_out_frequency(Panel& p);

// In entry_state 0 or 2: steps the frequency (or the FM squelch) by the tuning keys and sends
// the frequency command; every other key there re-sends the current frequency. Other states:
// nothing.
void apply_tuning_rule(Panel& p);

}  // namespace veltra
