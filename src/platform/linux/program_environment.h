// What a program learns from its surroundings: environment settings and its own folder.
#pragma once
#include <string>

namespace veltra {

// The value of an environment variable, "" when unset.
std::string environment_setting(const char* name);
// The folder the running program's file is in ("." when it cannot be found).
std::string program_folder();

// A hang-up (the terminal closed, an ssh session dropped) and a quit (Ctrl+\ in the terminal)
// end the program as SIGTERM does, through whatever handles SIGTERM at that moment, so the
// panel still shuts down in order; one ignored from the start (nohup) stays ignored. Writing
// to a closed pipe or terminal fails instead of ending the program.
void treat_hangup_and_quit_as_terminate();

}  // namespace veltra
