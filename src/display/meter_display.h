// The S-meter reading in the window, drawn from the state; sends nothing.
#pragma once
#include "core/panel.h"

namespace veltra {

// "S", then the S digit and two blanks, or "9" and the small "+..db" above S9, at the top line.
void draw_s_meter(Panel& p);

}  // namespace veltra
