// The last things a crashing program does for the radio: a handler for the signals of a crash
// writes the radio's receive command to its port (and after a pause the mode and power a tune
// carrier replaced) and removes the offered pseudo-terminal's link, then lets the signal end
// the process as it would have. The handler can use only what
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
// At most 63 bytes each; longer text is not taken. then, when not empty, follows bytes after
// a pause of 300 ms.
void keep_crash_bytes(const std::string& bytes, const std::string& then = "");
// The link removed on a crash while it still points at target; "" for none.
void keep_crash_link(const std::string& link, const std::string& target);
// Forgets the link when it is this one.
void forget_crash_link(const std::string& link);

// Writes the kept bytes and removes the kept link, as a crash does; async-signal-safe.
void say_last_words();
// say_last_words, then sig ends the process by its default action once the handler that
// calls this returns: for a signal that cannot end the program in order.
void say_last_words_and_die(int sig);

}  // namespace veltra
