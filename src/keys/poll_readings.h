// The poll's side of the radio's answers: the question of each turn, the answers made up in
// simulation, and the SWR, ALC and S-meter readings taken from an answer.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// The question of the current turn (poll_meter_turn 0 frequency, 1 meter), without ";".
std::string poll_question(const RadioState& s);

// In simulation: the answer to the question sent last (poll_meter_turn has flipped since).
std::string simulated_poll_answer(Panel& p);

// The S-meter reading of an "SM" answer on the panel's scale, through the scale of the radio
// model the panel knows; a value that is no number reads as the bottom of the scale.
int s_meter_of(const RadioState& s, const std::string& reply);

// Each takes its meter field from the answer when present and updates, draws or speaks it.
void take_swr_reading(Panel& p, const std::string& reply);
void take_alc_reading(Panel& p, const std::string& reply);
void take_s_meter_reading(Panel& p, const std::string& reply);

// "S", then the S digit and two blanks, or "9" and the small "+..db" above S9, at (750, 45).
void draw_s_meter(Panel& p);

}  // namespace veltra
