// The 50 ms poll: the tick, the round of questions with one outstanding, and the answers taken;
// contact is lost after 20 misses.
#pragma once
#include "core/panel.h"

namespace veltra {

void run_poll(Panel& p);
// A complete answer that arrived between ticks: taken and shown at once when the poll or a
// relay turn awaits one. The questions keep the ticks' cadence; what counts as a miss is still
// decided on a tick.
void take_arrived_answer(Panel& p);

}  // namespace veltra
