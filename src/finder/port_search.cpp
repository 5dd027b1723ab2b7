#include "finder/port_search.h"

namespace veltra {

namespace {

// The console is polled, never waited for; only the lower-case "q" quits.
bool quit_requested(FinderContext& f) {
  if (f.console.read_key() != "q") return false;
  f.state.search_result = -1;
  return true;
}

// True when a radio answered on port n at one of the speeds.
bool try_speeds(FinderContext& f, int n) {
  FinderState& s = f.state;
  for (int speed : kSearchSpeeds) {
    if (quit_requested(f)) return false;
    s.port_under_test = n;
    s.speed_under_test = speed;
    // Not tested: a port that fails to open now simply gives no answer.
    f.serial.open_port(n, speed);
    s.search_result = 0;
    probe_port(f);
    f.serial.close_port(n);
    if (s.search_result == 1) {
      s.found_port = n;
      s.found_speed = speed;
      return true;
    }
  }
  return false;
}

}  // namespace

void search_ports(FinderContext& f) {
  FinderState& s = f.state;
  s.search_result = 0;
  f.words.speak_word("fcps");
  for (int n = kFirstPort; n <= kLastPort; ++n) {
    if (quit_requested(f)) return;
    // A quick open and close tells whether the port exists and is free.
    if (!f.serial.open_port(n, kSearchSpeeds.front())) continue;
    f.serial.close_port(n);
    f.console.write_line("Com: " + digits(n) + " ");
    if (try_speeds(f, n) || s.search_result == -1) return;
  }
}

void probe_port(FinderContext& f) {
  FinderState& s = f.state;
  const int n = s.port_under_test;
  f.serial.write_bytes(n, ";;;");  // ends whatever partial command the radio may hold
  f.words.speak_pause();
  f.serial.write_bytes(n, "FA;");
  f.words.speak_pause();
  s.probe_answer = f.serial.read_bytes(n, 255);
  if (position(s.probe_answer, "FA") > 0) s.search_result = 1;
}

}  // namespace veltra
