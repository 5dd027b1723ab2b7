#include "platform/linux/sdl_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace veltra {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// SDL's dummy video driver gives a real window surface without a display.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(window.open(250, 100, 950, 500, "test"));
  }
  void TearDown() override { window.close(); }

  int dark_pixels(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += window.pixel_at(x, y) != SdlWindow::kBackgroundColour;
    return n;
  }
  // First and last row with text in a band of columns, {-1, -1} when there is none.
  std::pair<int, int> inked_rows(int x0, int x1) {
    int top = -1, bottom = -1;
    for (int y = 0; y < 500; ++y)
      if (dark_pixels(x0, y, x1, y + 1) > 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    return {top, bottom};
  }

  SdlWindow window;
};

TEST_F(SdlWindowTest, DefaultFontIsSmallAndChosenSizesCountAtNinetySixDots) {
  EXPECT_EQ(window.pixel_at(0, 0), SdlWindow::kBackgroundColour);
  EXPECT_EQ(window.pixel_at(950, 0), -1);
  window.move_pen(10, 10);
  window.print("888");
  const auto [small_top, small_bottom] = inked_rows(0, 200);
  EXPECT_GE(small_top, 10);
  EXPECT_LE(small_bottom - small_top + 1, 14);  // digits of a 16 px font

  window.choose_font("Ariel", 50, 700);
  window.move_pen(400, 100);
  window.print("8");
  const auto [top, bottom] = inked_rows(400, 500);
  // A digit is about 0.7 em: 50 pt at 96 dpi is 67 px, so about 46 px (at 72 dpi: 35).
  EXPECT_GE(bottom - top + 1, 42);
  EXPECT_LE(bottom - top + 1, 52);
  EXPECT_GT(dark_pixels(400, 100, 500, 200), 0);
  bool text_colour_used = false;
  for (int x = 400; x < 450 && !text_colour_used; ++x)
    text_colour_used = window.pixel_at(x, (top + bottom) / 2) == SdlWindow::kTextColour;
  EXPECT_TRUE(text_colour_used);
}

TEST_F(SdlWindowTest, BlanksEraseAndPrintsContinueWhereTheLastEnded) {
  window.choose_font("Ariel", 50, 700);
  window.move_pen(10, 100);
  window.print("12");
  window.print("");
  window.print("34\r\n");  // the line end is dropped and does not move the pen
  window.print("56");
  window.move_pen(10, 300);
  window.print("123456");
  int differ = 0;
  for (int dy = 0; dy < 90; ++dy)
    for (int x = 0; x < 700; ++x)
      differ += window.pixel_at(x, 100 + dy) != window.pixel_at(x, 300 + dy);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(dark_pixels(0, 100, 700, 190), 0);

  window.move_pen(10, 300);
  window.print("             ");  // 13 blanks are wider than the six digits
  EXPECT_EQ(dark_pixels(0, 300, 700, 390), 0);
  // A face that is not installed still gives a font; the same call again is served the same.
  window.choose_font("No Such Face", 20, 400);
  window.move_pen(10, 420);
  window.print("Veltra");
  EXPECT_GT(dark_pixels(0, 420, 200, 450), 0);
}

TEST_F(SdlWindowTest, ReprintingTheSameTextStillRestoresWhatWasDrawnOver) {
  window.choose_font("Ariel", 50, 700);
  window.move_pen(10, 100);
  window.print("14.2");
  std::vector<std::int64_t> before;
  for (int x = 0; x < 400; ++x) before.push_back(window.pixel_at(x, 130));
  window.move_pen(60, 100);  // overlaps the right part of the first print
  window.print("8888");
  window.move_pen(60, 100);
  window.print("            ");  // wider than the overlap: only the left of "14.2" is left
  window.move_pen(10, 100);
  window.print("14.2");  // the same text at the same place, but the canvas under it changed
  std::vector<std::int64_t> after;
  for (int x = 0; x < 400; ++x) after.push_back(window.pixel_at(x, 130));
  EXPECT_EQ(after, before);
}

