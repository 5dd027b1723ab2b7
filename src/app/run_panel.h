// The whole life of the panel: start-up words, configuration, set-up, the wait loop and the
// shutdown in its fixed order. Returns the exit status.
#pragma once
#include "core/panel.h"

namespace veltra {

// The exit statuses besides 0 (the panel ended as asked); 2 is a wrong argument.
constexpr int kExitFailure = 1;          // an internal failure ended the run
constexpr int kExitNoConfiguration = 3;  // no veltra.cfg that can be read

int run_panel(Panel& p);

}  // namespace veltra
