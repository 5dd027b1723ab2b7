#include "platform/linux/hamlib_watchdog.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/linux/hamlib_rig.h"
#include "platform/linux/system_call.h"

namespace veltra {

namespace {

int panel_end = -1;

// Tries at releasing PTT, a pause apart: about two seconds in all.
constexpr int kReleaseAttempts = 8;
constexpr int kRetryPauseMs = 250;

void tell(const std::string& line) {
  if (panel_end < 0) return;
  const ssize_t n =
      retry_on_eintr([&] { return send(panel_end, line.data(), line.size(), MSG_NOSIGNAL); });
  (void)n;
}

// The child: reads "radio MODEL SPEED ADDRESS" lines and "end"; the socket closed without
// "end" un-keys the last radio named.
[[noreturn]] void watch(int fd) {
  // The terminal's Ctrl+C and a hang-up reach the whole group; the watchdog stays for the
  // panel's own end.
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE}) std::signal(sig, SIG_IGN);
  std::string got;
  char buffer[512];
  while (true) {
    const ssize_t n = retry_on_eintr([&] { return read(fd, buffer, sizeof buffer); });
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    if (got.size() > 65536) got.erase(0, got.size() - 4096);
  }
  int model = 0;
  int speed = 0;
  std::string address;
  bool clean = false;
  std::istringstream lines(got);
  for (std::string line; std::getline(lines, line);) {
    if (line == "end") clean = true;
    std::istringstream words(line);
    std::string word;
    if (words >> word && word == "radio" && words >> model >> speed) {
      std::getline(words >> std::ws, address);
      clean = false;
    }
  }
  if (!clean && model > 0) {
    // The panel's own connection may still be closing: a network rig server can reset one
    // made meanwhile. A keyed transmitter is worth a few more tries, the first at once.
    std::string why;
    bool done = false;
    int waited_ms = 0;
    for (int attempt = 1; !done && attempt <= kReleaseAttempts; ++attempt) {
      if (attempt > 1) {
        usleep(static_cast<useconds_t>(kRetryPauseMs * 1000));
        waited_ms += kRetryPauseMs;
      }
      HamlibRig rig(model, address, speed);
      why.clear();
      done = rig.open(why) == RigStatus::done && rig.set_ptt(false) == RigStatus::done;
      if (!done && why.empty()) why = "the radio did not take PTT off";
    }
    std::fprintf(
        stderr, "veltra ended without releasing the transmitter: %s\n",
        done ? (waited_ms == 0 ? std::string("PTT set off through Hamlib")
                               : "PTT set off through Hamlib after " + std::to_string(waited_ms) +
                                     " ms of retries")
                   .c_str()
             : ("PTT not set off after " + std::to_string(kReleaseAttempts) + " tries: " + why)
                   .c_str());
  }
  _exit(0);
}

}  // namespace

void start_hamlib_watchdog() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  const pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return;
  }
  if (child == 0) {
    close(ends[0]);
    watch(ends[1]);
  }
  close(ends[1]);
  panel_end = ends[0];
}

void watch_hamlib_radio(int model, const std::string& address, int speed) {
  tell("radio " + std::to_string(model) + " " + std::to_string(speed) + " " + address + "\n");
}

void end_hamlib_watchdog() {
  tell("end\n");
  if (panel_end >= 0) close(panel_end);
  panel_end = -1;
}

}  // namespace veltra
