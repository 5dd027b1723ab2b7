// The panel as set-up leaves it, then connected to its radio (a RadioFixture's) on the 20 m row
// in USB at 14.2 MHz; for the key, poll and relay tests, with helpers to press and type keys,
// run ticks, and read back the words and the traffic log.
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app/set_up_radio.h"
#include "controls/radio_fixture.h"
#include "core/command_forms.h"
#include "keys/key_dispatcher.h"
#include "platform/key_codes.h"

namespace veltra {

struct PanelRig : RadioFixture {
  explicit PanelRig(int radio_id = kDefaultRadio, int port_number = kPort)
      : RadioFixture(port_number) {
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
  // Letters as their own codes; "." the point, "\n" Enter, " " Space.
  void type(const std::string& keys) {
    for (char c : keys) {
      if (c == '.')
        press(vk::point);
      else if (c == '\n')
        press(vk::enter);
      else
        press(static_cast<unsigned char>(c));
    }
  }

  // The words said since the last call, without the pause words.
  std::vector<std::string> words() {
    std::vector<std::string> out;
    for (const std::string& w : split_lines(files.files["speech.log"]))
      if (w != "delay") out.push_back(w);
    files.files["speech.log"] = "";
    return out;
  }
  // The pause words said since the speech log was last cleared (words(), said(), forget()).
  int pauses() const {
    int n = 0;
    for (const std::string& w : split_lines(files.files.at("speech.log")))
      if (w == "delay") ++n;
    return n;
  }
  std::vector<std::string> log_lines() { return split_lines(files.files["debug.dat"]); }
};

// True when the commands appear in this order on the line (others may stand between them).
inline bool in_order(const std::string& line, const std::vector<std::string>& commands) {
  const std::string whole = ";" + line;
  std::size_t at = 0;
  for (const std::string& c : commands) {
    const std::size_t found = whole.find(";" + c + ";", at);
    if (found == std::string::npos) return false;
    at = found + c.size() + 1;
  }
  return true;
}

}  // namespace veltra
