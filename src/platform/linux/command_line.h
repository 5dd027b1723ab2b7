// The command line both programs share: --help and --version, and nothing else.
#pragma once
#include <string>

namespace veltra {

struct ProgramHelp {
  const char* name;
  const char* version;
  const char* about;        // what the program does, after the usage line
  const char* files;        // its own files in the working folder
  const char* environment;  // its own environment settings, after the shared ones
};

// The full --help text: the program's parts, and the port links, word folders and settings
// that both programs take from the shared platform code.
std::string help_text(const ProgramHelp& help);

// Answers --help (-h) or --version (-V) on standard output, or names the first other argument
// on standard error in one line. Returns the exit status when the program should end at once
// (0 after help or version, 2 for a wrong argument), or -1 when there were no arguments.
int answer_command_line(int argc, char** argv, const ProgramHelp& help);

}  // namespace veltra
