// Connects to the radio once, before the wait loop: window text, log, start values, saved channels,
// port, power-on, start band, identity, mode and tone.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_up_radio(Panel& p);
// Asks "ID" and takes the model and its family's command forms; without an answer the identity
// held stays (at start-up 23, the older family).
void identify_radio(Panel& p);

}  // namespace veltra
