// The poll's side of the radio's answers: the question of each turn, the answers made up in
// simulation, the SWR, ALC and S-meter readings and the radio's own state taken from an
// answer.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// The question of the current turn (poll_meter_turn 0 frequency, 1 meter), without ";".
std::string poll_question(const RadioState& s);

// After the question went out: what it was asked after, and the next turn of the round of
// state questions when it took a meter turn.
void note_question_asked(RadioState& s, const std::string& question);

// The radio's mode, split or transmit state from the answer to a state question, taken over
// where it differs from the panel's.
void take_state_answer(Panel& p, const std::string& reply);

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
