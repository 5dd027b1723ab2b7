// The command line both programs share: --help and --version, and nothing else.
#pragma once

namespace veltra {

// Answers --help (-h) or --version (-V) on standard output, or names the first other argument
// on standard error in one line. Returns the exit status when the program should end at once
// (0 after help or version, 2 for a wrong argument), or -1 when there were no arguments.
int answer_command_line(int argc, char** argv, const char* program, const char* version,
                        const char* help);

}  // namespace veltra
