// The log of every command the radio received, one line each with the local time of day:
// "12:34:56.789 FA00014200000;". Notes start with a marker instead, so a reader of commands
// can pass them by: "> 12:34:56.795 FA00014200000;" an answer fully written to the port,
// "? 12:34:56.789 AG0;" a command refused with "?;", "= 12:34:56.789 AG0 100 -> 200" a
// setting a command changed. Each line is flushed at once so a test can read it live.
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
  // A note line: marker, time of day, text (escaped as commands are).
  void note(char marker, const std::string& text);

 private:
  void line(const char* prefix, const std::string& text);

  std::FILE* file_ = nullptr;
};

}  // namespace catsim
