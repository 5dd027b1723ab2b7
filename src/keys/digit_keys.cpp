#include "keys/digit_keys.h"

#include "controls/band_memory.h"
#include "controls/channel_store.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// More fraction digits than a frequency in hertz can hold; the entry is refused at Enter.
constexpr int kFractionCeiling = 9999999;

void frequency_digit(Panel& p, int d) {
  RadioState& s = p.state;
  if (s.entry_after_point == 0) {
    s.entry_mhz = s.entry_mhz * 10 + d;
  } else {
    if (s.entry_fraction == 0 && d == 0) s.entry_fraction_zeros += "0";
    // Held below overflow; a fraction this long is refused at Enter anyway.
    s.entry_fraction =
        s.entry_fraction > kFractionCeiling / 10 ? kFractionCeiling : s.entry_fraction * 10 + d;
  }
  speak_word(p, digits(d));
  if (!typed_mhz_in_range(s.entry_mhz)) {
    speak_word(p, "invalid");
    s.freq_entry_active = 0;
  }
}

void tone_digit(Panel& p, int d) {
  RadioState& s = p.state;
  if (s.tone_text == "999") s.tone_text = "";
  s.tone_text += digits(d);
  speak_word(p, digits(d));
}

}  // namespace

bool typed_mhz_in_range(int mhz) {
  return mhz >= kLowestTypedMhz && mhz <= kHighestTypedMhz;
}

void handle_digit_key(Panel& p) {
  RadioState& s = p.state;
  if (s.key_code < 48 || s.key_code > 57) return;
  const int d = s.key_code - 48;
  if (s.entry_state == EntryState::none && s.freq_entry_active == 0 &&
      s.channel_mode == ChannelMode::none && s.tone_active == 0)
    return;

  if (s.entry_bank == -1) {
    s.entry_bank = d;
    speak_word(p, digits(d));
    speak_word(p, "channel");
    return;
  }
  if (s.entry_state == EntryState::menu_number) {
    s.menu_number_text += digits(d);
    speak_word(p, digits(d));
    return;
  }
  if (s.entry_state == EntryState::menu_value) {
    s.menu_value_text += digits(d);
    speak_word(p, digits(d));
  }
  if (s.channel_mode == ChannelMode::save) {
    save_channel(p, d);
    return;
  }
  if (s.channel_mode == ChannelMode::recall) {
    recall_channel(p, d);
    return;
  }
  if (s.entry_state == EntryState::none && s.freq_entry_active > 0) {
    frequency_digit(p, d);
    return;
  }
  if (s.entry_state == EntryState::band_select) {
    s.band = d == 0 ? 10 : d;
    recall_band(p);
    return;
  }
  // Only an open tone entry takes digits (a menu value's digit stays there); a tone already set
  // is not changed by stray ones.
  if (s.tone_active == 1 && s.tone_entry_open == 1 && s.entry_state != EntryState::menu_value)
    tone_digit(p, d);
}

}  // namespace veltra
