#include "platform/linux/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/linux/system_call.h"
#include "platform/linux/trusted_links.h"

namespace veltra {

namespace {

bool fail(PseudoTerminal& pty, std::string& error, const std::string& what) {
  error = what + ": " + std::strerror(errno);
  close_linked_pty(pty);
  return false;
}

// What the link points at, "" when it is no symlink.
std::string link_target(const std::string& link) {
  char target[4096];
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  return n < 0 ? "" : std::string(target, static_cast<std::size_t>(n));
}

// The mark's text: the link's target, then its device and inode. A link made again by someone
// else (ln -sf) has another inode even where it names the same terminal.
std::string mark_of(const std::string& target, const struct stat& link) {
  return target + "\n" + std::to_string(link.st_dev) + " " + std::to_string(link.st_ino) + "\n";
}

void say(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

// What stands at path when it is anything but a regular file of the operator's or root's;
// "" for such a file, or when nothing is there.
std::string foreign_entry(const std::string& path, struct stat& st) {
  st.st_mode = 0;
  if (lstat(path.c_str(), &st) != 0) {
    st.st_mode = 0;
    return "";
  }
  if (S_ISLNK(st.st_mode) && !trusted_owner(st.st_uid))
    return "a link of another user (uid " + std::to_string(st.st_uid) + ")";
  if (!S_ISREG(st.st_mode)) return kind_of(st.st_mode);
  if (!trusted_owner(st.st_uid))
    return "a file of another user (uid " + std::to_string(st.st_uid) + ")";
  return "";
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n =
        retry_on_eintr([&] { return ::write(fd, text.data() + done, text.size() - done); });
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Made anew beside it (never through a link, never into a FIFO) and renamed over, so a mark
// is whole or absent. Whatever else held either name is replaced as a name, and said.
bool write_mark(const std::string& path, const std::string& text, std::string& error) {
  const std::string fresh = path + ".new";
  struct stat st;
  const std::string in_the_way = foreign_entry(fresh, st);
  if (st.st_mode != 0 && ::unlink(fresh.c_str()) != 0) {
    error = fresh + " is " + (in_the_way.empty() ? "there" : in_the_way) +
            " and cannot be removed: " + std::strerror(errno);
    return false;
  }
  if (!in_the_way.empty()) say(fresh + " was " + in_the_way + "; removed");
  const int fd = retry_on_eintr([&] {
    return ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  });
  if (fd < 0) {
    error = "create " + fresh + ": " + std::strerror(errno);
    return false;
  }
  const bool written = write_all(fd, text);
  const int saved = errno;
  if (::close(fd) != 0 || !written) {
    error = "write " + fresh + ": " + std::strerror(written ? errno : saved);
    ::unlink(fresh.c_str());
    return false;
  }
  const std::string replaced = foreign_entry(path, st);
  if (rename(fresh.c_str(), path.c_str()) != 0) {
    error = "rename " + fresh + ": " + std::strerror(errno);
    ::unlink(fresh.c_str());
    return false;
  }
  if (!replaced.empty()) say(path + " was " + replaced + "; replaced by the panel's mark");
  return true;
}

// A mark is a small regular file of the operator's or root's, read without following a link
// and without waiting: a FIFO or a device of that name is never opened. "" when there is
// none; why then says what stood there instead, if anything did.
std::string read_mark(const std::string& path, std::string& why) {
  constexpr std::size_t kMostMark = 512;
  struct stat st;
  why = foreign_entry(path, st);
  if (!why.empty() || !S_ISREG(st.st_mode)) return "";
  if (static_cast<std::size_t>(st.st_size) > kMostMark) {
    why = "larger than a mark";
    return "";
  }
  const int fd = retry_on_eintr([&] {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) return "";
  struct stat opened;
  char buf[kMostMark + 1];
  ssize_t n = -1;
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == st.st_ino &&
      opened.st_dev == st.st_dev)
    n = retry_on_eintr([&] { return ::read(fd, buf, sizeof buf); });
  ::close(fd);
  if (n < 0 || static_cast<std::size_t>(n) > kMostMark) return "";
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

bool left_by_an_offer(const std::string& link, std::string& unusable_mark) {
  unusable_mark = "";
  struct stat st;
  if (lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  const std::string marker = link + kOfferMarkerSuffix;
  std::string why;
  const std::string mark = read_mark(marker, why);
  if (!why.empty()) unusable_mark = marker + " is " + why + "; not taken as the panel's mark";
  return !mark.empty() && mark == mark_of(link_target(link), st);
}

bool open_linked_pty(const std::string& link, PseudoTerminal& pty, std::string& error) {
  close_linked_pty(pty);
  pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (pty.master < 0) return fail(pty, error, "posix_openpt");
  if (grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) return fail(pty, error, "unlockpt");
  const char* name = ptsname(pty.master);
  if (name == nullptr) return fail(pty, error, "ptsname");
  pty.partner_path = name;
  pty.partner = retry_on_eintr([&] { return ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC); });
  if (pty.partner < 0) return fail(pty, error, "open " + pty.partner_path);
  // Raw on both sides: an echoing line would send every answer straight back as a command.
  termios t;
  if (tcgetattr(pty.partner, &t) != 0) return fail(pty, error, "tcgetattr");
  cfmakeraw(&t);
  if (tcsetattr(pty.partner, TCSANOW, &t) != 0) return fail(pty, error, "tcsetattr");

  struct stat st;
  if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    close_linked_pty(pty);
    error = link + " exists and is no symlink";
    return false;
  }
  // Made beside the link and renamed over it, so a stale link is replaced in one step.
  const std::string fresh = link + ".new";
  ::unlink(fresh.c_str());
  if (symlink(pty.partner_path.c_str(), fresh.c_str()) != 0)
    return fail(pty, error, "symlink " + fresh);
  // The mark goes first: the link is never there without it. The rename keeps the inode.
  const std::string marker = link + kOfferMarkerSuffix;
  if (lstat(fresh.c_str(), &st) != 0) {
    const int e = errno;
    ::unlink(fresh.c_str());
    errno = e;
    return fail(pty, error, "lstat " + fresh);
  }
  std::string why;
  if (!write_mark(marker, mark_of(pty.partner_path, st), why)) {
    ::unlink(fresh.c_str());
    close_linked_pty(pty);
    error = why;
    return false;
  }
  if (rename(fresh.c_str(), link.c_str()) != 0) {
    ::unlink(fresh.c_str());
    return fail(pty, error, "rename " + fresh);
  }
  pty.link = link;
  return true;
}

void close_linked_pty(PseudoTerminal& pty) {
  if (!pty.link.empty() && link_target(pty.link) == pty.partner_path) {
    ::unlink(pty.link.c_str());
    ::unlink((pty.link + kOfferMarkerSuffix).c_str());
  }
  if (pty.partner >= 0) ::close(pty.partner);
  if (pty.master >= 0) ::close(pty.master);
  pty = PseudoTerminal{};
}

}  // namespace veltra
