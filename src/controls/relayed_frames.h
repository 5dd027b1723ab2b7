// What a program on the relay did to the radio, taken over by the panel: the frequency, mode,
// power and split it set, a transmitter it keyed or released, the frequency reports the radio
// sent it. Each call runs a step of the relay and takes over what that step handed back.
#pragma once
#include <string>

#include "cat/relay.h"
#include "core/panel.h"

namespace veltra {

// continue_relay_turn, take_arrived_relay_answer, take_relay_answer and end_relay_activity,
// each followed by the panel's taking over of what it did.
void follow_relay_turn(Panel& p);
void follow_arrived_relay_answer(Panel& p);
void follow_relay_bytes(Panel& p, const std::string& bytes);
void finish_relay_activity(Panel& p);

}  // namespace veltra
