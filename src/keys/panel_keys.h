// Keys whose whole action is a few words and commands: options summary, monitor, level, quit;
// and the word of the state the keys are in.
#pragma once
#include "core/panel.h"

namespace veltra {

// O: "options", each function that is on, then the tuner state.
void speak_options_summary(Panel& p);
// F9: monitor on or off, with its command and the status line.
void toggle_monitor(Panel& p);
// L: selects the level of the function in level_target for Up and Down.
void select_level(Panel& p);
// The word of the setting entry_state holds, as the key that selected it says it ("Power",
// "rf", "ag", "nb" "lev"): a key that does nothing there is answered with it.
void speak_entry_state(Panel& p);
// Q: ends the wait loop and puts the radio back to receive.
void quit_panel(Panel& p);

}  // namespace veltra
