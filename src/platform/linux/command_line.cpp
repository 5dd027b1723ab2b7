/*
 * Builds the shared help text and turns the arguments into an exit status, or -1 to carry on.
 * answer_command_line prints help_text for the help option, and both take the program's own
 * wording from ProgramHelp.
 */
#include "platform/linux/command_line.h"

#include <cstdio>
#include <cstring>

namespace veltra {

std::string help_text(const ProgramHelp& help) {
  const std::string name = help.name;
  // The files text is inserted as it stands and needs its own final line break, or the com<n>
  // entry would join its last line. An empty environment text leaves no gap.
  return "Usage: " + name + " [--help | --version]\n\n" + help.about +
         "\nFiles in the working folder:\n" + help.files +
         "  com<n>           a symlink to the device of port n, e.g. com3 -> /dev/ttyUSB0 (read;\n"
         "                   without it ports 1-32 are /dev/ttyS*, 33-64 ttyUSB*, 65-96 ttyACM*)\n"
         "  wave/            your own recordings; each word missing there comes from the\n"
         "                   installed voice (share/veltra/wave beside the program's folder)\n"
         "\n"
         "Environment:\n"
         "  VELTRA_PORTS=DIR       port n is DIR/com<n> and nothing else\n"
         "  VELTRA_SPEECH_LOG=FILE append every word played, and its recording, to FILE\n" +
         help.environment +
         "\n"
         "Options:\n"
         "  -h, --help     show this help and end\n"
         "  -V, --version  show the version and end\n"
         "\n"
         "See " +
         name + "(1) and the user guide, share/doc/veltra/user-guide.md.\n";
}

int answer_command_line(int argc, char** argv, const ProgramHelp& help) {
  if (argc < 2) return -1;
  // Only the first argument counts: "--help extra" shows the help and returns 0, while "extra
  // --help" is refused with 2.
  const char* first = argv[1];
  if (!std::strcmp(first, "--help") || !std::strcmp(first, "-h")) {
    std::fputs(help_text(help).c_str(), stdout);
    return 0;
  }
  if (!std::strcmp(first, "--version") || !std::strcmp(first, "-V")) {
    std::printf("%s %s\n", help.name, help.version);
    return 0;
  }
  std::fprintf(stderr, "%s: unknown option '%s' (see %s --help)\n", help.name, first, help.name);
  return 2;
}

}  // namespace veltra
