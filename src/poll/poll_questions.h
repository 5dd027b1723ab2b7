// The poll's questions: the frequency and a meter in turn, and in some meter turns the radio's
// own mode, split and transmit state, each in the form of the radio model.
#pragma once
#include <string>

#include "core/radio_state.h"

namespace veltra {

// The question of the current turn (poll_meter_turn 0 frequency, 1 meter), without ";".
std::string poll_question(const RadioState& s);

// After the question went out: what it was asked after, and the next turn of the round of
// state questions when it took a meter turn.
void note_question_asked(RadioState& s, const std::string& question);

}  // namespace veltra
