#include "platform/linux/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "platform/linux/font_match.h"
#include "platform/linux/posix_clock.h"

namespace veltra {

namespace {

// Without a display SDL has no signal handling of its own worth using (its wait would poll),
// so SIGINT and SIGTERM write a byte into a pipe the wait blocks on.
int close_pipe[2] = {-1, -1};

extern "C" void on_close_signal(int) {
  const int saved = errno;
  const char byte = 1;
  const ssize_t written = write(close_pipe[1], &byte, 1);
  (void)written;
  errno = saved;
}

struct sigaction previous_int {};
struct sigaction previous_term {};

bool install_close_signals() {
  if (close_pipe[0] < 0 && pipe2(close_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  struct sigaction action {};
  action.sa_handler = on_close_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGINT, &action, &previous_int) == 0 &&
         sigaction(SIGTERM, &action, &previous_term) == 0;
}

void remove_close_signals() {
  sigaction(SIGINT, &previous_int, nullptr);
  sigaction(SIGTERM, &previous_term, nullptr);
}

// True when a close signal arrived; empties the pipe.
bool take_close_signal() {
  char buf[16];
  bool got = false;
  while (close_pipe[0] >= 0 && read(close_pipe[0], buf, sizeof buf) > 0) got = true;
  return got;
}

SDL_Color colour_of(std::uint32_t rgb) {
  return SDL_Color{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
}

// The video drivers worth trying, the ones whose display is named in the environment first.
std::string display_drivers() {
  std::string list;
  if (std::getenv("DISPLAY")) list += "x11,";
  if (std::getenv("WAYLAND_DISPLAY")) list += "wayland,";
  return list + "KMSDRM";
}

Uint32 mapped(const SDL_Surface* canvas, std::uint32_t rgb) {
  const SDL_Color c = colour_of(rgb);
  return SDL_MapRGB(canvas->format, c.r, c.g, c.b);
}

}  // namespace

struct SdlWindow::Impl {
  // Ticks are kept as deadlines and handed out by the wait itself: no timer thread, and a tick
  // missed while the caller was busy is one tick, not a queue of them.
  struct Timer {
    int interval_ms = 0;
    std::int64_t next_due_ms = 0;
  };

  bool video = false;     // SDL video subsystem is held
  bool headless = false;  // open failed: ticks and close signals only
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;
  bool drawn = false;  // canvas changed since the last present
  bool whole = true;   // the whole window is to be sent, not only dirty
  SDL_Rect dirty{};    // the cells printed since the last present
  std::map<int, Timer> timers;
  std::vector<int> watched;  // descriptors whose input ends the wait
  std::vector<pollfd> poll_fds;
  int display_fd = -1;         // the display connection's socket, when SDL tells it
  bool display_unread = true;  // the display may have events not yet taken
  std::int64_t last_pump_ms = 0;
  static constexpr int kPumpAnywayMs = 1000;

  bool ttf = false;
  std::map<std::string, TTF_Font*> open_fonts;    // by file, face index and pixel size
  std::map<std::string, TTF_Font*> chosen_fonts;  // by face, points and weight
  // The last few choices as the caller spelled them: the poll's reprints switch between two or
  // three types many times a second, found here without building the map's key.
  struct Choice {
    std::string face;
    int points;
    int weight;
    TTF_Font* font;
  };
  std::vector<Choice> recent_choices;
  TTF_Font* font = nullptr;
  int pen_x = 0;
  int pen_y = 0;
  std::uint32_t ink = kTextColour;
  std::uint32_t background = kBackgroundColour;

  // What each recent print left on the canvas. The poll reprints the same frequency and meter
  // many times a second; a print identical to what is already there draws nothing, so the
  // window is not rendered and presented again for it.
  struct Print {
    SDL_Rect cell;
    TTF_Font* font;
    std::string text;
    bool erased = false;  // inside an erase_to and not printed again yet
  };
  std::vector<Print> prints;
  bool any_erased = false;  // some print is marked erased

  // SDL_HasIntersection, without a library call for each recent print on every reprint.
  static bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
  }

  // Clears what an erase_to covered and no print has put back since. Deferred until something
  // else is drawn, so a field reprinted unchanged costs no drawing.
  void clear_erased() {
    if (!any_erased) return;
    any_erased = false;
    for (const Print& p : prints) {
      if (!p.erased) continue;
      SDL_FillRect(canvas, &p.cell, mapped(canvas, background));
      drawn = true;
    }
    std::erase_if(prints, [](const Print& p) { return p.erased; });
  }

  // The print of this text at the pen that is still on the canvas, or nullptr.
  Print* already_there(TTF_Font* f, std::string_view text) {
    for (Print& p : prints)
      if (p.cell.x == pen_x && p.cell.y == pen_y && p.font == f && p.text == text) return &p;
    return nullptr;
  }

  void remember(const SDL_Rect& cell, TTF_Font* f, const std::string& text) {
    std::erase_if(prints, [&](const Print& p) { return overlap(p.cell, cell); });
    if (prints.size() >= 64) prints.erase(prints.begin());
    prints.push_back({cell, f, text});
  }

  ~Impl() { release(); }

  // An empty canvas in the background colour; nothing printed on it is kept.
  void clear_canvas() {
    SDL_FillRect(canvas, nullptr, mapped(canvas, background));
    prints.clear();
    whole = true;
    drawn = true;
  }

  // A canvas of the window's new size; false when it is the size it was. The sizes of type
  // chosen for the old one go with it, as the panel chooses new ones.
  bool resize_canvas(int width, int height) {
    if (!canvas || (canvas->w == width && canvas->h == height) || width <= 0 || height <= 0)
      return false;
    SDL_Surface* resized =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!resized) return false;
    SDL_FreeSurface(canvas);
    canvas = resized;
    close_fonts();
    clear_canvas();
    return true;
  }

