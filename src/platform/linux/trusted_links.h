// Following symlinks only where the operator may trust them: links of his own and of root, as
// the kernel's protected symlinks do in folders others can write to.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace veltra {

// What a name that is not a regular file is, for the user ("a FIFO, not a file").
const char* kind_of(mode_t mode);

// The user running the program, or root; for root also the owner of the working folder, whose
// files they are.
bool trusted_owner(uid_t owner);

// The name path leads to through links of the operator or root (path itself when it is no
// link); false at a link of anyone else, or a chain too long, with the reason in error. When
// there was a link, last_link holds the one that names the end (taken from the same link the
// target was read from) and the result is true; without one, last_link->st_mode is 0.
bool follow_trusted_links(const std::string& path, std::string& name, std::string& error,
                          struct stat* last_link = nullptr);

}  // namespace veltra
