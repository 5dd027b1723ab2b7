#include "platform/linux/command_line.h"

#include <cstdio>
#include <cstring>

namespace veltra {

int answer_command_line(int argc, char** argv, const char* program, const char* version,
                        const char* help) {
  if (argc < 2) return -1;
  const char* first = argv[1];
  if (!std::strcmp(first, "--help") || !std::strcmp(first, "-h")) {
    std::fputs(help, stdout);
    return 0;
  }
  if (!std::strcmp(first, "--version") || !std::strcmp(first, "-V")) {
    std::printf("%s %s\n", program, version);
    return 0;
  }
  std::fprintf(stderr, "%s: unknown option '%s' (see %s --help)\n", program, first, program);
  return 2;
}

}  // namespace veltra
