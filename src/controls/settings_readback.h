// At first contact: learns which radio answers, mirrors its settings and puts the rest in a
// known state, each with the forms of that radio.
#pragma once
#include "core/panel.h"

namespace veltra {

void read_radio_settings(Panel& p);

// Asks the radio for its model number ("ID"); an answer makes the panel's identity, family and
// command forms follow it, no answer leaves them as they were. True when the radio answered.
bool ask_radio_identity(Panel& p);

}  // namespace veltra
