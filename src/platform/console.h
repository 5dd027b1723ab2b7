// The finder's console: a terminal in raw mode or a pipe.
#pragma once
#include <string>

namespace veltra {

class Console {
 public:
  virtual ~Console() = default;
  virtual void write_line(const std::string& text) = 0;
  // The character of a key pressed since the last call, or the empty text. Never waits.
  virtual std::string read_key() = 0;
};

}  // namespace veltra
