// Made-up radio answers for running the panel without a radio (simulation builds only).
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// The answer a simulated radio gives to the command last sent (with its ";"), chosen by its
// first two characters; "" for every command the table does not know.
std::string simulated_answer(const std::string& command, const std::string& last_set_command,
                             Mode mode);

// The answer to the poll's question sent last (poll_meter_turn has flipped since).
std::string simulated_poll_answer(Panel& p);

}  // namespace veltra
