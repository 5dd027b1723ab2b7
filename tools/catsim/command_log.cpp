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
  if (file_ == nullptr) return;
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  std::fprintf(file_, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min, local.tm_sec,
               static_cast<int>(now.tv_usec / 1000));
  for (unsigned char c : command) {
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
