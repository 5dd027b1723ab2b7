// What a program learns from its surroundings: environment settings and its own folder.
#pragma once
#include <string>

namespace veltra {

// The value of an environment variable, "" when unset.
std::string environment_setting(const char* name);
// The folder the running program's file is in ("." when it cannot be found).
std::string program_folder();

}  // namespace veltra
