#include "keys/tuning_keys.h"

#include <climits>

#include "cat/cat_link.h"
#include "display/frequency_display.h"
#include "keys/key_codes.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// The largest frequency the 11-digit field and an int both hold.
constexpr long long kTopHz = INT_MAX;

// A step that would leave 0 Hz .. kTopHz is not taken: the command then re-sends the
// frequency in use instead of a negative or overflowed number.
void step_frequency(RadioState& s, int step_hz) {
  const long long next = static_cast<long long>(s.frequency_hz) + step_hz;
  if (next >= 0 && next <= kTopHz) s.frequency_hz = static_cast<int>(next);
}

void send_squelch(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = (s.newer_family == 1 ? "SQ" : "SQ0") + zero_padded(s.squelch, 3);
  send_command(p);
}

// Right and Left move the squelch in FM narrow; true when they did.
bool stepped_squelch(Panel& p, int key) {
  RadioState& s = p.state;
  if (s.mode != 5 || (key != vk::right && key != vk::left)) return false;
  if (key == vk::right) {
    s.squelch += 5;
    if (s.squelch > 255) {
      s.squelch = 255;
      speak_word(p, "max");
    }
  } else {
    s.squelch -= 5;
    if (s.squelch < 1) {
      s.squelch = 0;
      speak_word(p, "0");
    }
  }
  send_squelch(p);
  return true;
}

int tuning_step(const RadioState& s, int key) {
  const bool narrow_fm_vhf = s.mode == 5 && s.band > 11 && s.band != 99;
  const int page = narrow_fm_vhf ? 12500 : 10000;
  const int fine = s.mode == 3 ? 10 : 100;
  switch (key) {
    case vk::equals:
    case vk::pad_plus:
      return 1000000;
    case vk::minus:
    case vk::pad_minus:
      return -1000000;
    case vk::page_up:
      return page;
    case vk::page_down:
      return -page;
    case vk::right:
      return fine;
    case vk::left:
      return -fine;
    default:
      return 0;
  }
}

void speak_tone(Panel& p) {
  const RadioState& s = p.state;
  if (s.tone_active != 1) return;
  const std::string first = left(s.tone_text, 1);
  speak_word(p, first == "N" || first == "R" ? "dcs" : "ctcss");
  speak_characters(p, mid(s.tone_text, 2));
}

}  // namespace

std::string frequency_command(int frequency_hz) {
  return "FA" + zero_padded(frequency_hz < 0 ? 0 : frequency_hz, 11);
}

void read_out_frequency(Panel& p) {
  RadioState& s = p.state;
  // Speaks where the radio answers it is; the readout itself moves no band.
  const bool other_vfo = s.entry_state == 14;
  if (other_vfo) s.split = 1 - s.split;
  if (s.split == -1) speak_word(p, "vfoa");
  speak_radio_frequency(p);
  if (other_vfo) s.split = 1 - s.split;
  speak_mode(p);
  speak_tone(p);
  s.entry_state = 0;
}

void apply_tuning_rule(Panel& p) {
  RadioState& s = p.state;
  if (s.entry_state != 0 && s.entry_state != 2) return;
  if (stepped_squelch(p, s.key_code)) return;
  step_frequency(s, tuning_step(s, s.key_code));
  s.cat_command = frequency_command(s.frequency_hz);
  send_command(p);
}

}  // namespace veltra
