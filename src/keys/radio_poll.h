// The 50 ms poll: one question outstanding, frequency and meter in turn, contact lost after 20
// misses.
#pragma once
#include "core/panel.h"

namespace veltra {

void run_poll(Panel& p);

}  // namespace veltra
