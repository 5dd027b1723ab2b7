// A pseudo-terminal the panel offers as a serial port: the panel keeps the master side, and a
// symlink names the other side, so a program on the same machine opens it as a device.
#pragma once
#include <string>

namespace veltra {

struct PseudoTerminal {
  int master = -1;   // the panel's side, non-blocking
  int partner = -1;  // the other side, held open so the master never sees a hang-up
  std::string partner_path;
  std::string link;
};

// Beside the link, the panel's mark that it made the link: the link's target and its inode.
// A link a crash or a power cut left behind is known by it on the next start and replaced,
// never opened as a device (it may point at another program's terminal by then).
constexpr const char kOfferMarkerSuffix[] = ".offered";

// Opens a raw pseudo-terminal and points link at its other side, with the mark; a link that is
// already there is replaced only when it is a symlink. False with the reason in error.
bool open_linked_pty(const std::string& link, PseudoTerminal& pty, std::string& error);

// Closes both sides and removes the link and its mark when it still names this
// pseudo-terminal.
void close_linked_pty(PseudoTerminal& pty);

// True when link is the one an earlier offer made and left (its mark names it as it is). A
// mark that is no small file of the operator's (another user's link or file, a FIFO) is not
// read; unusable_mark then says so, for the error output.
bool left_by_an_offer(const std::string& link, std::string& unusable_mark);

}  // namespace veltra
