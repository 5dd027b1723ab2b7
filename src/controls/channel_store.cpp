#include "controls/channel_store.h"

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "controls/modes.h"
#include "controls/on_off_functions.h"
#include "core/command_forms.h"
#include "memory/channel_record.h"
#include "memory/memory_file.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A stored channel that can be recalled: a band row to write back into, a mode the panel
// knows and two whole frequencies. A damaged record is refused rather than half applied.
bool recallable(const std::string& c) {
  if (channel_is_empty(c) || c.size() < 32) return false;
  const int band = channel_band(c);
  return band >= 1 && band <= 14 && all_digits(mid(c, 3, 2)) && is_known(record_mode(c)) &&
         all_digits(channel_vfo_a_digits(c)) && all_digits(channel_vfo_b_digits(c));
}

// "14.200000" from "00014200000".
std::string shown_frequency(const std::string& eleven) {
  std::string text = left(eleven, 5) + "." + mid(eleven, 6, 6);
  const auto first = text.find_first_not_of('0');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace

void save_channel(Panel& p, int d) {
  RadioState& s = p.state;
  s.channel_mode = ChannelMode::none;
  const int n = s.entry_bank * 10 + d;
  speak_word(p, digits(d));
  // Outside every band row (a typed frequency no row holds) there is no setting to store.
  if (!has_band_row(s) || n < 0 || n > 99) {
    speak_word(p, "invalid");
    return;
  }
  s.channels[static_cast<std::size_t>(n)] =
      channel_from_row(s.band_rows[static_cast<std::size_t>(s.band)], s.split, s.mode, s.band);
  // The channel holds for this run either way; the words say whether it outlasts it.
  speak_word(p, save_memory_file(p) ? "ok" : "notsaved");
}

void recall_channel(Panel& p, int d) {
  RadioState& s = p.state;
  s.channel_mode = ChannelMode::none;
  s.recall_bank = s.entry_bank;
  s.recall_slot = d;
  const int n = s.entry_bank * 10 + d;
  const std::string c = n >= 0 && n <= 99 ? s.channels[static_cast<std::size_t>(n)].str() : "9";
  const std::string old_tone = s.tone_text;
  speak_word(p, digits(d));
  // A frequency the radio cannot tune would be refused by it while the panel spoke it as done.
  if (!recallable(c) || !record_tunable(c, command_forms(s).tuning)) {
    speak_word(p, "invalid");
    s.recall_bank = 99;
    return;
  }
  const CommandForms& forms = command_forms(s);
  const bool tone_commands = forms.tone_off != nullptr;
  s.settle_ticks = 0;

  if (record_split(c) == Split::off && s.split != Split::off) {
    speak_word(p, "split");
    speak_word(p, "off");
  }
  s.split = Split::off;

  s.band = channel_band(c);
  s.band_rows[static_cast<std::size_t>(s.band)] = row_from_channel(c);
  s.mode = record_mode(c);
  s.mode_variant = ModeVariant::plain;

  // The frequency before the mode: a radio that recalls its own mode for the new band then
  // ends in the channel's.
  const std::string vfo_a = channel_vfo_a_digits(c);
  s.frequency_text = shown_frequency(vfo_a);
  s.vfo_a_field = "A" + vfo_a;
  send_command(p, "FA" + vfo_a);
  set_mode(p);
  speak_frequency(p);
  speak_mode(p);

  s.tone_text = channel_tone(c);
  s.tone_entry_open = 0;
  if (!(old_tone == "999") && s.tone_text == "999") {
    speak_word(p, "ctcss");
    speak_word(p, "off");
  }
  if (!(s.tone_text == "999") && is_fm(s.mode) && (!tone_commands || send_checked_tone(p))) {
    speak_word(p, "ctcss");
    speak_word(p, mid(s.tone_text, 2, 1));
    speak_word(p, mid(s.tone_text, 3, 1));
    s.tone_active = 1;
  } else {
    s.tone_active = 0;
    s.tone_text = "999";
    if (tone_commands) send_command(p, forms.tone_off);
  }

  if (record_split(c) != Split::off) {
    s.split = Split::unsaid;
    send_command(p, "FB" + channel_vfo_b_digits(c));
    enter_split(p);
  } else {
    s.split = Split::off;
    leave_split(p);
  }

  s.preamp_on = record_preamp(c) == 1 ? 0 : 1;
  toggle_preamp(p);
}

}  // namespace veltra
