#include "controls/settings_readback.h"

#include "cat/cat_link.h"
#include "cat/relay.h"
#include "cat/traffic_log.h"
#include "controls/adjustments.h"
#include "controls/band_memory.h"
#include "controls/modes.h"
#include "controls/on_off_functions.h"
#include "controls/radio_follow.h"
#include "controls/transmit_state.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "memory/channel_record.h"
#include "platform/library_capabilities.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// The digit at position at of the answer as a number (a non-digit reads as 0).
int digit_at(const std::string& answer, int at) {
  return int_value(mid(answer, at, 1));
}

// The character right after the question's text in its answer is "1".
bool answered_on(const std::string& answer, const std::string& question) {
  return mid(answer, static_cast<int>(question.size()) + 1, 1) == "1";
}

void restore_preamp(Panel& p) {
  RadioState& s = p.state;
  // toggle_preamp turns the state over, so start from the opposite of the wanted one:
  // the row's digit, or outside every row the state the panel already holds.
  const bool wanted_on =
      has_band_row(s) ? record_preamp(s.band_rows[s.band]) == 1 : s.preamp_on == 1;
  s.preamp_on = wanted_on ? 0 : 1;
  toggle_preamp(p);
}

void read_mirrored_settings(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);

  s.tuner_on = false;
  if (const auto answer = ask(p, "AC")) s.tuner_on = digit_at(*answer, 4) == 1;
  s.swr_lead_in_said = 0;

  // Where break-in is the VOX switch, "VX" answers for both; elsewhere it is the VOX alone.
  if (const auto answer = ask(p, "VX")) {
    int v = digit_at(*answer, 3);
    if (v > 1) v = 0;
    s.vox_on = v;
    if (forms.break_in_is_vox == 1) s.break_in_on = v;
  }
  show_status_line(p);

  const std::string nr_query = forms.noise_reduction_query;
  if (const auto answer = ask(p, nr_query)) s.noise_reduction_on = answered_on(*answer, nr_query);
  show_status_line(p);

  if (const auto answer = ask(p, "ML")) {
    s.monitor_level = mid(*answer, 3, 3);
    s.monitor_on = 1;
  } else {
    s.monitor_level = forms.monitor_level_default;
    s.monitor_on = 0;
  }
  // Where the monitor has a switch of its own, the switch says whether it is on.
  if (const char* query = forms.monitor_switch_query) {
    const auto answer = ask(p, query);
    s.monitor_on = answer && answered_on(*answer, query);
  }

  if (const auto answer = ask(p, forms.processor_query, "PR"))
    s.processor_on = mid(*answer, 1 + forms.processor_digit_offset, 1) == "1";
}

void restore_tone(Panel& p) {
  RadioState& s = p.state;
  // A tone still being typed goes to the radio at its Enter.
  if (s.tone_text == "999" || !tone_is_whole(s)) return;
  if (!send_checked_tone(p)) return;
  speak_word(p, "ctcss");
  speak_word(p, mid(s.tone_text, 2, 1));
  speak_word(p, mid(s.tone_text, 3, 1));
}

// Receive on VFO A; in AM and FM narrow the start band's split comes back (not outside every
// row, where there is no VFO B to restore).
void restore_receive_and_split(Panel& p) {
  RadioState& s = p.state;
  std::string command = command_forms(s).receive;
  if ((s.mode == Mode::am || s.mode == Mode::fm_narrow) && has_band_row(s)) {
    s.split = s.start_split;
    if (s.split != Split::off) {
      s.split_base_command = s.last_set_command;
      enter_split(p);
      speak_word(p, "split");
      command = "FB" + row_vfo_b_digits(s.band_rows[s.band]);
    }
  }
  send_command(p, command);
}

// The radio's mode character, asked; '\0' when it does not say or names no mode.
char radio_mode(Panel& p) {
  RadioState& s = p.state;
  const char* query = command_forms(s).mode_query;
  if (query == nullptr) return '\0';
  const std::string question = query;
  send_command(p, question);
  wait_for_answer(p, left(question, 2), kIdentityWaitMs / 2);
  const std::string reply = read_reply(p);
  const int at = position(reply, question);
  if (at == 0) return '\0';
  const int field = at + static_cast<int>(question.size());
  if (mid(reply, field + 1, 1) != ";") return '\0';
  const std::string c = mid(reply, field, 1);
  return c.empty() || panel_mode_of(c[0], s.mode).mode == Mode::none ? '\0' : c[0];
}

// Where the radio is and in which mode, taken quietly (both are spoken next). A radio that came
// only after the set-up keeps them: the start band's row is not forced on it, the row of its
// own band takes its mode (that row's own where the radio does not say).
void take_radio_mode(Panel& p) {
  RadioState& s = p.state;
  const bool late = s.start_settings_owed == 1;
  find_band(p);
  if (late && has_band_row(s)) {
    s.mode = record_mode(s.band_rows[s.band]);
    s.saved_mode = s.mode;
  }
  if (late) s.start_split = Split::off;  // the radio's own split stays, the poll follows it
  const char mode = radio_mode(p);
  if (mode == '\0') return;
  if (late) {
    PanelMode m = panel_mode_of(mode, s.mode);
    // The data forms are the newer family's, as when the poll follows the radio.
    if (m.variant == ModeVariant::data && s.newer_family != 1) m.variant = ModeVariant::plain;
    s.mode = m.mode;
    s.mode_variant = m.variant;
    s.saved_mode = m.mode;
    s.saved_mode_variant = m.variant;
  } else {
    follow_radio_mode(p, mode, false);
  }
}

}  // namespace

