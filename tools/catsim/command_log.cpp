/*
 * Writes time-stamped lines to a log file. Commands and marked notes share one line writer, which
 * does nothing while no file is open.
 */
#include "command_log.h"

#include <sys/time.h>

#include <ctime>

namespace catsim {

CommandLog::~CommandLog() {
  if (file_ != nullptr) std::fclose(file_);
}

bool CommandLog::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void CommandLog::write(const std::string& command) {
  line("", command);
}

void CommandLog::note(char marker, const std::string& text) {
  const char prefix[3] = {marker, ' ', '\0'};
  line(prefix, text);
}

void CommandLog::line(const char* prefix, const std::string& text) {
  if (file_ == nullptr) return;
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  std::fprintf(file_, "%s%02d:%02d:%02d.%03d ", prefix, local.tm_hour, local.tm_min, local.tm_sec,
               static_cast<int>(now.tv_usec / 1000));
  for (unsigned char c : text) {
    // The backslash is escaped too, so that an escape in the log can be read back without doubt: a
    // newline byte becomes \x0A and a real backslash \x5C.
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      std::fprintf(file_, "\\x%02X", c);
    } else {
      std::fputc(c, file_);
    }
  }
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace catsim
