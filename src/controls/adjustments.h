// Stepped adjustments: what the Up and Down keys change in each entry state (frequency, band,
// filter, power, gains, levels, keyer speed, microphone gain), the procedures that send each
// value to the radio, and the whole-kilohertz zero-in.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_filter(Panel& p);
// set_filter without the words: the current mode's filter, as the first contact restores it.
void send_filter(Panel& p);
// One step of the bandwidth keys (direction +1 or -1), checked with the radio.
void step_filter(Panel& p, int direction);
void set_power(Panel& p);
void set_rf_gain(Panel& p);
void set_af_gain(Panel& p);
void set_keyer_speed(Panel& p);
void set_mic_gain(Panel& p);
// One step of the setting entry_state selects; between its limits the new value is said.
// False when the state has nothing to step.
bool adjust_up(Panel& p);
bool adjust_down(Panel& p);

// Puts the VFO on a whole kilohertz, towards the sideband, and sends it.
void zero_frequency(Panel& p);

}  // namespace veltra
