#include "platform/linux/termios_serial.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/linux/crash_guard.h"
#include "platform/linux/posix_clock.h"
#include "platform/linux/system_call.h"
#include "platform/linux/trusted_links.h"
#include "platform/port_names.h"

namespace veltra {
namespace {

constexpr int kInterByteMs = 1000;    // finder reads end after this much silence
constexpr int kPerByteMs = 5;         // and at the latest after this per requested byte
constexpr int kWriteStallMs = 2000;   // a device that takes no output for this long is given up
constexpr int kBriefWriteMs = 5;      // what a program that is not reading is given
constexpr std::size_t kChunk = 4096;  // read buffer

// A com<n> link counts even when it dangles, so a stale link fails instead of silently
// falling through to a /dev/ttyS device.
bool link_exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::optional<speed_t> speed_code(int speed) {
  static const std::pair<int, speed_t> table[] = {
      {50, B50},           {75, B75},           {110, B110},         {134, B134},
      {150, B150},         {200, B200},         {300, B300},         {600, B600},
      {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
      {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
      {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
      {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
      {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
      {3500000, B3500000}, {4000000, B4000000},
  };
  for (const auto& [value, code] : table)
    if (value == speed) return code;
  return std::nullopt;
}

// poll on one descriptor, retrying on signals; the result's revents, or 0 on time-out.
short wait_for(int fd, short events, int64_t deadline_ms) {
  pollfd p{fd, events, 0};
  const int r = retry_on_eintr([&] {
    const int64_t left = deadline_ms - now_ms();
    return poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
  });
  if (r > 0) return p.revents;
  return r == 0 ? 0 : POLLERR;
}

// One non-blocking read into out. Bytes read; 0 when nothing is there (with reads set to
// return at once a tty reads 0 bytes then, so 0 is no sign of a hang-up: poll tells that);
// -1 when the device has gone (EIO of a hung-up line, ENODEV, another error).
long read_some(int fd, std::string& out, std::size_t most) {
  char buf[kChunk];
  const ssize_t n =
      retry_on_eintr([&] { return read(fd, buf, most < sizeof buf ? most : sizeof buf); });
  if (n >= 0) {
    out.append(buf, static_cast<std::size_t>(n));
    return n;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  return -1;
}

constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;

bool later(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

const timespec& earlier(const timespec& a, const timespec& b) {
  return later(a, b) ? b : a;
}

// A link older than the pseudo-terminal it names was made for an earlier one of that number.
// A pseudo-terminal that has gone never comes back, and its number soon goes to a new one of
// any program: opened through the old link, that would be another program's terminal. The
// link looked at is the one that names the terminal, the last of a chain (com3 -> radio ->
// /dev/pts/5, where a tunnel makes "radio" anew when it reconnects).
//
// A pseudo-terminal is made with its three times alike, and each only moves on: a chmod or
// chown moves the change time, reads the access time and writes the modification time (both
// in steps of 8 seconds). The earliest of them is therefore never before its making, and stays
// there while any one is left alone: a permission change is no new terminal. (Unix98 slaves
// have the majors 136 to 143; devpts knows no birth time.)
bool names_a_later_pseudo_terminal(const struct stat& link, const std::string& terminal) {
  struct stat t;
  if (!S_ISLNK(link.st_mode) || lstat(terminal.c_str(), &t) != 0 || !S_ISCHR(t.st_mode))
    return false;
  const unsigned kind = major(t.st_rdev);
  const timespec& made = earlier(earlier(t.st_atim, t.st_mtim), t.st_ctim);
  return kind >= 136 && kind <= 143 && later(made, link.st_ctim);
}

bool apply_settings(int fd, speed_t speed) {
  termios t;
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

// The group a user must join to use the device, when that is the cure ("dialout", "uucp").
std::string access_hint(const std::string& device) {
  struct stat st;
  if (stat(device.c_str(), &st) != 0 || st.st_gid == 0) return "";
  const group* g = getgrgid(st.st_gid);
  if (!g || !g->gr_name) return "";
  return std::string(" - add your user to the ") + g->gr_name + " group";
}

}  // namespace

TermiosSerial::TermiosSerial(std::string ports_folder, OpenReports reports)
    : ports_folder_(std::move(ports_folder)), reports_(reports) {}

TermiosSerial::~TermiosSerial() {
  while (!open_.empty()) close_port(open_.begin()->first);
}

TermiosSerial::Open* TermiosSerial::find_open(int port) {
  auto it = open_.find(port);
  return it == open_.end() ? nullptr : &it->second;
}

void TermiosSerial::note(const std::string& line) {
  if (line.empty() || !noted_.insert(line).second) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

void TermiosSerial::report_failure(int port, const std::string& device, const std::string& reason,
                                   bool actionable) {
  if (reports_ == OpenReports::actionable_only && !actionable) return;
  std::string& last = reported_[port];
  if (last == device + reason) return;
  last = device + reason;
  std::string line =
      std::string(program_invocation_short_name) + ": cannot open com" + std::to_string(port);
  if (!device.empty()) line += " (" + device + ")";
  line += ": " + reason + "\n";
  std::fputs(line.c_str(), stderr);
}

OpenFailure TermiosSerial::open_failure(int port) {
  const auto it = failures_.find(port);
  return it == failures_.end() ? OpenFailure::none : it->second;
}

bool TermiosSerial::open_port(int port, int speed) {
  // Until a cause is known; set again where it is.
  OpenFailure& failure = failures_[port];
  failure = OpenFailure::other;
  if (port < 1 || port > 256) return false;
  const std::string device = port_device_path(port, ports_folder_, link_exists);
  if (find_open(port)) {
    failure = OpenFailure::in_use;
    report_failure(port, device, "already open", false);
    return false;
  }
  failure = OpenFailure::no_device;
  if (device.empty()) {
    report_failure(port, device, "no device for this port number", false);
    return false;
  }
  failure = OpenFailure::other;
  // Only links of the operator's or root's lead anywhere: another user's com99 would hand
  // him the radio through the relay, his com3 would answer as the radio.
  std::string target, refused;
  struct stat last_link;
  if (!follow_trusted_links(device, target, refused, &last_link)) {
    report_failure(port, device, refused, true);
    return false;
  }
  if (names_a_later_pseudo_terminal(last_link, target)) {
    report_failure(port, device,
                   "the link is older than the pseudo-terminal it names, which is not the one it "
                   "was made for; waiting for the link to be made anew",
                   true);
    return false;
  }
  const std::optional<speed_t> code = speed_code(speed);
  failure = OpenFailure::other;
  if (!code) {
    report_failure(port, device, "unsupported speed " + std::to_string(speed), false);
    return false;
  }

  failure = OpenFailure::no_device;
  std::string unusable_mark;
  const bool left_behind = left_by_an_offer(device, unusable_mark);
  note(unusable_mark);
  if (left_behind) {
    report_failure(port, device, "a pseudo-terminal link an earlier run left behind, no device",
                   true);
    return false;
  }

  // The name the links led to, itself no link: one swapped in meanwhile is not followed.
  const int fd = retry_on_eintr([&] {
    return ::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  });
  if (fd < 0) {
    const int e = errno;
    const bool denied = e == EACCES || e == EPERM;
    failure = e == EBUSY                                             ? OpenFailure::in_use
              : e == ENOENT || e == ENXIO || e == ENODEV || e == EIO ? OpenFailure::no_device
              : denied                                               ? OpenFailure::denied
                                                                     : OpenFailure::other;
    report_failure(port, device, std::strerror(e) + (denied ? access_hint(target) : ""),
                   denied || e == EBUSY);
    return false;
  }

  // The lock keeps two of our programs apart even where TIOCEXCL does not (root ignores it).
  // It is taken before TIOCEXCL because that flag belongs to the line, not to this descriptor.
  if (retry_on_eintr([&] { return flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
    const int e = errno;
    close(fd);
    const bool locked = e == EWOULDBLOCK;
    failure = locked ? OpenFailure::in_use : OpenFailure::other;
    report_failure(port, device, locked ? "in use by another program" : std::strerror(e), locked);
    return false;
  }
  if (ioctl(fd, TIOCEXCL) != 0) {
    const int e = errno;
    failure = OpenFailure::other;
    close(fd);
    report_failure(port, device, e == ENOTTY ? "not a serial device" : std::strerror(e), false);
    return false;
  }
  if (!apply_settings(fd, *code)) {
    const int e = errno;
    // A ttyS number without a UART behind it gives EIO here.
    failure = e == EIO ? OpenFailure::no_device : OpenFailure::other;
    ioctl(fd, TIOCNXCL);
    close(fd);
    report_failure(port, device, std::string("cannot apply the port settings: ") + std::strerror(e),
                   false);
    return false;
  }
  tcflush(fd, TCIFLUSH);  // nothing from before the open counts as an answer
  open_[port] = Open{fd, false, {}, false, {}};
  reported_.erase(port);
  failure = OpenFailure::none;
  if (port == crash_port_) keep_crash_port(fd);
  return true;
}

bool TermiosSerial::set_format(int port, int data_bits, int parity, int stop_bits) {
  Open* o = find_open(port);
  if (!o || data_bits < 5 || data_bits > 8 || parity < 0 || parity > 2) return false;
  termios t;
  if (tcgetattr(o->fd, &t) != 0) return false;
  static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
  t.c_cflag |= sizes[data_bits - 5];
  if (parity == 1) t.c_cflag |= PARENB | PARODD;
  if (parity == 2) t.c_cflag |= PARENB;
  if (stop_bits != 1) t.c_cflag |= CSTOPB;
  return tcsetattr(o->fd, TCSANOW, &t) == 0;
}

bool TermiosSerial::set_immediate_reads(int port) {
  Open* o = find_open(port);
  if (!o) return false;
  o->immediate = true;
  return true;
}

int TermiosSerial::bytes_waiting(int port) {
  Open* o = find_open(port);
  if (!o) return 0;
  int n = 0;
  if (o->failed || ioctl(o->fd, FIONREAD, &n) != 0 || n < 0) n = 0;
  return static_cast<int>(o->buffered.size()) + n;
}

void TermiosSerial::take_buffered(Open& o, std::string& out, std::size_t want) {
  const std::size_t n = std::min(want - out.size(), o.buffered.size());
  out.append(o.buffered, 0, n);
  o.buffered.erase(0, n);
}

std::string TermiosSerial::read_bytes(int port, int max_bytes) {
  Open* o = find_open(port);
  std::string out;
  if (!o || max_bytes <= 0) return out;
  const std::size_t want = static_cast<std::size_t>(max_bytes);
  take_buffered(*o, out, want);
  if (o->failed || out.size() >= want) return out;

  if (o->immediate) {
    // After bytes the wait already took, the device is read only when it holds more: a read
    // of an empty tty waits for the line's pending flush, which would be a wake-up of its own.
    int more = 1;
    if (!out.empty() && (ioctl(o->fd, FIONREAD, &more) != 0 || more <= 0)) return out;
    long got = 1;
    while (out.size() < want && (got = read_some(o->fd, out, want - out.size())) > 0) {
    }
    if (got < 0) o->failed = true;
    return out;
  }

  // Finder reads: until the count is reached, a second of silence after a byte, or the
  // overall limit of 5 ms per requested byte.
  const int64_t final_deadline = now_ms() + int64_t{kPerByteMs} * max_bytes;
  int64_t silence_deadline = final_deadline;
  while (out.size() < want) {
    const int64_t deadline = std::min(final_deadline, silence_deadline);
    if (now_ms() >= deadline) break;
    const short ready = wait_for(o->fd, POLLIN, deadline);
    if (ready == 0) break;
    const long got = (ready & POLLIN) ? read_some(o->fd, out, want - out.size()) : 0;
    if (got < 0 || (got == 0 && (ready & kGone))) {  // gone: return what came, never spin
      o->failed = true;
      break;
    }
    if (got > 0) silence_deadline = now_ms() + kInterByteMs;
  }
  return out;
}

int TermiosSerial::write_bytes(int port, const std::string& bytes) {
  Open* o = find_open(port);
  return o ? write_within(*o, bytes, kWriteStallMs) : 0;
}

int TermiosSerial::write_bytes_briefly(int port, const std::string& bytes) {
  Open* o = find_open(port);
  if (!o) return 0;
  // A line still full since the last brief write is not waited for again: a program that
  // stopped reading costs the wait once, not on every answer.
  const int written = write_within(*o, bytes, o->stuck ? 0 : kBriefWriteMs);
  o->stuck = written < static_cast<int>(bytes.size());
  return written;
}

int TermiosSerial::write_within(Open& o, const std::string& bytes, int stall_ms) {
  if (o.failed) return 0;
  int64_t deadline = now_ms() + stall_ms;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        retry_on_eintr([&] { return write(o.fd, bytes.data() + done, bytes.size() - done); });
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      deadline = now_ms() + stall_ms;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (now_ms() < deadline) {
        const short ready = wait_for(o.fd, POLLOUT, deadline);
        if (ready & POLLOUT) continue;
        if (ready & kGone) o.failed = true;
      }
    } else if (n < 0) {
      o.failed = true;  // EIO of a hung-up line, ENODEV of an unplugged adapter
    }
    break;  // time limit, hang-up or another failure: the rest is dropped
  }
  return static_cast<int>(done);
}

bool TermiosSerial::close_port(int port) {
  auto it = open_.find(port);
  if (it == open_.end()) return false;
  const int fd = it->second.fd;
  PseudoTerminal offered = it->second.offered;
  open_.erase(it);
  if (port == crash_port_) keep_crash_port(-1);
  if (offered.master >= 0) {
    forget_crash_link(offered.link);
    close_linked_pty(offered);
    return true;
  }
  ioctl(fd, TIOCNXCL);
  close(fd);  // never retried: the descriptor is gone even when close reports EINTR
  return true;
}

bool TermiosSerial::offer_port(int port) {
  if (port < 1 || port > 256 || find_open(port)) return false;
  // A real port, or a link that leads to a device, is never taken over; a link an earlier
  // offer left is, whatever it leads to now.
  const std::string device = port_device_path(port, ports_folder_, link_exists);
  const std::string name = "com" + std::to_string(port);
  const std::string link = ports_folder_.empty() ? name : ports_folder_ + "/" + name;
  // Another user's link is neither followed nor replaced: the port stays his, unused.
  std::string target = device, refused;
  if (!device.empty() && !follow_trusted_links(device, target, refused)) {
    report_failure(port, device, refused, true);
    return false;
  }
  struct stat st;
  std::string unusable_mark;
  if (!device.empty() && stat(target.c_str(), &st) == 0 &&
      !(device == link && left_by_an_offer(link, unusable_mark))) {
    note(unusable_mark);
    return false;
  }
  note(unusable_mark);
  PseudoTerminal pty;
  std::string error;
  if (!open_linked_pty(link, pty, error)) {
    report_failure(port, link, "cannot offer a pseudo-terminal: " + error, true);
    return false;
  }
  const std::string line = std::string(program_invocation_short_name) + ": " + name +
                           " is offered at " + link + " (" + pty.partner_path +
                           ") for a program on this machine\n";
  std::fputs(line.c_str(), stderr);
  open_[port] = Open{pty.master, false, pty, false, {}};
  keep_crash_link(pty.link, pty.partner_path);
  return true;
}

bool TermiosSerial::set_control_lines(int port, int dtr, int rts) {
  Open* o = find_open(port);
  if (!o) return false;
  int raise = 0, lower = 0;
  for (const auto& [wanted, line] : {std::pair{dtr, TIOCM_DTR}, std::pair{rts, TIOCM_RTS}}) {
    if (wanted == kLineOn) raise |= line;
    if (wanted == kLineOff) lower |= line;
  }
  if ((lower == 0 || ioctl(o->fd, TIOCMBIC, &lower) == 0) &&
      (raise == 0 || ioctl(o->fd, TIOCMBIS, &raise) == 0))
    return true;
  if (errno == ENOTTY) return true;  // a pseudo-terminal
  const std::string line = std::string(program_invocation_short_name) + ": com" +
                           std::to_string(port) +
                           ": cannot set DTR and RTS: " + std::strerror(errno) + "\n";
  std::fputs(line.c_str(), stderr);
  return false;
}

void TermiosSerial::set_crash_bytes(int port, const std::string& bytes, const std::string& then) {
  crash_port_ = port;
  keep_crash_bytes(bytes, then);
  const Open* o = find_open(port);
  keep_crash_port(o ? o->fd : -1);
}

int TermiosSerial::wait_handle(int port) {
  Open* o = find_open(port);
  if (!o || o->failed || o->buffered.size() >= kBufferLimit) return -1;
  return o->fd;
}

bool TermiosSerial::answer_waiting(int port, const std::string& code) {
  Open* o = find_open(port);
  if (!o) return false;
  if (!o->failed && o->buffered.size() < kBufferLimit &&
      read_some(o->fd, o->buffered, kBufferLimit - o->buffered.size()) < 0)
    o->failed = true;
  return holds_answer(o->buffered, code);
}

bool TermiosSerial::port_failed(int port) {
  Open* o = find_open(port);
  if (!o) return false;
  if (!o->failed) {
    pollfd p{o->fd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & kGone)) o->failed = true;
  }
  return o->failed;
}

}  // namespace veltra