// An erased field keeps what is printed back into it unchanged and loses the rest, also the
// small type of a longer reading.
TEST_F(SdlWindowTest, EraseToClearsWhatTheNextPrintsDoNotPutBack) {
  auto reading = [&](const std::string& digit, const std::string& small) {
    window.choose_font("Ariel", 50, 700);
    window.move_pen(750, 45);
    window.erase_to(950);
    window.print("S");
    window.print(digit);
    if (small.empty()) return;
    window.choose_font("Ariel", 20, 20);
    window.print(small);
    window.choose_font("Ariel", 50, 700);
  };
  reading("9", "+40db");
  const int s9_right = inked_rows(880, 950).first;
  ASSERT_GE(s9_right, 0);  // the small type reaches this far
  reading("9", "+40db");   // the same reading again
  EXPECT_GE(inked_rows(880, 950).first, 0);
  reading("5  ", "");
  window.move_pen(0, 0);  // what was erased and not put back goes at the next drawing
  EXPECT_EQ(dark_pixels(860, 45, 950, 110), 0);
  EXPECT_GT(dark_pixels(750, 45, 850, 110), 0);
}

TEST_F(SdlWindowTest, KeysBecomeVirtualKeyCodesAndOtherEventsAreSkipped) {
  auto push_key = [](Uint32 type, SDL_Keycode sym, int repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = Uint8(repeat);
    SDL_PushEvent(&e);
  };
  push_key(SDL_KEYDOWN, SDLK_AC_BACK, 0);  // a browser key, no key of the keyboard
  push_key(SDL_KEYDOWN, SDLK_ESCAPE, 0);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  SDL_PushEvent(&click);
  push_key(SDL_KEYDOWN, SDLK_q, 0);
  push_key(SDL_KEYDOWN, SDLK_q, 1);  // auto-repeat
  push_key(SDL_KEYUP, SDLK_q, 0);
  push_key(SDL_KEYUP, SDLK_KP_ENTER, 0);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);

  struct Want {
    EventKind kind;
    int code;
  } wants[] = {{EventKind::key_down, 27}, {EventKind::key_down, 81}, {EventKind::key_down, 81},
               {EventKind::key_up, 81},   {EventKind::key_up, 13},   {EventKind::close, 0}};
  for (const Want& want : wants) {
    const WindowEvent got = window.wait_event();
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.code, want.code);
  }
}

// Runs with a window and, when there is no display, without one.
class TimerAndSignals : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", GetParam(), 1);
    EXPECT_EQ(window.open(250, 100, 950, 500, "test"), std::string(GetParam()) == "dummy");
  }
  void TearDown() override { window.close(); }
  SdlWindow window;
};

TEST_P(TimerAndSignals, TicksThatFellDueWhileBusyArriveOnce) {
  window.start_timer(1, 20);
  WindowEvent e = window.wait_event();
  EXPECT_EQ(e.kind, EventKind::timer_tick);
  EXPECT_EQ(e.code, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // about 15 ticks fall due
  const auto start = Clock::now();
  EXPECT_EQ(window.wait_event().kind, EventKind::timer_tick);
  EXPECT_LT(seconds_since(start), 0.015);
  // Then the timer's own pace: about five ticks in 100 ms, not the fifteen that were missed.
  int ticks = 1;
  while (seconds_since(start) < 0.1)
    if (window.wait_event().kind == EventKind::timer_tick) ++ticks;
  EXPECT_GE(ticks, 3);
  EXPECT_LE(ticks, 8);
}

TEST_P(TimerAndSignals, SignalsCloseAndAStoppedTimerIsSilent) {
  for (int sig : {SIGTERM, SIGINT}) {
    window.start_timer(1, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a tick is waiting
    window.stop_timer(1);
    raise(sig);
    const WindowEvent e = window.wait_event();
    EXPECT_EQ(e.kind, EventKind::close) << "signal " << sig;
  }
  // Printing without a window is simply lost.
  window.move_pen(10, 10);
  window.print("lost or drawn");
}

TEST_P(TimerAndSignals, AWatchedDescriptorEndsTheWaitWhenBytesArriveAndOnlyThen) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  window.start_timer(1, 400);
  window.watch_inputs({pipe_ends[0]});
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(write(pipe_ends[1], "x", 1), 1);
  });
  const auto start = Clock::now();
  const WindowEvent e = window.wait_event();
  writer.join();
  EXPECT_EQ(e.kind, EventKind::input_ready);
  EXPECT_EQ(e.code, pipe_ends[0]);
  EXPECT_LT(seconds_since(start), 0.2);  // long before the tick
  // No longer watched, the unread byte wakes nothing: the next event is the tick.
  window.watch_inputs({});
  EXPECT_EQ(window.wait_event().kind, EventKind::timer_tick);
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

INSTANTIATE_TEST_SUITE_P(Window, TimerAndSignals, ::testing::Values("dummy", "no-such-driver"));

}  // namespace
}  // namespace veltra
