// Made-up radio answers for running the panel without a radio (simulation builds only).
#pragma once
#include <string>

#include "core/radio_state.h"

namespace veltra {

// The answer a simulated radio gives to the command last sent (with its ";"), chosen by its
// first two characters; "" for every command the table does not know.
std::string simulated_answer(const std::string& command, const std::string& last_set_command,
                             Mode mode);

}  // namespace veltra
