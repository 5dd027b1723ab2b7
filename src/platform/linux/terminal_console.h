// The finder's console on standard input and output: raw mode on a terminal (restored on
// exit, also after Ctrl+C), plain non-blocking reads from a pipe.
#pragma once
#include "platform/console.h"

namespace veltra {

class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  void write_line(const std::string& text) override;
  std::string read_key() override;
};

}  // namespace veltra
