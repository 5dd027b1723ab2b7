// Keys whose whole action is a few words and commands: options summary, monitor, level, quit.
#pragma once
#include "core/panel.h"

namespace veltra {

// O: "options", each function that is on, then the tuner state.
void speak_options_summary(Panel& p);
// F9: monitor on or off, with its command and the status line.
void toggle_monitor(Panel& p);
// L: selects the level of the function in level_target for Up and Down.
void select_level(Panel& p);
// Q: ends the wait loop and puts the radio back to receive.
void quit_panel(Panel& p);

}  // namespace veltra
