// The mode's name in the window, drawn from the state; sends nothing.
#pragma once
#include "core/panel.h"

namespace veltra {

// The name of mode over its whole field, up to the S-meter (only the pen moves for a number
// that names no mode).
void draw_mode_name(Panel& p);
// Draws the name of mode and the status line: for a mode the radio was already set to (by a
// relayed command).
void show_mode(Panel& p);

}  // namespace veltra
