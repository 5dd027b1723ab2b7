/* The least a poll of the radio can cost: every 50 ms one question ("FA;" and "SM;" in turn)
 * to the port named on the command line, and its answer read when it arrives, with nothing
 * else done. scripts/bench-idle.sh runs it beside the panel, so the panel's processor share
 * can be read against the wake-ups that any program polling this way pays for. */
#include <poll.h>
#include <unistd.h>

#include "floor_port.h"

int main(int argc, char** argv) {
  const int fd = open_radio_port(argc, argv);
  if (fd < 0) return argc != 2 ? 2 : 1;
  char buf[256];
  long long next = now_ms();
  for (int turn = 0;; turn ^= 1) {
    if (write(fd, turn ? "SM;" : "FA;", 3) != 3) return 1;
    next += 50;
    for (long long left; (left = next - now_ms()) > 0;) {
      struct pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, (int)left) <= 0) continue;
      if ((p.revents & (POLLHUP | POLLERR)) || read(fd, buf, sizeof buf) < 0) return 1;
    }
  }
}
