// A window that records every drawing call as a line of text and hands out scripted events;
// when the script is used up it reports a close.
#pragma once
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/panel_window.h"

namespace veltra {

class FakeWindow : public PanelWindow {
 public:
  std::vector<std::string> calls;  // "open 250 100 950 500 caption", "font Ariel 50 700",
                                   // "pen 50 45", "print USB", "timer 1 50", ...
  std::deque<WindowEvent> events;
  bool is_open = false;
  int pen_x = 0;
  int pen_y = 0;
  int font_points = 16;
  std::vector<int> watched;       // the handles given to the last watch_inputs
  std::function<void()> on_wait;  // runs at the start of every wait, before the event is taken
  int key_typed_ahead = 0;        // what waiting_key reports: a key pressed while busy, or 0
  WindowSize client;              // what size reports: the size opened, or as a test resizes it

  bool open(int x, int y, int width, int height, const std::string& caption) override {
    is_open = true;
    client = {width, height};
    calls.push_back("open " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(width) + " " + std::to_string(height) + " " + caption);
    return true;
  }
  void start_timer(int id, int ms) override {
    calls.push_back("timer " + std::to_string(id) + " " + std::to_string(ms));
  }
  void stop_timer(int id) override { calls.push_back("stop timer " + std::to_string(id)); }
  WindowEvent wait_event() override {
    if (on_wait) on_wait();
    if (events.empty()) return {EventKind::close, 0};
    WindowEvent e = events.front();
    events.pop_front();
    return e;
  }
  int waiting_key() override { return key_typed_ahead; }
  void watch_inputs(const std::vector<int>& handles) override { watched = handles; }
  void close() override {
    is_open = false;
    calls.push_back("close");
  }
  void choose_font(const std::string& face, int points, int weight) override {
    calls.push_back("font " + face + " " + std::to_string(points) + " " + std::to_string(weight));
    font_points = points;
  }
  void move_pen(int x, int y) override {
    calls.push_back("pen " + std::to_string(x) + " " + std::to_string(y));
    pen_x = x;
    pen_y = y;
  }
  void print(const std::string& text) override {
    calls.push_back("print " + text);
    const Ink cell{pen_x, pen_y, text_width(text), font_points, text};
    cover(cell);
    ink.push_back(cell);
    pen_x += cell.width;
  }
  void erase_to(int x_end) override {
    calls.push_back("erase to " + std::to_string(x_end));
    cover({pen_x, pen_y, x_end - pen_x, font_points, ""});
  }

  WindowSize size() const override { return client; }
  void set_colours(std::uint32_t ink_colour, std::uint32_t background) override {
    char text[32];
    std::snprintf(text, sizeof text, "colours %06x %06x", unsigned(ink_colour),
                  unsigned(background));
    calls.push_back(text);
    ink.clear();
  }

  // What the surface shows, as a proportional font would leave it: a blank is narrower than
  // a letter, so blanks alone may not cover a longer text; each print is opaque over its own
  // cell only.
  struct Ink {
    int x, y, width, height;
    std::string text;
  };
  std::vector<Ink> ink;

  // The texts still showing in the band from x_from to x_to at pen row y, left to right.
  std::vector<std::string> ink_in(int y, int x_from, int x_to) const {
    std::vector<const Ink*> found;
    for (const Ink& i : ink)
      if (i.y == y && i.x < x_to && i.x + i.width > x_from) found.push_back(&i);
    std::sort(found.begin(), found.end(), [](const Ink* a, const Ink* b) { return a->x < b->x; });
    std::vector<std::string> out;
    for (const Ink* i : found) out.push_back(i->text);
    return out;
  }

  // Clears the ink under a cell (rows y to y + height, columns x to x + width); what a text
  // showed left or right of the cell stays visible.
  void cover(const Ink& cell) {
    if (cell.width <= 0) return;
    std::vector<Ink> kept;
    for (const Ink& i : ink) {
      const bool overlaps = i.x < cell.x + cell.width && cell.x < i.x + i.width &&
                            i.y < cell.y + cell.height && cell.y < i.y + i.height;
      if (!overlaps) {
        kept.push_back(i);
        continue;
      }
      if (i.x < cell.x) kept.push_back({i.x, i.y, cell.x - i.x, i.height, i.text});
      const int cell_end = cell.x + cell.width;
      if (i.x + i.width > cell_end)
        kept.push_back({cell_end, i.y, i.x + i.width - cell_end, i.height, i.text});
    }
    ink = kept;
  }

  int text_width(const std::string& text) const {
    int width = 0;
    for (char c : text) width += c == ' ' ? font_points * 3 / 10 : font_points * 6 / 10;
    return width;
  }

  // Texts printed, in order, without the other calls.
  std::vector<std::string> printed() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("print ", 0) == 0) out.push_back(c.substr(6));
    return out;
  }
};

}  // namespace veltra
