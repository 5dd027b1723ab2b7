// The keys that put the radio on the air and report how it does there: Space (transmit), T
// (tune), F12 (tuner), S (meter), F11 (microphone gain with the ALC metering), K (keyer speed
// in CW). Taking the transmitter down when the panel ends or loses the radio is in
// controls/transmit_state.h.
#pragma once
#include "controls/transmit_state.h"
#include "core/panel.h"

namespace veltra {

// Space: transmit on, or back to receive with the SWR announcement restored.
void toggle_transmit(Panel& p);
// S: the SWR while transmitting or tuning, else the S-meter.
void speak_meter(Panel& p);
// T: starts the tune routine of tuner_option, or ends it.
void toggle_tune(Panel& p);
// F12: the antenna tuner in line or out.
void toggle_tuner(Panel& p);

// F11: reads the microphone gain and the ALC, then the poll follows the ALC peak.
void start_mic_gain_metering(Panel& p);
// Any key but Up and Down while the ALC metering runs: the gain is spoken and the metering ends.
void end_alc_metering(Panel& p);

// K: switches to CW and reads the keyer speed (EntryState::keyer_speed), or goes back; "na" on the
// reduced radio.
void toggle_keyer_speed(Panel& p);
// Any key but K, Up and Down in EntryState::keyer_speed: the mode used before K comes back.
void leave_keyer_state(Panel& p);

}  // namespace veltra
