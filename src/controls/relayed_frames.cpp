#include "controls/relayed_frames.h"

#include "controls/band_memory.h"
#include "controls/frequency_follow.h"
#include "controls/radio_follow.h"

namespace veltra {

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A frequency answer of the VFO the panel follows is shown, as the poll's own would be.
void show_relayed_frequency(Panel& p, const std::string& frame) {
  RadioState& s = p.state;
  if (s.connected != 1 || frame.size() != 14 ||
      frame.substr(0, 2) != (s.split != Split::off ? "FB" : "FA"))
    return;
  show_frequency(p, frame);
}

// What a relayed setting did to the radio, taken over by the panel.
void take_over_frame(Panel& p, const std::string& frame) {
  RadioState& s = p.state;
  const std::string code = upper(frame.substr(0, 2));
  const std::string rest = frame.substr(2);
  if ((code == "FA" || code == "FB") && rest.size() == 11 && all_digits(rest)) {
    s.last_set_command = code + rest + ";";
    // Shown as if the radio had reported it; the poll confirms it on its next turn.
    show_relayed_frequency(p, s.last_set_command);
  } else if ((code == "MD" && rest.size() == 1) ||
             (code == "OM" && left(rest, 1) == "0" && rest.size() == 2)) {
    follow_radio_mode(p, upper(rest).back(), false);
  } else if (code == "PC" && rest.size() == 3 && all_digits(rest)) {
    s.power_watts = int_value(rest);
  } else if ((code == "FT" || code == "TB") && rest.size() == 1 && all_digits(rest)) {
    follow_radio_split(p, rest != "0");
  } else if (code == "FR" && rest.size() == 1 && all_digits(rest)) {
    // Choosing the receive VFO transmits on it too: no split.
    follow_radio_split(p, false);
  } else if (code == "TX" && (rest.empty() || all_digits(rest))) {
    follow_radio_transmit(p, true);
  } else if (code == "RX" && rest.empty()) {
    follow_radio_transmit(p, false);
  }
}

// What one call's relayed traffic did, taken over: the radio's frequency reports shown, the
// turn's settings frame by frame, and the band row once the relay's activity has ended.
void take_over(Panel& p, const RelayOutcome& out) {
  for (const std::string& frame : out.radio_frames) show_relayed_frequency(p, frame);
  for (const std::string& frame : out.taken_frames) take_over_frame(p, frame);
  // The frequency answers taken while the relay was active left the band row alone; it now
  // holds what the radio reported, so the key works from where the radio is.
  if (out.activity_ended) update_band_row(p);
}

}  // namespace

void follow_relay_turn(Panel& p) {
  take_over(p, continue_relay_turn(p));
}

void follow_arrived_relay_answer(Panel& p) {
  take_over(p, take_arrived_relay_answer(p));
}

void follow_relay_bytes(Panel& p, const std::string& bytes) {
  take_over(p, take_relay_answer(p, bytes));
}

void finish_relay_activity(Panel& p) {
  take_over(p, end_relay_activity(p));
}

}  // namespace veltra
