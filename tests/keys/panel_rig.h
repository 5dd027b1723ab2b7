// A panel on fake platform parts, connected to a radio on port 1 at 14.2 MHz USB, with helpers
// to press keys, run ticks and read back what was spoken, sent and logged.
#pragma once
#include <string>
#include <vector>

#include "core/command_forms.h"
#include "fake_panel.h"
#include "keys/key_dispatcher.h"

namespace veltra {

struct PanelRig : FakePanel {
  PanelRig() {
    serial.present = {1};
    serial.open_port(1, 9600);
    serial.set_immediate_reads(1);
    s.com_port = 1;
    s.running = 1;
    s.connected = 1;
    s.radio_id = 19;
    set_mode_commands(s);
    s.mode = 2;
    s.band = 6;
    s.frequency_hz = 14200000;
    s.last_frequency_reply = "FA00014200000";
    s.tone_text = "999";
    s.entry_mhz = 999;
    s.recall_bank = 99;
    s.band_option = "7";
    s.monitor_level = "010";
    s.band_rows[6] = "02A00014200000B000142000009990";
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

  void forget_spoken() { files.files["speech.log"].clear(); }
  const std::string& sent() { return serial.written(1); }
  void forget_sent() { serial.ports[1].written.clear(); }
  std::vector<std::string> log_lines() { return split_lines(files.files["debug.dat"]); }
};

}  // namespace veltra