  void close_fonts() {
    prints.clear();
    for (auto& [key, f] : open_fonts) TTF_CloseFont(f);
    open_fonts.clear();
    chosen_fonts.clear();
    recent_choices.clear();
    font = nullptr;
  }

  void release() {
    timers.clear();
    display_fd = -1;
    close_fonts();
    if (ttf) TTF_Quit();
    ttf = false;
    if (canvas) SDL_FreeSurface(canvas);
    canvas = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video = false;
  }

  // The number of a timer that is due, after moving it to its next deadline; 0 when none is.
  // timeout_ms: then the time until the first deadline, -1 without timers.
  int take_due_tick(int& timeout_ms) {
    const std::int64_t now = now_ms();
    timeout_ms = -1;
    for (auto& [id, timer] : timers) {
      if (timer.next_due_ms <= now) {
        // One tick however long the caller was busy; the next keeps the timer's rhythm.
        while (timer.next_due_ms <= now) timer.next_due_ms += timer.interval_ms;
        return id;
      }
      const auto wait = static_cast<int>(timer.next_due_ms - now);
      if (timeout_ms < 0 || wait < timeout_ms) timeout_ms = wait;
    }
    return 0;
  }

  void present() {
    drawn = false;
    display_unread = true;
    SDL_Rect area = dirty;
    const bool all = whole;
    dirty = SDL_Rect{};
    whole = false;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    // A new print sends only its cells to the display; being shown again sends everything.
    if (all) {
      SDL_BlitSurface(canvas, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window);
      return;
    }
    const SDL_Rect bounds{0, 0, canvas->w, canvas->h};
    if (!SDL_IntersectRect(&area, &bounds, &area)) return;
    SDL_Rect at = area;
    SDL_BlitSurface(canvas, &area, target, &at);
    SDL_UpdateWindowSurfaceRects(window, &area, 1);
  }

