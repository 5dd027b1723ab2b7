// A panel on fake platform parts in the state set-up leaves (start values, default band table
// and channels, a radio that did not answer), then connected to that radio on the 20 m row in
// USB at 14.2 MHz: the radio on port 1 by default, answering from `answers`. With helpers to
// press keys, run ticks and read back what was spoken, written and logged.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/set_up_radio.h"
#include "controls/radio_fixture.h"
#include "core/command_forms.h"
#include "keys/key_dispatcher.h"

namespace veltra {

struct PanelRig : RadioFixture {
  explicit PanelRig(int radio_id = kDefaultRadio, int port_number = 1) : RadioFixture(port_number) {
    s = set_up_state(radio_port);
    serial.open_port(radio_port, s.baud_rate);
    serial.set_immediate_reads(radio_port);
    // The radio answered: who it is, and where it stands.
    apply_radio_identity(s, radio_id);
    s.running = 1;
    s.connected = 1;
    s.mode = Mode::usb;
    s.band = 6;
    s.frequency_hz = 14200000;
    s.last_frequency_reply = "FA00014200000";
  }

  // What set-up leaves for a radio on the port, made once on a panel of its own, so that what
  // it sent, said and wrote stays there.
  static const RadioState& set_up_state(int port) {
    static std::map<int, RadioState> made;
    const auto [state, added] = made.try_emplace(port);
    if (added) {
      FakePanel start;
      start.serial.present = {port};
      start.s.com_port = port;
      start.s.baud_rate = 9600;
      start.s.band_option = "7";
      set_up_radio(start.p);
      state->second = start.s;
    }
    return state->second;
  }

  void event(EventKind kind, int code = 0) {
    p.event = {kind, code};
    handle_window_event(p);
  }
  void down(int code) { event(EventKind::key_down, code); }
  void up(int code) { event(EventKind::key_up, code); }
  // A full press: down and up.
  void press(int code) {
    down(code);
    up(code);
  }
  void tick() { event(EventKind::timer_tick, 1); }

  std::vector<std::string> log_lines() { return split_lines(files.files["debug.dat"]); }
};

}  // namespace veltra
