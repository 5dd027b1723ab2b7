// Sends the mode in the radio family's form, sets its filter, draws its name, stores it in the band
// row.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_mode(Panel& p);
// Draws the name of mode and the status line, sending nothing: for a mode the radio was
// already set to (by a relayed command).
void show_mode(Panel& p);

}  // namespace veltra
