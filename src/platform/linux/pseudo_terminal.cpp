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

// Written beside and renamed over, so a mark is whole or absent.
bool write_mark(const std::string& path, const std::string& text) {
  const std::string fresh = path + ".new";
  FILE* f = std::fopen(fresh.c_str(), "w");
  if (f == nullptr) return false;
  const bool written = std::fputs(text.c_str(), f) >= 0;
  if (std::fclose(f) != 0 || !written || rename(fresh.c_str(), path.c_str()) != 0) {
    ::unlink(fresh.c_str());
    return false;
  }
  return true;
}

std::string read_mark(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return "";
  char buf[512];
  const std::size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  return std::string(buf, n);
}

}  // namespace

bool left_by_an_offer(const std::string& link) {
  struct stat st;
  if (lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  const std::string mark = read_mark(link + kOfferMarkerSuffix);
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
  if (lstat(fresh.c_str(), &st) != 0 || !write_mark(marker, mark_of(pty.partner_path, st))) {
    const int e = errno;
    ::unlink(fresh.c_str());
    errno = e;
    return fail(pty, error, "write " + marker);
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
