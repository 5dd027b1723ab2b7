#include "controls/on_off_functions.h"

namespace veltra {

void toggle_preamp(Panel&) {}

void toggle_attenuator(Panel&) {}

void toggle_noise_blanker(Panel&) {}

void toggle_noise_reduction(Panel&) {}

void toggle_notch(Panel&) {}

void toggle_speech_processor(Panel&) {}

void toggle_break_in_vox(Panel&) {}

}  // namespace veltra
