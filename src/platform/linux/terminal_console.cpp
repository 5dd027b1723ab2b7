#include "platform/linux/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/linux/system_call.h"

namespace veltra {
namespace {

// Every signal whose default ends the program, the faults included: each puts the terminal back
// first.
constexpr int kSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
                            SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGABRT, SIGSEGV,
                            SIGBUS,  SIGFPE,    SIGILL,  SIGTRAP, SIGSYS};

termios saved_settings;
termios raw_settings;
struct sigaction previous_stop_action;
volatile std::sig_atomic_t raw_mode = 0;
struct sigaction previous_actions[std::size(kSignals)];
bool handlers_installed = false;

void restore_terminal() {
  if (!raw_mode) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
  raw_mode = 0;
}

// Puts the terminal back and lets the signal do what it would have done without us.
void on_fatal_signal(int sig) {
  restore_terminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Ctrl+Z: the shell gets its terminal back as it was; on return the keys are read one by one
// again.
void on_stop_signal(int sig) {
  const bool was_raw = raw_mode;
  restore_terminal();
  std::signal(sig, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, sig);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);  // held while its handler runs
  std::raise(sig);                          // stops here until SIGCONT
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  if (was_raw && tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings) == 0) raw_mode = 1;
}

void install_handlers() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, nullptr);
  }
  sigaction(SIGTSTP, nullptr, &previous_stop_action);
  if (previous_stop_action.sa_handler != SIG_IGN) {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
  }
  handlers_installed = true;
}

void remove_handlers() {
  if (!handlers_installed) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &previous_actions[i], nullptr);
  sigaction(SIGTSTP, &previous_stop_action, nullptr);
  handlers_installed = false;
}

}  // namespace

TerminalConsole::TerminalConsole() {
  // Started without standard input: its number goes to the next file opened, which is no console.
  if (fcntl(STDIN_FILENO, F_GETFD) < 0) input_ended_ = true;
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_settings) != 0) return;
  termios raw = saved_settings;
  raw.c_lflag &= ~(ICANON | ECHO);  // keys one by one, unechoed; ISIG keeps Ctrl+C working
  raw.c_cc[VMIN] = 0;               // reads return at once
  raw.c_cc[VTIME] = 0;
  raw_settings = raw;
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(restore_terminal) == 0;
  install_handlers();
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    remove_handlers();
    return;
  }
  raw_mode = 1;
  terminal_ = true;
}

TerminalConsole::~TerminalConsole() {
  if (!terminal_) return;
  restore_terminal();
  remove_handlers();
}

void TerminalConsole::write_line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string TerminalConsole::read_key() {
  if (terminal_) {
    char keys[64];
    const ssize_t n = retry_on_eintr([&] { return read(STDIN_FILENO, keys, sizeof keys); });
    if (n <= 0) return "";
    tcflush(STDIN_FILENO, TCIFLUSH);  // keys pressed meanwhile are dropped, not queued
    return std::string(1, keys[0]);
  }

  if (input_ended_) return "";
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return "";
  if (p.revents & POLLNVAL) {
    input_ended_ = true;
    return "";
  }
  char c;
  const ssize_t n = retry_on_eintr([&] { return read(STDIN_FILENO, &c, 1); });
  if (n == 1) return std::string(1, c);
  if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) input_ended_ = true;
  return "";
}

}  // namespace veltra
