// The whole life of the panel: start-up words, configuration, set-up, the wait loop and the
// shutdown in its fixed order. Returns the exit status.
#pragma once
#include "core/panel.h"

namespace veltra {

int run_panel(Panel& p);

}  // namespace veltra