  // Waits up to timeout_ms (-1: for ever) for input on a watched descriptor (or a hang-up)
  // and on extra (-1: none). The watched descriptor that has it, -1 when none has; extra_ready
  // tells whether extra has input or a signal broke the wait.
  int poll_watched(int timeout_ms, int extra, bool& extra_ready) {
    std::vector<pollfd>& fds = poll_fds;  // kept: no allocation on every wait
    fds.clear();
    for (int fd : watched) fds.push_back({fd, POLLIN, 0});
    if (extra >= 0) fds.push_back({extra, POLLIN, 0});
    const int n = poll(fds.data(), fds.size(), timeout_ms);
    extra_ready = n < 0;
    if (n <= 0) return -1;
    for (std::size_t i = 0; i < watched.size(); ++i)
      if (fds[i].revents) return fds[i].fd;
    extra_ready = extra >= 0 && fds.back().revents != 0;
    return -1;
  }

  static bool take_event(SDL_Event& e) {
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }

  // The next window event into e, or a watched descriptor's input. False on time-out (the
  // next tick is due) or when input came (then input_fd is set).
  bool next_window_event(SDL_Event& e, int timeout, int& input_fd) {
    input_fd = -1;
    bool display_ready = false;
    if (display_fd >= 0) {
      // Sleep on the display's socket and the watched ones. SDL reads the display (and turns
      // a stop signal into its quit event) when the display spoke, after a present or a signal,
      // and once a second besides (a signal that came while the panel was busy); answers and
      // ticks touch no window, so the wakes they cost are kept short.
      if (display_unread) SDL_PumpEvents();
      display_unread = false;
      if (take_event(e)) return true;
      input_fd = poll_watched(timeout, display_fd, display_ready);
      if (input_fd >= 0) return false;
      if (display_ready || now_ms() - last_pump_ms >= kPumpAnywayMs) {
        display_unread = true;
        last_pump_ms = now_ms();
      }
      return false;
    }
    if (watched.empty()) {
      if (timeout < 0) return SDL_WaitEvent(&e) != 0;
      return SDL_WaitEventTimeout(&e, timeout) != 0;
    }
    // A display whose connection SDL does not tell: look at the inputs every 10 ms.
    if (SDL_WaitEventTimeout(&e, timeout < 0 || timeout > 10 ? 10 : timeout)) return true;
    input_fd = poll_watched(0, -1, display_ready);
    return false;
  }

  WindowEvent wait_windowed() {
    if (canvas) clear_erased();
    for (;;) {
      if (drawn) present();
      int timeout = -1;
      if (const int id = take_due_tick(timeout)) return {EventKind::timer_tick, id};
      SDL_Event e;
      int input_fd = -1;
      if (!next_window_event(e, timeout, input_fd)) {
        if (input_fd >= 0) return {EventKind::input_ready, input_fd};
        continue;  // the next tick is due, or the display woke the wait for nothing
      }
      switch (e.type) {
        case SDL_QUIT:
          return {EventKind::close, 0};
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return {EventKind::close, 0};
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
              resize_canvas(e.window.data1, e.window.data2))
            return {EventKind::resized, 0};
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN ||
              e.window.event == SDL_WINDOWEVENT_RESTORED ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            drawn = true;  // shown again: put the kept canvas back
            whole = true;
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (const int code = virtual_key_of(e.key.keysym.sym, e.key.keysym.scancode))
            return {e.type == SDL_KEYDOWN ? EventKind::key_down : EventKind::key_up, code};
          break;
        default:
          break;
      }
    }
  }

  WindowEvent wait_headless() {
    for (;;) {
      if (take_close_signal()) return {EventKind::close, 0};
      int timeout = -1;
      if (const int id = take_due_tick(timeout)) return {EventKind::timer_tick, id};
      std::vector<pollfd> fds;
      if (close_pipe[0] >= 0) fds.push_back({close_pipe[0], POLLIN, 0});
      for (int fd : watched) fds.push_back({fd, POLLIN, 0});
      if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return {EventKind::close, 0};
      for (const pollfd& fd : fds)
        if (fd.revents && fd.fd != close_pipe[0]) return {EventKind::input_ready, fd.fd};
    }
  }

