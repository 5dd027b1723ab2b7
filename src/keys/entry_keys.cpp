#include "keys/entry_keys.h"

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "controls/modes.h"
#include "controls/on_off_functions.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "keys/digit_keys.h"
#include "memory/channel_record.h"
#include "platform/key_codes.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr int kNoBand = 99;
constexpr int kFrequencyCommandLength = 13;  // "FA" and 11 digits of hertz

// "FA" and the typed frequency in hertz: megahertz to five digits, the zeros typed right after
// the point, the other fraction digits, then zeros to 13 characters.
std::string typed_frequency_command(const RadioState& s) {
  std::string text = "00";
  if (s.entry_mhz < 100) text += "0";
  if (s.entry_mhz < 10) text += "0";
  text += digits(s.entry_mhz) + s.entry_fraction_zeros + digits(s.entry_fraction);
  text = "FA" + text;
  while (text.size() < kFrequencyCommandLength) text += "0";
  return text;
}

// The menu value from the answer, from its start position to the ";": digits and the point.
void speak_menu_value(Panel& p, std::string reply, int start) {
  const int at = position(reply, "EX");
  if (at > 0) reply = mid(reply, at);
  const int end = position(reply, ";") - 1;
  if (end < 0) return;
  for (const char c : mid(reply, start, end - start + 1)) {
    if (c == '.') speak_word(p, "point");
    if (c >= '0' && c <= '9') speak_word(p, std::string(1, c));
  }
}

}  // namespace

void open_frequency_entry(Panel& p) {
  RadioState& s = p.state;
  s.entry_mhz = 0;
  s.entry_fraction = 0;
  s.entry_fraction_zeros = "";
  s.entry_state = EntryState::none;
  speak_word(p, "EF");
  s.entry_after_point = 0;
  s.freq_entry_active = 1;
}

void enter_point(Panel& p) {
  RadioState& s = p.state;
  s.entry_after_point = 1;
  s.entry_fraction_zeros = "";
  speak_word(p, "point");
}

void confirm_frequency_entry(Panel& p) {
  RadioState& s = p.state;
  if (s.freq_entry_active == 0) return;
  s.freq_entry_active = 0;
  const std::string command = typed_frequency_command(s);
  // No digits at all (E, Enter) is 0 Hz; more than six digits after the point is finer than a
  // hertz: no radio takes either.
  if (!typed_mhz_in_range(s.entry_mhz) || command.size() > kFrequencyCommandLength) {
    speak_word(p, "invalid");
    return;
  }
  s.settle_ticks = 0;
  find_band_of_entry(p);
  // Outside every row the mode in use stays.
  if (s.band != kNoBand) {
    s.mode = record_mode(s.band_rows[static_cast<std::size_t>(s.band)]);
    s.mode_variant = ModeVariant::plain;
  }
  if (s.entry_mhz < 25 && s.mode == Mode::fm_narrow) s.mode = Mode::am;
  // The frequency first: a radio that recalls its own mode for the new band then ends in the
  // panel's.
  send_command(p, command);
  set_mode(p);

  const bool row_preamp =
      s.band != kNoBand && right(s.band_rows[static_cast<std::size_t>(s.band)], 1) == "1";
  s.preamp_on = row_preamp ? 0 : 1;
  toggle_preamp(p);
  speak_word(p, "ok");
}

void toggle_tone(Panel& p) {
  RadioState& s = p.state;
  if (command_forms(s).tone_off == nullptr) {  // a radio without tone commands
    speak_word(p, "na");
    return;
  }
  if (s.tone_active == 1) {
    send_command(p, command_forms(s).tone_off);
    s.tone_active = 0;
    s.tone_entry_open = 0;
    s.tone_text = "999";
    show_status_line(p);
    speak_word(p, "ctcss");
    speak_word(p, "off");
    return;
  }
  speak_word(p, "ec");
  s.tone_active = 1;
  s.tone_entry_open = 1;
  s.tone_text = "999";
}

void confirm_tone(Panel& p) {
  RadioState& s = p.state;
  s.tone_entry_open = 0;
  if (s.tone_text.size() != 2) {
    speak_word(p, "invalid");
    s.tone_active = 0;
    return;
  }
  s.tone_text = "0" + s.tone_text;
  // Outside the radio's tone numbers, or refused by it: "invalid", and no tone.
  if (send_checked_tone(p)) {
    speak_word(p, "ctcss");
    speak_word(p, "on");
  }
  show_status_line(p);
}

void open_menu_entry(Panel& p) {
  RadioState& s = p.state;
  if (command_forms(s).menu_number_digits == 0) {  // a radio without a menu
    speak_word(p, "na");
    return;
  }
  speak_word(p, "mn");
  s.entry_state = EntryState::menu_number;
  s.menu_number_text = "";
}

void confirm_menu_entry(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (s.entry_state == EntryState::menu_number) {
    s.entry_state = EntryState::menu_value;
    if (static_cast<int>(s.menu_number_text.size()) != forms.menu_number_digits) {
      speak_word(p, "invalid");
      s.entry_state = EntryState::none;
      return;
    }
    speak_word(p, "mp");
    s.menu_value_text = "";
    return;
  }

  s.poll_paused = 1;
  speak_pause(p);
  read_reply(p);  // whatever was waiting is dropped
  if (s.menu_value_text.empty()) {
    send_command(p, "EX" + s.menu_number_text + forms.menu_read_tail);
    speak_pause(p);
    const std::string reply = read_reply(p);
    // A refused read is heard as a refused set is.
    if (position(reply, "EX") == 0 && position(reply, "?") > 0)
      speak_word(p, "invalid");
    else
      speak_menu_value(p, reply, forms.menu_value_start);
  } else if (int_value(s.menu_number_text) > forms.menu_number_limit) {
    speak_word(p, "invalid");
  } else {
    // A radio answers a set only when it refuses it.
    const bool refused =
        ask(p, "EX" + s.menu_number_text + forms.menu_value_separator + s.menu_value_text, "?")
            .has_value();
    speak_word(p, refused ? "invalid" : "ok");
  }
  s.entry_state = EntryState::none;
  // The poll's question, if one was out, was answered into the exchange: ask afresh.
  forget_poll_question(p);
  s.poll_paused = 0;
}

void open_channel_save(Panel& p) {
  p.state.channel_mode = ChannelMode::save;
  speak_word(p, "sch");
}

void open_channel_recall(Panel& p) {
  RadioState& s = p.state;
  s.entry_bank = 0;
  s.channel_mode = ChannelMode::recall;
  speak_word(p, "gch");
}

void recall_next_channel(Panel& p) {
  RadioState& s = p.state;
  if (s.recall_bank < 0 || s.recall_bank > 9) return;
  // One round of the bank at most: a bank with nothing stored ends the stepping.
  int slot = (s.recall_slot % 10 + 10) % 10;
  bool found = false;
  for (int step = 0; step < 10 && !found; ++step) {
    slot = (slot + 1) % 10;
    found = !channel_is_empty(s.channels[static_cast<std::size_t>(s.recall_bank * 10 + slot)]);
  }
  if (!found) {
    s.recall_bank = 99;
    return;
  }
  s.recall_slot = slot;
  s.key_code = vk::digit_0 + slot;
  speak_word(p, "channel");
  s.channel_mode = ChannelMode::recall;
  s.entry_bank = s.recall_bank;
  handle_digit_key(p);
}

}  // namespace veltra