bool ask_radio_identity(Panel& p) {
  RadioState& s = p.state;
  send_command(p, "ID");
  // Read as soon as it is there, rather than after a pause a waking radio may not meet.
  wait_for_answer(p, "ID", kIdentityWaitMs);
  std::string reply = read_reply(p);
  if (s.line_echoed == 1) {
    report_echoing_line(p);
    return false;
  }
  if (!take_identity_answer(s, reply)) return false;
  keep_receive_for_crash(p);
  ask_radio_capabilities(p);
  return true;
}

void ask_radio_capabilities(Panel& p) {
  RadioState& s = p.state;
  const char* query = command_forms(s).capabilities_query;
  if (query == nullptr) return;
  send_command(p, query);
  wait_for_answer(p, query, kIdentityWaitMs);
  const std::string reply = read_reply(p);
  LibraryCapabilities c;
  const int at = position(reply, query);
  const std::string body = at > 0 ? mid(reply, at + 2) : "";
  const std::string fields = body.substr(0, body.find(';'));
  if (at == 0 || !read_capabilities(fields, c)) return;  // the row's own forms stay
  s.library_capabilities = fields;
  if (s.log_traffic == 1) write_log_line(p, "***RADIO=" + c.name);
}

void keep_receive_for_crash(Panel& p) {
  keep_crash_words(p);
}

void send_start_mode_and_tone(Panel& p) {
  RadioState& s = p.state;
  s.start_settings_owed = 0;
  set_mode(p);
  if (command_forms(s).tone_off == nullptr) return;  // a radio without tone commands
  const std::string tone = has_band_row(s) ? row_tone(s.band_rows[s.band]) : "999";
  if (tone == "999") {
    send_command(p, command_forms(s).tone_off);
    return;
  }
  s.tone_text = "0" + mid(tone, 2, 2);
  s.tone_active = 1;
  send_tone(p);
}

void read_radio_settings(Panel& p) {
  RadioState& s = p.state;
  // Right after a set-up that identified the radio, its transmit state and mode are known.
  const bool just_set_up = s.set_up_checked_radio == 1;
  s.set_up_checked_radio = 0;
  // The radio may have been switched on, or changed, while the panel had no contact. A radio
  // that answers but not to "ID" keeps the identity held (the older family from the start).
  ask_radio_identity(p);
  // A radio lost while keyed may still be on the air: receive before anything else. One keyed
  // meanwhile by another hand is taken off the air before anything is set.
  if (s.receive_owed == 1)
    send_owed_receive(p);
  else if (!just_set_up)
    unkey_radio_found_keyed(p);
  // The mode spoken below is the radio's own, not what the panel last knew. A radio that came
  // only after the set-up keeps its frequency and mode: the row of its band gets that mode, and
  // the filter and tone the set-up owed follow in the forms of the model identified.
  if (!just_set_up) take_radio_mode(p);
  if (s.start_settings_owed == 1) send_start_mode_and_tone(p);
  const CommandForms& forms = command_forms(s);
  // The frequency answer that brought the contact says where the radio is.
  const std::string answered = s.last_frequency_reply.str();
  if (left(answered, 2) == (s.split != Split::off ? "FB" : "FA"))
    speak_frequency_digits(p, mid(answered, 3, 11));
  else
    speak_frequency(p);
  speak_mode(p);

  if (const auto answer = ask(p, forms.af_gain_query, "AG")) {
    const int digits_at = 1 + static_cast<int>(std::string(forms.af_gain_query).size());
    s.af_gain = int_value(mid(*answer, digits_at, 3));
  } else {
    s.af_gain = 80;
    send_command(p, forms.af_gain_prefix + zero_padded(s.af_gain, 3));
  }

  s.rf_gain = forms.start_rf_gain;
  send_command(p, forms.rf_gain_prefix + zero_padded(s.rf_gain, 3));

  if (forms.settings_read_back == 1) {
    restore_preamp(p);
    send_command(p, forms.attenuator_off);
    send_command(p, forms.noise_blanker_off);
    // What the radio was just told, so O and F2/F3 start from it.
    s.attenuator_on = 0;
    s.noise_blanker_on = 0;
    if (s.level_target == LevelTarget::noise_blanker) s.level_target = LevelTarget::none;
    send_filter(p);  // the current mode's filter, in the forms the radio takes
    send_command(p, "PC" + zero_padded(s.power_watts, 3));
    send_command(p, "FR0");
    read_mirrored_settings(p);
    restore_tone(p);
    restore_receive_and_split(p);
  }

  show_status_line(p);
  open_relay_port(p);
}

}  // namespace veltra
