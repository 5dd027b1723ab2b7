// The poll's side of the radio's answers: the SWR, ALC and S-meter readings and the radio's own
// state taken from an answer.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// The radio's mode, split or transmit state from the answer to a state question, taken over
// where it differs from the panel's.
void take_state_answer(Panel& p, const std::string& reply);

// The S-meter reading of an "SM" answer on the panel's scale, through the scale of the radio
// model the panel knows; a value that is no number reads as the bottom of the scale.
int s_meter_of(const RadioState& s, const std::string& reply);

// Each takes its meter field from the answer when present and updates, draws or speaks it.
void take_swr_reading(Panel& p, const std::string& reply);
void take_alc_reading(Panel& p, const std::string& reply);
void take_s_meter_reading(Panel& p, const std::string& reply);

}  // namespace veltra
