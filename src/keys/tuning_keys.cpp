#include "keys/tuning_keys.h"

#include "cat/cat_link.h"
#include "controls/adjustments.h"
#include "controls/band_memory.h"
#include "controls/frequency_follow.h"
#include "controls/modes.h"
#include "core/command_forms.h"
#include "keys/panel_keys.h"
#include "memory/channel_record.h"
#include "platform/key_codes.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// A radio without a squelch command hears "na" and is sent nothing; false then.
bool send_squelch(Panel& p) {
  RadioState& s = p.state;
  const char* prefix = command_forms(s).squelch_prefix;
  if (prefix == nullptr) {
    speak_word(p, "na");
    return false;
  }
  send_command(p, prefix + zero_padded(s.squelch, 3));
  return true;
}

// Puts a band row chosen by key on the radio; entry_state ends whatever happens.
void pick_band(Panel& p, int row) {
  RadioState& s = p.state;
  s.band = row;
  s.entry_state = EntryState::none;
  recall_band(p);
}

// The tone field of a band row replaced by a whole tone; anything else leaves the row alone.
void store_row_tone(Text& row, const std::string& tone) {
  const std::string r = row;
  if (r.size() != 30 || tone.size() != 3) return;
  row = r.substr(0, 26) + tone + r.substr(29);
}

// Right and Left move the squelch in FM narrow; true when they did.
bool stepped_squelch(Panel& p, int key) {
  RadioState& s = p.state;
  if (s.mode != Mode::fm_narrow || (key != vk::right && key != vk::left)) return false;
  bool limit = false;  // its word said
  if (key == vk::right) {
    s.squelch += 5;
    if (s.squelch > 255) {
      s.squelch = 255;
      speak_word(p, "max");
      limit = true;
    }
  } else {
    s.squelch -= 5;
    if (s.squelch < 1) {
      s.squelch = 0;
      speak_word(p, "0");
      limit = true;
    }
  }
  // Between the ends each step says the new level.
  if (send_squelch(p) && !limit) speak_number(p, s.squelch);
  return true;
}

int tuning_step(const RadioState& s, int key) {
  const bool narrow_fm_vhf = s.mode == Mode::fm_narrow && s.band > 11 && s.band != 99;
  const int page = narrow_fm_vhf ? 12500 : 10000;
  const int fine = s.mode == Mode::cw ? 10 : 100;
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
  // A tone still being typed is not spoken.
  if (s.tone_active != 1 || !tone_is_whole(s)) return;
  const std::string first = left(s.tone_text, 1);
  speak_word(p, first == "N" || first == "R" ? "dcs" : "ctcss");
  speak_characters(p, mid(s.tone_text, 2));
}

// After a mode key: a tone that was on is said again when the mode kept it, or "ctcss", "off"
// when the new mode dropped it.
void speak_tone_after_mode(Panel& p, bool tone_was_on) {
  if (!tone_was_on) return;
  if (p.state.tone_active == 1) {
    speak_tone(p);
    return;
  }
  speak_word(p, "ctcss");
  speak_word(p, "off");
}

}  // namespace

void read_out_frequency(Panel& p) {
  RadioState& s = p.state;
  // Speaks where the radio answers it is; the readout itself moves no band. Under X it reads
  // the other VFO: VFO B while split is off, else VFO A, named as F names VFO B in split.
  const Split split = s.split;
  if (s.entry_state == EntryState::alternate) {
    if (split != Split::off) speak_word(p, "vfoa");
    s.split = split == Split::off ? Split::unsaid : Split::off;
  }
  speak_radio_frequency(p);
  s.split = split;
  speak_mode(p);
  speak_tone(p);
  s.entry_state = EntryState::none;
}

void step_mode(Panel& p) {
  RadioState& s = p.state;
  const bool tone_was_on = s.tone_active == 1 && tone_is_whole(s);
  s.mode = mode_of(number_of(s.mode) + 1);
  s.mode_variant = ModeVariant::plain;  // the cycle's modes are the plain ones
  if (s.mode > command_forms(s).mode_cycle_end) s.mode = Mode::lsb;
  // FM narrow only from 10 m up, and on free frequencies from 27 MHz.
  if (s.mode == Mode::fm_narrow && (s.band < 10 || (s.band == 99 && s.frequency_hz < 27000000)))
    s.mode = Mode::lsb;
  set_mode(p);
  speak_mode(p);
  speak_tone_after_mode(p, tone_was_on);
}

