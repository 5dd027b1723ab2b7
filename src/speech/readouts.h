// Speaks the panel's picture of the radio: frequency, mode, band, bandwidth, power, meters, keyer
// speed.
#pragma once
#include "core/panel.h"
#include "speech/panel_speech.h"

namespace veltra {

void speak_frequency(Panel& p);
// The same words for 11 frequency digits (MHz in five, then six more), "vfob" first while split
// is on.
void speak_frequency_digits(Panel& p, const std::string& eleven);
void speak_mode(Panel& p);
void speak_band(Panel& p);
void speak_bandwidth(Panel& p);
// The bandwidth alone, without the opening "bw", as a step says it; "bw" in AM and FM.
void speak_bandwidth_value(Panel& p);
void speak_power(Panel& p);
void speak_s_meter(Panel& p);
void speak_swr(Panel& p);
void speak_alc(Panel& p);
void speak_keyer_speed(Panel& p);

}  // namespace veltra
