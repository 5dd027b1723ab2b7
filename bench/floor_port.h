/* What both floor loops share: the monotonic clock in milliseconds and the radio's port opened
 * raw and non-blocking, as the panel opens it. */
#pragma once
#include <fcntl.h>
#include <stdio.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static long long now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

/* The port named on the command line, or -1 after saying why. */
static int open_radio_port(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s PORT\n", argv[0]);
    return -1;
  }
  int fd = open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK);
  struct termios t;
  if (fd < 0 || tcgetattr(fd, &t) != 0) {
    perror(argv[1]);
    return -1;
  }
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
  return fd;
}
