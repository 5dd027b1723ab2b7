// The window's event handler: close, key up, timer tick (the poll) and the key-down rules. The
// event is p.event.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

void handle_window_event(Panel& p);

// The traffic-log line of a key as pressed (before any remapping): "*A", "*C/R", "*a (1)" ...
std::string key_log_text(int code);

}  // namespace veltra
