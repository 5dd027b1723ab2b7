#include "platform/linux/program_environment.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace veltra {

std::string environment_setting(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string program_folder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace veltra
