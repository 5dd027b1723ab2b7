// The finder's console on standard input and output: raw mode on a terminal (restored on
// exit, on every signal that ends the program, and while Ctrl+Z stops it), plain non-blocking
// reads from a pipe.
#pragma once
#include "platform/console.h"

namespace veltra {

// One at a time: the terminal settings to restore are kept for the signal handlers.
class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void write_line(const std::string& text) override;
  std::string read_key() override;

 private:
  bool terminal_ = false;     // standard input is a terminal we put in raw mode
  bool input_ended_ = false;  // a pipe or file reached its end
};

}  // namespace veltra
