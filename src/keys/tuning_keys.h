// The tuning, mode and VFO keys: the tuning rule that ends every key no other rule stopped, the
// F readout, M and its alternate meaning under X, split (V), zero-in (Z) and band select (B and
// the key after it).
#pragma once
#include "core/panel.h"

namespace veltra {

// F: frequency (of the other VFO in the alternate state), mode and CTCSS/DCS tone.
void read_out_frequency(Panel& p);

// In EntryState::none or bandwidth: steps the frequency (or the FM squelch) by the tuning keys and
// sends the frequency command; every other key there re-sends the current frequency. Other states:
// nothing.
void apply_tuning_rule(Panel& p);

// M: the next mode of the cycle LSB, USB, CW, AM, FM narrow (on rows 10 to 14 and free
// frequencies from 27 MHz), LSB; LSB, USB, CW on radio 100.
void step_mode(Panel& p);

// X: the alternate state on or off ("extcm").
void toggle_alternate_state(Panel& p);

// A key in the alternate state: M swaps FM narrow and FM; any other key re-sends and speaks the
// mode as it is. Ends the state.
void apply_alternate_key(Panel& p);

// V: split on (VFO B starts on the frequency in use) or off (transmit and receive back on VFO A,
// at the band's VFO A frequency). True when the key goes on to the tuning rule.
bool toggle_split(Panel& p);

// Z: CW zero-beat, or the frequency to a whole kilohertz in the other modes.
void zero_in(Panel& p);

// B: band select opens ("band" and the current band), or the bank digit of a channel entry.
void open_band_select(Panel& p);

// In band select: X, T, S, U pick rows 11 to 14 where the radio covers them; true when the key
// was one of them.
bool pick_band_by_letter(Panel& p);

// In band select: "-" picks the 6 m row when the radio covers it; true when it did.
bool pick_band_by_minus(Panel& p);

}  // namespace veltra
