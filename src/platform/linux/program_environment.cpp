#include "platform/linux/program_environment.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "platform/linux/crash_guard.h"

namespace veltra {

namespace {

// Every signal whose default action ends the process without a core dump, besides SIGTERM and
// SIGINT (which the window turns into its close) and SIGKILL and SIGSTOP (which cannot be
// caught); the real-time signals are added at run time.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

extern "C" void on_end_signal(int sig) {
  const int saved = errno;
  struct sigaction term {};
  sigaction(SIGTERM, nullptr, &term);
  if (term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) {
    // Nothing would end the panel in order (before the window is open, after it is closed):
    // the radio still gets its receive command, then the signal ends the process.
    say_last_words_and_die(sig);
  } else {
    raise(SIGTERM);
  }
  errno = saved;
}

void end_in_order_on(int sig) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void treat_ending_signals_as_terminate() {
  for (int sig : kEndingSignals) end_in_order_on(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) end_in_order_on(sig);
  std::signal(SIGPIPE, SIG_IGN);
}

std::string environment_setting(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string program_folder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace veltra
