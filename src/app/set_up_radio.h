// Connects to the radio once, before the wait loop: window text, log, start values, saved channels,
// port, power-on, start band, identity, and then, once the radio has said which model it is,
// mode and tone.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_up_radio(Panel& p);

}  // namespace veltra
