// A window that records every drawing call as a line of text and hands out scripted events;
// when the script is used up it reports a close.
#pragma once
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
  std::vector<int> watched;       // the handles given to the last watch_inputs
  std::function<void()> on_wait;  // runs at the start of every wait, before the event is taken

  bool open(int x, int y, int width, int height, const std::string& caption) override {
    is_open = true;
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
  void watch_inputs(const std::vector<int>& handles) override { watched = handles; }
  void close() override {
    is_open = false;
    calls.push_back("close");
  }
  void choose_font(const std::string& face, int points, int weight) override {
    calls.push_back("font " + face + " " + std::to_string(points) + " " + std::to_string(weight));
  }
  void move_pen(int x, int y) override {
    calls.push_back("pen " + std::to_string(x) + " " + std::to_string(y));
  }
  void print(const std::string& text) override { calls.push_back("print " + text); }

  // Texts printed, in order, without the other calls.
  std::vector<std::string> printed() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("print ", 0) == 0) out.push_back(c.substr(6));
    return out;
  }
};

}  // namespace veltra
