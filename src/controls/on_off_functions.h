// The switched functions: preamplifier, attenuator, noise blanker and reduction, notch, processor,
// break-in and VOX.
#pragma once
#include "core/panel.h"

namespace veltra {

void toggle_preamp(Panel& p);
void toggle_attenuator(Panel& p);
void toggle_noise_blanker(Panel& p);
void toggle_noise_reduction(Panel& p);
void toggle_notch(Panel& p);
void toggle_speech_processor(Panel& p);
void toggle_break_in_vox(Panel& p);

}  // namespace veltra
