#include "keys/panel_keys.h"

#include <utility>

#include "cat/cat_link.h"
#include "controls/transmit_state.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

void say_on(Panel& p, bool on, const char* word) {
  if (!on) return;
  speak_word(p, word);
  speak_word(p, "on");
}

// The function whose level L selects, then "lev"; nothing without one.
void speak_level_target(Panel& p) {
  const RadioState& s = p.state;
  switch (s.level_target) {
    case LevelTarget::preamp:
      speak_word(p, "preamp");
      break;
    case LevelTarget::noise_blanker:
      speak_word(p, "nb");
      break;
    case LevelTarget::noise_reduction:
      speak_word(p, "nr");
      break;
    case LevelTarget::compressor:
      speak_word(p, "co");
      break;
    case LevelTarget::processor:
      if (is_ssb(s.mode)) speak_word(p, "spc");
      break;
    default:
      break;
  }
  if (s.level_target != LevelTarget::none) speak_word(p, "lev");
}

}  // namespace

void speak_options_summary(Panel& p) {
  const RadioState& s = p.state;
  const bool ssb = is_ssb(s.mode);
  speak_word(p, "options");
  say_on(p, s.preamp_on == 1, "preamp");
  say_on(p, s.attenuator_on == 1, "at");
  say_on(p, s.noise_blanker_on == 1, "nb");
  say_on(p, s.noise_reduction_on == 1, "nr");
  say_on(p, s.notch_on == 1, "notch");
  say_on(p, s.processor_on == 1 && ssb, "spc");
  say_on(p, s.break_in_on == 1 && s.mode == Mode::cw, "bkin");
  // Where break-in is the VOX switch, in CW that one switch is the break-in just named.
  const bool one_switch = command_forms(s).break_in_is_vox == 1;
  say_on(p, s.vox_on == 1 && !(one_switch && s.mode == Mode::cw), "vox");
  say_on(p, s.monitor_on == 1, "mon");
  if (!(s.tone_text == "999")) {
    speak_word(p, "ctcss");
    speak_characters(p, mid(s.tone_text, 2));
  }
  speak_word(p, "tuner");
  speak_word(p, "is");
  speak_word(p, s.tuner_on ? "on" : "off");
}

void toggle_monitor(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  // A radio with a monitor switch keeps its level; the others switch by the level.
  const bool has_switch = forms.monitor_switch_on != nullptr;
  speak_word(p, "mon");
  std::string command;
  if (s.monitor_on == 1) {
    speak_word(p, "off");
    command = has_switch ? forms.monitor_switch_off : "ML000";
    s.level_target = LevelTarget::none;
    s.monitor_on = 0;
  } else {
    speak_word(p, "on");
    command = has_switch ? std::string(forms.monitor_switch_on) : "ML" + s.monitor_level;
    s.monitor_on = 1;
  }
  send_command(p, command);
  show_status_line(p);
}

void select_level(Panel& p) {
  RadioState& s = p.state;
  if (s.level_target != LevelTarget::none) s.entry_state = EntryState::level;
  speak_level_target(p);
}

void speak_entry_state(Panel& p) {
  static constexpr std::pair<EntryState, const char*> kWords[] = {
      {EntryState::band_select, "band"}, {EntryState::bandwidth, "bw"},
      {EntryState::power, "Power"},      {EntryState::rf_gain, "rf"},
      {EntryState::af_gain, "ag"},       {EntryState::menu_number, "mn"},
      {EntryState::menu_value, "mp"},    {EntryState::keyer_speed, "ks"},
      {EntryState::mic_gain, "micgain"}, {EntryState::alternate, "extcm"},
  };
  const RadioState& s = p.state;
  if (s.entry_state == EntryState::level) {
    // The monitor switched off since L leaves the state without a function.
    if (s.level_target != LevelTarget::none)
      speak_level_target(p);
    else
      speak_word(p, "lev");
    return;
  }
  for (const auto& [state, word] : kWords)
    if (state == s.entry_state) speak_word(p, word);
}

void quit_panel(Panel& p) {
  RadioState& s = p.state;
  s.running = 0;
  // Received, and a tune carrier's mode and power put back: the shutdown need not do it again.
  if (transmitter_keyed(s))
    release_transmitter(p);
  else
    send_command(p, command_forms(s).receive);
  speak_word(p, "quit");
}

}  // namespace veltra
