/*
 * Creates a pseudo-terminal pair, keeps both ends open and can publish the slave's device path
 * through a symlink. open() drops any earlier pair, prepares master and slave, and touches the
 * link last, so an earlier failure leaves the link path alone. close() ends only the descriptors;
 * remove_link() later compares the link with the slave path that open() recorded.
 */
#include "pty_port.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace catsim {

namespace {

// Reads errno, so it has to run before any cleanup call that could overwrite it; the error paths
// in open() therefore build their text before close().
std::string system_error(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// The B... constants are codes that need not equal the rate, hence the table. B0 and unlisted
// rates give 0.
int baud_of(speed_t code) {
  switch (code) {
    case B50:
      return 50;
    case B75:
      return 75;
    case B110:
      return 110;
    case B134:
      return 134;
    case B150:
      return 150;
    case B200:
      return 200;
    case B300:
      return 300;
    case B600:
      return 600;
    case B1200:
      return 1200;
    case B1800:
      return 1800;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    case B57600:
      return 57600;
    case B115200:
      return 115200;
    case B230400:
      return 230400;
    case B460800:
      return 460800;
    case B500000:
      return 500000;
    case B576000:
      return 576000;
    case B921600:
      return 921600;
    case B1000000:
      return 1000000;
    default:
      return 0;
  }
}

}  // namespace

PtyPort::~PtyPort() {
  close();
  remove_link();
}

bool PtyPort::open(const std::string& link_path, std::string& error) {
  close();
  link_path_ = link_path;
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) {
    error = system_error("posix_openpt");
    return false;
  }
  // The slave stays locked until unlockpt(), so both calls must precede opening it.
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error = system_error("grantpt/unlockpt");
    close();
    return false;
  }
  const char* name = ptsname(master_);
  if (name == nullptr) {
    error = system_error("ptsname");
    close();
    return false;
  }
  // ptsname() may reuse its buffer on the next call, so the path is copied.
  slave_path_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY);
  if (slave_ < 0) {
    error = system_error("open " + slave_path_);
    close();
    return false;
  }
  // Raw from the start: a line in echo mode would send every answer straight back to us.
  termios settings{};
  if (tcgetattr(slave_, &settings) == 0) {
    cfmakeraw(&settings);
    tcsetattr(slave_, TCSANOW, &settings);
  }
  // Adds to the flags already set instead of replacing them. A read from the master with nothing
  // waiting then fails with EAGAIN instead of blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (!link_path_.empty() && !point_link(error)) {
    close();
    return false;
  }
  return true;
}

bool PtyPort::point_link(std::string& error) {
  struct stat info {};
  // lstat() examines the link itself, so a dangling link still counts as replaceable.
  if (lstat(link_path_.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
    error = link_path_ + " exists and is not a symlink; not replacing it";
    return false;
  }
  // Made beside the link and renamed over it, so the link never goes missing in between.
  const std::string fresh = link_path_ + ".catsim-new";
  ::unlink(fresh.c_str());
  // symlink() fails on an existing name, so any leftover was unlinked first.
  if (symlink(slave_path_.c_str(), fresh.c_str()) != 0) {
    error = system_error("symlink " + fresh);
    return false;
  }
  if (rename(fresh.c_str(), link_path_.c_str()) != 0) {
    error = system_error("rename to " + link_path_);
    ::unlink(fresh.c_str());
    return false;
  }
  link_made_ = true;
  return true;
}

// Resetting to -1 makes repeated calls harmless. The paths are kept because remove_link() still
// needs them.
void PtyPort::close() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = -1;
  master_ = -1;
}

void PtyPort::remove_link() {
  if (!link_made_) return;
  // Only our own link: someone may have pointed it elsewhere meanwhile.
  char target[4096];
  // readlink() adds no terminator; one byte is held back for it.
  const ssize_t n = readlink(link_path_.c_str(), target, sizeof(target) - 1);
  if (n >= 0) {
    target[n] = '\0';
    if (slave_path_ == target) ::unlink(link_path_.c_str());
  }
  link_made_ = false;
}

int PtyPort::line_speed() const {
  if (master_ < 0) return 0;
  // On Linux the master reports the settings the slave side has made.
  termios settings{};
  if (tcgetattr(master_, &settings) != 0) return 0;
  return baud_of(cfgetospeed(&settings));
}

}  // namespace catsim
