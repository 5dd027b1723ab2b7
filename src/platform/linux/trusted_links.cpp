#include "platform/linux/trusted_links.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/linux/system_call.h"

namespace veltra {
namespace {

// The name a link points to, taken as its folder would: relative to the link's own folder.
std::string beside(const std::string& link, const std::string& target) {
  if (!target.empty() && target[0] == '/') return target;
  const std::size_t slash = link.rfind('/');
  return slash == std::string::npos ? target : link.substr(0, slash + 1) + target;
}

}  // namespace

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISLNK(mode)) return "a link, not a file";
  return "not a regular file";
}

bool trusted_owner(uid_t owner) {
  if (owner == geteuid() || owner == 0) return true;
  // Root run in an operator's folder (sudo sondrik) works with that operator's files.
  struct stat folder;
  return geteuid() == 0 && stat(".", &folder) == 0 && owner == folder.st_uid;
}

bool follow_trusted_links(const std::string& path, std::string& name, std::string& error,
                          struct stat* last_link) {
  constexpr int kMostLinks = 8;
  name = path;
  if (last_link) last_link->st_mode = 0;
  for (int links = 0; links <= kMostLinks; ++links) {
    // The link itself is opened, so its owner and its target are read from the same link
    // even when the name is given to another one meanwhile.
    const int fd =
        retry_on_eintr([&] { return ::open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0) return true;  // missing or out of reach: the use of the name says why
    struct stat st;
    if (fstatat(fd, "", &st, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
      close(fd);
      return true;
    }
    if (!trusted_owner(st.st_uid)) {
      close(fd);
      error = "a link of another user (uid " + std::to_string(st.st_uid) + "), not followed";
      return false;
    }
    char target[PATH_MAX];
    const ssize_t n = readlinkat(fd, "", target, sizeof target);
    const int saved = errno;
    close(fd);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) {
      error = std::strerror(n < 0 ? saved : ENAMETOOLONG);
      return false;
    }
    if (last_link) *last_link = st;
    name = beside(name, std::string(target, static_cast<std::size_t>(n)));
  }
  error = std::strerror(ELOOP);
  return false;
}

}  // namespace veltra
