// The last things a crashing program does for the radio: a handler for the signals of a crash
// writes the radio's receive command to its port and removes the offered pseudo-terminal's
// link, then lets the signal end the process as it would have. The handler can use only what
// lies ready in memory, so the serial link keeps this record up to date as ports open and
// close.
#pragma once
#include <string>

namespace veltra {

// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT and the other signals whose default is a core dump
// (SIGQUIT excepted: it ends the program in order).
void guard_against_crashes();

// The descriptor the bytes go to; -1 for none.
void keep_crash_port(int fd);
// At most 15 bytes; longer text is not taken.
void keep_crash_bytes(const std::string& bytes);
// The link removed on a crash while it still points at target; "" for none.
void keep_crash_link(const std::string& link, const std::string& target);
// Forgets the link when it is this one.
void forget_crash_link(const std::string& link);

}  // namespace veltra