  bool ensure_ttf() {
    if (!ttf) ttf = TTF_Init() == 0;
    return ttf;
  }

  TTF_Font* find_font(const std::string& face, int pixels, int weight) {
    if (!ensure_ttf()) return nullptr;
    const FontFile file = match_font(face, weight);
    if (file.path.empty()) return nullptr;
    const std::string key =
        file.path + "#" + std::to_string(file.index) + "@" + std::to_string(pixels);
    auto it = open_fonts.find(key);
    if (it != open_fonts.end()) return it->second;
    TTF_Font* opened = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
    if (!opened) return nullptr;
    open_fonts[key] = opened;
    return opened;
  }

  TTF_Font* current_font() {
    if (!font) font = find_font(kDefaultFace, kDefaultFontPixels, kDefaultWeight);
    return font;
  }
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}
SdlWindow::~SdlWindow() = default;

bool SdlWindow::open(int x, int y, int width, int height, const std::string& caption) {
  Impl& w = *impl_;
  if (w.window || w.headless) return w.window != nullptr;
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The canvas goes to the window as a plain image; a GL renderer would only add threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Only drivers that show something; SDL would otherwise fall back to an invisible window.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, display_drivers().c_str());
  // A display server that is busy or still starting refuses the first connection: a few more
  // tries over half a second before the panel goes on without a window.
  bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int tries = 0;
       !video && tries < 5 && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")); ++tries) {
    SDL_Delay(100);
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (video) {
    w.video = true;
    w.window = SDL_CreateWindow(caption.c_str(), x, y, width, height,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    w.canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  }
  if (!w.window || !w.canvas) {
    std::fprintf(stderr, "%s: no display for the panel window (%s); running without it\n",
                 program_invocation_short_name, SDL_GetError());
    w.release();
    w.headless = true;
    install_close_signals();
    return false;
  }
  w.clear_canvas();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
  if (SDL_GetWindowWMInfo(w.window, &info) && info.subsystem == SDL_SYSWM_X11)
    w.display_fd = ConnectionNumber(info.info.x11.display);
#endif
  // Keys come as key events only; no text input or mouse motion to wake the wait.
  SDL_StopTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  w.drawn = true;
  return true;
}

void SdlWindow::start_timer(int timer_id, int interval_ms) {
  Impl& w = *impl_;
  if (!w.video && !w.headless) return;
  if (interval_ms < 1) interval_ms = 1;
  w.timers[timer_id] = {interval_ms, now_ms() + interval_ms};
}

void SdlWindow::stop_timer(int timer_id) {
  impl_->timers.erase(timer_id);
}

WindowEvent SdlWindow::wait_event() {
  if (impl_->window) return impl_->wait_windowed();
  if (impl_->headless) return impl_->wait_headless();
  return {EventKind::close, 0};
}

