// Connects to the radio once, before the wait loop: window text, log, start values, saved channels,
// port, power-on, identity, the radio taken off the air if it is keyed, start band, and then,
// once the radio has said which model it is, mode and tone.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_up_radio(Panel& p);

}  // namespace veltra
