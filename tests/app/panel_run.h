// The whole panel (run_panel) over the fakes, driven one window wait at a time.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "app/run_panel.h"
#include "controls/radio_fixture.h"

namespace veltra {

inline constexpr const char* kConfig =
    "com=3\r\nspeed=9600\r\nPower=100\r\nSWR=0\r\nTUN=0\r\nBandopt=7\r\nPowCtl=0\r\nRelays=0\r\n"
    "Debug=0\r\n";
inline constexpr int kHandle = 1000 + RadioFixture::kPort;  // the fake's descriptor of port 3

// The panel run over the fakes, one scripted step per wait: each step may change the radio and
// returns the event the window delivers; 50 ms pass on the clock between waits.
struct PanelRun : RadioFixture {
  std::vector<std::function<WindowEvent()>> steps;
  std::size_t step = 0;
  std::vector<std::vector<int>> watched;  // what each wait watched

  PanelRun() {
    files.files["veltra.cfg"] = kConfig;
    answers = {
        {"ID", "ID024;"}, {"FA", "FA00007100000;"}, {"SM", "SM0005;"}, {"IF", if_answer(false)}};
    window.on_wait = [this] {
      clock.ms += 50;
      wake_if_due();
      watched.push_back(window.watched);
      if (step < steps.size()) window.events.push_back(steps[step++]());
    };
  }
  static WindowEvent tick() { return {EventKind::timer_tick, 1}; }
  static WindowEvent input() { return {EventKind::input_ready, kHandle}; }
  void run() { ASSERT_EQ(run_panel(p), 0); }
};

}  // namespace veltra
