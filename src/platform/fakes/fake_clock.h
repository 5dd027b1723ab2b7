// A clock that moves only when told to (sleep_ms moves it), a fixed local time, and a
// scripted random source.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"

namespace veltra {

class FakeClock : public Clock {
 public:
  LocalTime now{2026, 12, 18, 9, 5, 7};
  int64_t ms = 0;
  // Called after each sleep: what a test lets happen meanwhile (a radio answering late).
  std::function<void()> on_sleep;
  LocalTime local_time() override { return now; }
  int64_t monotonic_ms() override { return ms; }
  void sleep_ms(int d) override {
    ms += d;
    if (on_sleep) on_sleep();
  }
};

class FakeRandom : public RandomSource {
 public:
  std::deque<int> values;
  int next_int() override {
    if (values.empty()) return 0;
    int v = values.front();
    values.pop_front();
    return v;
  }
};

class FakeConsole : public Console {
 public:
  std::vector<std::string> lines;
  std::deque<std::string> keys;  // one entry per read_key call; "" means no key
  void write_line(const std::string& text) override { lines.push_back(text); }
  std::string read_key() override {
    if (keys.empty()) return "";
    std::string k = keys.front();
    keys.pop_front();
    return k;
  }
};

}  // namespace veltra
