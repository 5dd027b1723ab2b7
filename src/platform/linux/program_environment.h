// What a program learns from its surroundings: environment settings and its own folder.
#pragma once
#include <string>

namespace veltra {

// The value of an environment variable, "" when unset.
std::string environment_setting(const char* name);
// The folder the running program's file is in ("." when it cannot be found).
std::string program_folder();

// Every signal that would end the program (a hang-up, Ctrl+\, SIGUSR1, SIGALRM, the real-time
// signals and the rest) ends it as SIGTERM does, through whatever handles SIGTERM at that
// moment, so the panel still shuts down in order; while nothing handles SIGTERM, through the
// crash guard's last words. One ignored from the start (nohup) stays ignored. Writing to a
// closed pipe or terminal fails instead of ending the program.
void treat_ending_signals_as_terminate();

}  // namespace veltra
