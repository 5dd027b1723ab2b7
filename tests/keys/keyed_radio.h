// The scripted radio of the controls tests, connected and on the 20 m row in USB, with keys
// pressed through the real dispatcher: for the entry, channel and transmit keys.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "controls/radio_fixture.h"
#include "keys/key_codes.h"
#include "keys/key_dispatcher.h"

namespace veltra {

struct KeyedRadio : RadioFixture {
  explicit KeyedRadio(int radio_id = 21) {
    ready(radio_id);
    s.band = 6;
    s.mode = 2;
    s.frequency_hz = 14200000;
    s.last_frequency_reply = "FA00014200000";
    s.connected = 1;
    s.running = 1;
    s.entry_mhz = 999;
    s.recall_bank = 99;
    s.band_option = "7";
    s.power_watts = 100;
    s.keyer_speed = 15;
  }

  void event(EventKind kind, int code = 0) {
    p.event = {kind, code};
    handle_window_event(p);
  }
  void press(int code) {
    event(EventKind::key_down, code);
    event(EventKind::key_up, code);
  }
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
  void tick() { event(EventKind::timer_tick, 1); }

  // The commands sent, joined with ";" after each, as they went on the line.
  std::string line() const {
    std::string out;
    for (const std::string& c : sent()) out += c + ";";
    return out;
  }
  // The words said since the last call, without the pause words.
  std::vector<std::string> words() {
    std::vector<std::string> out;
    for (const std::string& w : split_lines(files.files["speech.log"]))
      if (w != "delay") out.push_back(w);
    files.files["speech.log"] = "";
    return out;
  }
  int pauses() const {
    int n = 0;
    for (const std::string& w : split_lines(files.files.at("speech.log")))
      if (w == "delay") ++n;
    return n;
  }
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
