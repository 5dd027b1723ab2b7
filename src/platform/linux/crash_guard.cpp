#include "platform/linux/crash_guard.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/linux/pseudo_terminal.h"
#include "platform/linux/system_call.h"

namespace veltra {

namespace {

constexpr std::size_t kMostBytes = 63;
// Between the receive command and what follows it, so the radio is back on receive when the
// mode and power reach it.
constexpr long kRestorePauseNs = 300L * 1000 * 1000;

// What the crash handler writes and removes. Each part is published by its atomic field last,
// so a crash in the middle of an update finds the part absent, never half written.
struct LastWords {
  std::atomic<int> fd{-1};
  std::atomic<int> length{0};
  char bytes[kMostBytes + 1] = {};
  std::atomic<int> then_length{0};
  char then[kMostBytes + 1] = {};
  std::atomic<int> link_set{0};
  char link[4096] = {};
  char target[256] = {};
  // The handler runs here, so a crash that is a stack overflow still gets its words out.
  alignas(16) char stack[64 * 1024] = {};
};

LastWords last_words;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
                                 SIGSYS,  SIGTRAP, SIGXCPU, SIGXFSZ};

void remove_link_if_ours() {
  if (last_words.link_set.load() == 0) return;
  char seen[sizeof last_words.target];
  const ssize_t n = readlink(last_words.link, seen, sizeof seen - 1);
  if (n < 0 || static_cast<std::size_t>(n) != std::strlen(last_words.target) ||
      std::memcmp(seen, last_words.target, static_cast<std::size_t>(n)) != 0)
    return;
  unlink(last_words.link);
  char marker[sizeof last_words.link + sizeof kOfferMarkerSuffix];
  const std::size_t length = std::strlen(last_words.link);
  std::memcpy(marker, last_words.link, length);
  std::memcpy(marker + length, kOfferMarkerSuffix, sizeof kOfferMarkerSuffix);
  unlink(marker);
}

void write_all(int fd, const char* bytes, int n) {
  const ssize_t written =
      retry_on_eintr([&] { return write(fd, bytes, static_cast<std::size_t>(n)); });
  (void)written;
}

extern "C" void on_crash(int sig) {
  say_last_words_and_die(sig);
}

}  // namespace

void say_last_words_and_die(int sig) {
  say_last_words();
  // Blocked while the handler runs, the signal raised again ends the process on return, with
  // its own status (and core dump).
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  raise(sig);
}

void say_last_words() {
  const int fd = last_words.fd.load();
  const int n = last_words.length.load();
  if (fd >= 0 && n > 0) {
    write_all(fd, last_words.bytes, n);
    const int then = last_words.then_length.load();
    if (then > 0) {
      timespec pause{0, kRestorePauseNs};
      while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
      }
      write_all(fd, last_words.then, then);
    }
  }
  remove_link_if_ours();
}

void guard_against_crashes() {
  stack_t alternate{};
  alternate.ss_sp = last_words.stack;
  alternate.ss_size = sizeof last_words.stack;
  sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_handler = on_crash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (int sig : kCrashSignals) sigaction(sig, &action, nullptr);
}

void keep_crash_port(int fd) {
  last_words.fd.store(fd);
}

void keep_crash_bytes(const std::string& bytes, const std::string& then) {
  last_words.length.store(0);
  last_words.then_length.store(0);
  if (bytes.size() > kMostBytes) return;
  std::memcpy(last_words.bytes, bytes.data(), bytes.size());
  last_words.length.store(static_cast<int>(bytes.size()));
  if (then.size() > kMostBytes) return;
  std::memcpy(last_words.then, then.data(), then.size());
  last_words.then_length.store(static_cast<int>(then.size()));
}

void keep_crash_link(const std::string& link, const std::string& target) {
  last_words.link_set.store(0);
  if (link.empty() || link.size() >= sizeof last_words.link ||
      target.size() >= sizeof last_words.target)
    return;
  std::memcpy(last_words.link, link.c_str(), link.size() + 1);
  std::memcpy(last_words.target, target.c_str(), target.size() + 1);
  last_words.link_set.store(1);
}

void forget_crash_link(const std::string& link) {
  if (last_words.link_set.load() == 1 && link == last_words.link) last_words.link_set.store(0);
}

}  // namespace veltra
