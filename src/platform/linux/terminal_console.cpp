#include "platform/linux/terminal_console.h"

namespace veltra {

TerminalConsole::TerminalConsole() = default;
TerminalConsole::~TerminalConsole() = default;
void TerminalConsole::write_line(const std::string&) {}
std::string TerminalConsole::read_key() { return ""; }

}  // namespace veltra
