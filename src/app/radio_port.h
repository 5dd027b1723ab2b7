// Holds the radio's port and the relay port while the panel runs: which descriptors the wait
// watches for answers, and a device that goes away (a pulled cable) is closed, tried again
// every second without a key or a restart, and the radio identified once it is back.
#pragma once
#include <vector>

#include "core/panel.h"

namespace veltra {

// How often a port whose device is away is tried again.
constexpr int kPortRetryMs = 1000;

// Opens com_port at baud_rate with the port settings and immediate reads; true on success.
bool open_radio_port(Panel& p);
// The descriptors the wait watches: the radio's port while the poll awaits an answer.
std::vector<int> watched_ports(Panel& p);
// The event for input on a watched descriptor: answer_waiting with the port once the complete
// answer to the poll's question is there, otherwise none (a part of one, or another answer,
// waits for more or for the tick).
WindowEvent arrived_input_event(Panel& p, int handle);
// Run after every event. A port whose device has gone is closed, the radio's with "nc" and the
// loss of contact; a port that is away is tried again every kPortRetryMs.
void tend_ports(Panel& p);

}  // namespace veltra
