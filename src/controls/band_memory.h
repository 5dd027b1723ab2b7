// Band rows follow the radio's frequency; recalling a band puts its setting back on the radio.
#pragma once
#include "core/panel.h"

namespace veltra {

// Sets band from the frequency of last_frequency_reply; false when the row must not be
// written now (the band has just changed, or FM on a band of 15 m or below).
bool find_band(Panel& p);
void update_band_row(Panel& p);
void recall_band(Panel& p);
// Sets band from entry_mhz; outside every row split ends (end_split).
void find_band_of_entry(Panel& p);

// update_band_row for a band key: the row being left keeps the radio's last frequency, but an
// answer from before a band change the radio has not answered yet moves no band.
void store_band_row_left(Panel& p);

// Sends a model's list of split commands in order (see CommandForms::split_on).
void send_split_commands(Panel& p, const char* const (&commands)[2]);
// Split in the model's own commands: transmit on VFO B, or transmit and receive on VFO A again
// (the V key, the band and channel recalls, the first contact).
void enter_split(Panel& p);
void leave_split(Panel& p);
// Out of split with "split", "off" said: leave_split, and split off.
void end_split(Panel& p);

// True when tone_text holds a whole tone ("0nn", or "999" for none), not digits being typed.
bool tone_is_whole(const RadioState& s);
// Puts the tone of tone_text ("0nn") on the radio in the model's forms: the tone number, the
// CTCSS number for the numbers that have one (the 1750 Hz burst is a transmit tone only), then
// the tone switch.
void send_tone(Panel& p);
// send_tone for a tone whose result is spoken: a number the radio does not take, or a tone
// number it refuses, says "invalid", sends nothing more and leaves no tone (false).
bool send_checked_tone(Panel& p);

// True when band names one of the rows 1 to 14 (99, or a damaged value, names none).
bool has_band_row(const RadioState& s);
// True when the radio tunes the frequencies row `band` would send (VFO B only in split).
bool band_row_tunable(const RadioState& s, int band);

}  // namespace veltra
