#include "speech/readouts.h"

namespace veltra {

void speak_frequency(Panel&) {}

void speak_mode(Panel&) {}

void speak_band(Panel&) {}

void speak_bandwidth(Panel&) {}

void speak_power(Panel&) {}

void speak_s_meter(Panel&) {}

void speak_swr(Panel&) {}

void speak_alc(Panel&) {}

void speak_keyer_speed(Panel&) {}

}  // namespace veltra
