// Draws the whole window again from the state, as after a resize; sends nothing.
#pragma once
#include "core/panel.h"

namespace veltra {

// The banner, the legend, the mode, the status line, and once the radio has answered the
// frequency and the S-meter, in the layout for the window's present size.
void redraw_window(Panel& p);

}  // namespace veltra
