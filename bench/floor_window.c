/* bench/floor.c with a window: the same poll of the radio, plus an SDL window whose display
 * connection is read only when it speaks, as the panel reads it. scripts/bench-idle.sh runs it
 * beside the panel and the bare loop, so what a window costs on each wake-up is told apart
 * from the panel's own work. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include "floor_port.h"

int main(int argc, char** argv) {
  const int fd = open_radio_port(argc, argv);
  if (fd < 0) return argc != 2 ? 2 : 1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 950, 500, 0);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    fprintf(stderr, "no X11 window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 255, 255, 255));
  SDL_UpdateWindowSurface(window);
  const int display = ConnectionNumber(info.info.x11.display);
  int display_spoke = 1;
  char buf[256];
  long long next = now_ms();
  for (int turn = 0;; turn ^= 1) {
    if (write(fd, turn ? "SM;" : "FA;", 3) != 3) return 1;
    next += 50;
    for (long long left; (left = next - now_ms()) > 0;) {
      if (display_spoke) {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e))
          if (e.type == SDL_QUIT) return 0;
        display_spoke = 0;
      }
      struct pollfd p[2] = {{fd, POLLIN, 0}, {display, POLLIN, 0}};
      if (poll(p, 2, (int)left) <= 0) continue;
      if (p[1].revents) display_spoke = 1;
      if ((p[0].revents & (POLLHUP | POLLERR)) || (p[0].revents && read(fd, buf, sizeof buf) < 0))
        return 1;
    }
  }
}
