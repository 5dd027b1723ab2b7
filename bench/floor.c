/* The least a poll of the radio can cost: every 50 ms one question ("FA;" and "SM;" in turn)
 * to the port named on the command line, and its answer read when it arrives, with nothing
 * else done. scripts/bench-idle.sh runs it beside the panel, so the panel's processor share
 * can be read against the wake-ups that any program polling this way pays for. */
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static long long now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s PORT\n", argv[0]);
    return 2;
  }
  int fd = open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK);
  struct termios t;
  if (fd < 0 || tcgetattr(fd, &t) != 0) {
    perror(argv[1]);
    return 1;
  }
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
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
