// Un-keys a radio driven through Hamlib when the panel dies without doing it itself (a crash,
// SIGKILL): a crash handler may not call Hamlib, so a small child process, forked before any
// thread starts, holds one end of a socket from the panel. The panel tells it the radio once
// the route is taken and writes "clean end" before an orderly exit; when the socket closes
// without it, the child opens the radio through Hamlib, sets PTT off and ends.
#pragma once
#include <string>

namespace veltra {

// Before any thread: forks the watchdog. Without a radio named later it only waits for the
// panel's end.
void start_hamlib_watchdog();
// The radio the watchdog un-keys.
void watch_hamlib_radio(int model, const std::string& address, int speed);
// The orderly end: the watchdog leaves the radio alone.
void end_hamlib_watchdog();

}  // namespace veltra
