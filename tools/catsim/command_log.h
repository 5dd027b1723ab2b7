// The log of every command the radio received, one line each with the local time of day:
// "12:34:56.789 FA00014200000;". Each line is flushed at once so a test can read it live.
#pragma once
#include <cstdio>
#include <string>

namespace catsim {

class CommandLog {
 public:
  CommandLog() = default;
  ~CommandLog();
  CommandLog(const CommandLog&) = delete;
  CommandLog& operator=(const CommandLog&) = delete;

  // Starts the file anew. False when it cannot be created.
  bool open(const std::string& path);
  // The command as received, its terminator included; bytes outside printable ASCII and the
  // backslash are written as \xNN so that one command stays one line.
  void write(const std::string& command);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace catsim