void toggle_alternate_state(Panel& p) {
  RadioState& s = p.state;
  speak_word(p, "extcm");
  if (s.entry_state == EntryState::alternate) {
    s.entry_state = EntryState::none;
    speak_word(p, "off");
  } else {
    s.entry_state = EntryState::alternate;
    speak_word(p, "on");
  }
}

void apply_alternate_key(Panel& p) {
  RadioState& s = p.state;
  const bool tone_was_on = s.tone_active == 1 && tone_is_whole(s);
  if (s.key_code == 'M') {
    if (s.mode == Mode::fm_narrow) {
      s.mode = Mode::fm_wide;
    } else if (s.mode == Mode::fm_wide) {
      s.mode = Mode::fm_narrow;
    }
  }
  set_mode(p);
  speak_mode(p);
  speak_tone_after_mode(p, tone_was_on);
  s.entry_state = EntryState::none;
}

bool toggle_split(Panel& p) {
  RadioState& s = p.state;
  if (!has_band_row(s)) {
    speak_word(p, "split");
    speak_word(p, "invalid");
    return false;
  }
  s.entry_state = EntryState::none;
  s.split = s.split == Split::off ? Split::unsaid : Split::off;
  if (s.split == Split::unsaid) {
    // The tuning rule then sends the frequency in use, which goes to VFO B.
    s.split_base_command = left(s.last_set_command, 13);
    enter_split(p);
    return true;
  }
  // Transmit and receive back on VFO A, at the band's own VFO A frequency; the frequency
  // command the tuning rule builds next is swallowed.
  leave_split(p);
  Text& row = s.band_rows[s.band];
  if (s.relay_active == 0) store_row_tone(row, s.tone_text);
  send_command(p, "F" + row_vfo_a_field(row));
  s.skip_next_send = 1;
  speak_word(p, "split");
  speak_word(p, "off");
  return true;
}

void zero_in(Panel& p) {
  RadioState& s = p.state;
  if (s.mode != Mode::cw) {
    speak_word(p, "0");
    speak_word(p, "ok");
    zero_frequency(p);
    // The move may be a whole kilohertz (from one already whole): where it went is said.
    speak_frequency_digits(p, zero_padded(s.frequency_hz, 11));
    return;
  }
  const char* zero_beat = command_forms(s).zero_beat;
  if (zero_beat == nullptr) {
    speak_word(p, "na");
    return;
  }
  speak_word(p, "0");
  speak_word(p, "ok");
  send_command(p, zero_beat);
}

void open_band_select(Panel& p) {
  RadioState& s = p.state;
  if (s.channel_mode != ChannelMode::none) {
    speak_word(p, "bank");
    s.entry_bank = -1;  // the next digit is the bank
    return;
  }
  s.entry_state = EntryState::band_select;
  speak_word(p, "band");
  speak_band(p);
  store_band_row_left(p);
}

bool pick_band_by_letter(Panel& p) {
  RadioState& s = p.state;
  const std::string option = s.band_option;
  int row = 0;
  bool covered = false;
  switch (s.key_code) {
    case 'X':
      row = 11;
      covered = option != "1";
      break;
    case 'T':
      row = 12;
      covered = option == "2" || option == "7";
      break;
    case 'S':
      row = 13;
      covered = option == "7";
      break;
    case 'U':
      row = 14;
      covered = true;
      speak_word(p, "band");
      break;
    default:
      return false;
  }
  if (!covered) {
    speak_word(p, "band");
    speak_word(p, "na");
    s.entry_state = EntryState::none;
    return true;
  }
  s.tone_text = "999";
  pick_band(p, row);
  return true;
}

bool pick_band_by_minus(Panel& p) {
  RadioState& s = p.state;
  if (s.band_option == "1") return false;
  store_band_row_left(p);
  pick_band(p, 11);
  return true;
}

void apply_tuning_rule(Panel& p) {
  RadioState& s = p.state;
  if (s.entry_state != EntryState::none && s.entry_state != EntryState::bandwidth) {
    // A setting holds the keys: a tuning key says which, rather than nothing.
    if (tuning_step(s, s.key_code) != 0) speak_entry_state(p);
    return;
  }
  if (stepped_squelch(p, s.key_code)) return;
  step_frequency(s, tuning_step(s, s.key_code));
  send_command(p, frequency_command(s.frequency_hz));
}

}  // namespace veltra
