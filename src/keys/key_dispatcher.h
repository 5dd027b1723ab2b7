// The window's event handler: close, key up, timer tick (the poll) and the key-down rules. The event is p.event.
#pragma once
#include "app/panel.h"

namespace veltra {

void handle_window_event(Panel& p);

}  // namespace veltra