int SdlWindow::waiting_key() {
  if (!impl_->window) return 0;
  // Takes what the display sent into SDL's queue, where the next wait finds it.
  SDL_PumpEvents();
  SDL_Event keys[16];
  const int n = SDL_PeepEvents(keys, 16, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
  for (int i = 0; i < n; ++i) {
    if (keys[i].key.repeat) continue;
    if (const int code = virtual_key_of(keys[i].key.keysym.sym, keys[i].key.keysym.scancode))
      return code;
  }
  return 0;
}

void SdlWindow::watch_inputs(const std::vector<int>& handles) {
  impl_->watched.clear();
  for (int fd : handles)
    if (fd >= 0) impl_->watched.push_back(fd);
}

void SdlWindow::close() {
  if (impl_->headless) remove_close_signals();
  impl_->headless = false;
  impl_->release();
}

void SdlWindow::choose_font(const std::string& face, int points, int weight) {
  Impl& w = *impl_;
  for (const Impl::Choice& c : w.recent_choices) {
    if (c.points == points && c.weight == weight && c.face == face) {
      w.font = c.font;
      return;
    }
  }
  std::string key;
  for (char c : face) key += char(std::tolower(static_cast<unsigned char>(c)));
  key += "/" + std::to_string(points) + "/" + std::to_string(weight);
  TTF_Font* chosen = nullptr;
  if (auto it = w.chosen_fonts.find(key); it != w.chosen_fonts.end()) {
    chosen = it->second;
  } else {
    const int pixels = points > 0 ? font_pixels(points) : kDefaultFontPixels;
    // A face that cannot be opened leaves the current font chosen.
    chosen = w.find_font(face, pixels, weight);
    if (!chosen) return;
    w.chosen_fonts[key] = chosen;
  }
  w.font = chosen;
  if (w.recent_choices.size() >= 4) w.recent_choices.erase(w.recent_choices.begin());
  w.recent_choices.push_back({face, points, weight, chosen});
}

void SdlWindow::move_pen(int x, int y) {
  if (impl_->canvas) impl_->clear_erased();
  impl_->pen_x = x;
  impl_->pen_y = y;
}

void SdlWindow::print(const std::string& text) {
  Impl& w = *impl_;
  std::string_view shown = text;
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.remove_suffix(1);
  if (shown.empty() || !w.canvas) return;
  TTF_Font* f = w.current_font();
  if (!f) return;
  if (auto* same = w.already_there(f, shown)) {
    same->erased = false;
    w.pen_x += same->cell.w;
    return;
  }
  const std::string line(shown);
  int width = 0, height = 0;
  w.clear_erased();
  if (TTF_SizeText(f, line.c_str(), &width, &height) != 0) return;
  // Opaque: the whole cell behind the text gets the background first.
  SDL_Rect cell{w.pen_x, w.pen_y, width, TTF_FontHeight(f)};
  w.pen_x += width;
  w.remember(cell, f, line);
  SDL_FillRect(w.canvas, &cell, mapped(w.canvas, w.background));
  if (SDL_Surface* glyphs = TTF_RenderText_Blended(f, line.c_str(), colour_of(w.ink))) {
    SDL_Rect at{cell.x, cell.y, 0, 0};
    SDL_BlitSurface(glyphs, nullptr, w.canvas, &at);
    SDL_FreeSurface(glyphs);
  }
  if (SDL_RectEmpty(&w.dirty))
    w.dirty = cell;
  else
    SDL_UnionRect(&w.dirty, &cell, &w.dirty);
  w.drawn = true;
}

void SdlWindow::erase_to(int x_end) {
  Impl& w = *impl_;
  if (!w.canvas) return;
  w.clear_erased();
  TTF_Font* f = w.current_font();
  if (!f || x_end <= w.pen_x) return;
  const SDL_Rect area{w.pen_x, w.pen_y, x_end - w.pen_x, TTF_FontHeight(f)};
  for (Impl::Print& p : w.prints) {
    if (!Impl::overlap(p.cell, area)) continue;
    p.erased = true;
    w.any_erased = true;
  }
}

WindowSize SdlWindow::size() const {
  const SDL_Surface* c = impl_->canvas;
  if (!c) return {};
  return {c->w, c->h};
}

void SdlWindow::set_colours(std::uint32_t ink, std::uint32_t background) {
  Impl& w = *impl_;
  w.ink = ink;
  w.background = background;
  if (w.canvas) w.clear_canvas();
}

std::int64_t SdlWindow::pixel_at(int x, int y) const {
  const SDL_Surface* c = impl_->canvas;
  if (!c || x < 0 || y < 0 || x >= c->w || y >= c->h) return -1;
  const auto* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b;
  SDL_GetRGB(value, c->format, &r, &g, &b);
  return (std::int64_t(r) << 16) | (g << 8) | b;
}

}  // namespace veltra
