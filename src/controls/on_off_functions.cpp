#include "controls/on_off_functions.h"

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "memory/channel_record.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

// A radio without the switch (its row has no command for it) says "na" and is sent nothing.
bool offered(Panel& p, const char* on) {
  if (on == nullptr) speak_word(p, "na");
  return on != nullptr;
}

// Says the name and the new state and sends the command for it; the new flag.
bool switch_function(Panel& p, const char* name, bool flag, const char* on, const char* off) {
  const bool turning_on = !flag;
  speak_word(p, name);
  speak_word(p, turning_on ? "on" : "off");
  send_command(p, turning_on ? on : off);
  return turning_on;
}

// Asks the radio for a level by its prefix and takes the digits after the prefix in its answer;
// an answer without the prefix leaves the level as it was.
void read_level(Panel& p, const std::string& prefix, int digit_count, int& level) {
  const std::optional<std::string> answer = ask(p, prefix);
  if (!answer) return;
  const std::string field = mid(*answer, static_cast<int>(prefix.size()) + 1, digit_count);
  if (field.size() != static_cast<std::size_t>(digit_count)) return;
  for (char c : field)
    if (c < '0' || c > '9') return;
  level = int_value(field);
}

}  // namespace

void toggle_preamp(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (forms.preamp_on == nullptr) {
    s.preamp_on = 0;
    return;
  }
  speak_word(p, "preamp");
  const bool turning_on = s.preamp_on == 0;
  speak_word(p, turning_on ? "on" : "off");
  s.preamp_on = turning_on ? 1 : 0;
  send_command(p, turning_on ? forms.preamp_on : forms.preamp_off);
  // Outside every row the state lives in preamp_on alone.
  if (has_band_row(s)) {
    s.band_rows[s.band] = row_with_preamp(s.band_rows[s.band], s.preamp_on);
  }
  show_status_line(p);
}

void toggle_attenuator(Panel& p) {
  const CommandForms& forms = command_forms(p.state);
  if (!offered(p, forms.attenuator_on)) return;
  p.state.attenuator_on =
      switch_function(p, "at", p.state.attenuator_on, forms.attenuator_on, forms.attenuator_off);
  show_status_line(p);
}

void toggle_noise_blanker(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (!offered(p, forms.noise_blanker_on)) return;
  s.noise_blanker_on =
      switch_function(p, "nb", s.noise_blanker_on, forms.noise_blanker_on, forms.noise_blanker_off);
  if (s.noise_blanker_on == 1) s.level_target = LevelTarget::noise_blanker;
  if (s.noise_blanker_on == 0 && s.level_target == LevelTarget::noise_blanker)
    s.level_target = LevelTarget::none;
  if (s.noise_blanker_on == 1) read_level(p, forms.nb_level_prefix, 3, s.nb_level);
  s.settle_ticks = 0;
  show_status_line(p);
}

void toggle_noise_reduction(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (!offered(p, forms.noise_reduction_on)) return;
  s.noise_reduction_on = switch_function(p, "nr", s.noise_reduction_on, forms.noise_reduction_on,
                                         forms.noise_reduction_off);
  if (s.noise_reduction_on == 1) s.level_target = LevelTarget::noise_reduction;
  if (s.noise_reduction_on == 0 && s.level_target == LevelTarget::noise_reduction)
    s.level_target = LevelTarget::none;
  if (s.noise_reduction_on == 1) read_level(p, forms.nr_level_prefix, 2, s.nr_level);
  show_status_line(p);
}

void toggle_notch(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (!offered(p, forms.notch_on)) return;
  s.notch_on = switch_function(p, "notch", s.notch_on, forms.notch_on, forms.notch_off);
  s.poll_paused = 0;
  show_status_line(p);
}

void toggle_speech_processor(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (!offered(p, forms.processor_on)) return;
  s.processor_on =
      switch_function(p, "spc", s.processor_on, forms.processor_on, forms.processor_off);
  show_status_line(p);
}

void toggle_break_in_vox(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (!offered(p, s.mode == Mode::cw ? forms.break_in_on : forms.vox_on)) return;
  // Break-in in CW, VOX in the other modes; where they are the radio's one switch, both
  // flags follow it.
  if (s.mode == Mode::cw) {
    s.break_in_on =
        switch_function(p, "bkin", s.break_in_on, forms.break_in_on, forms.break_in_off);
    if (forms.break_in_is_vox == 1) s.vox_on = s.break_in_on;
  } else {
    s.vox_on = switch_function(p, "vox", s.vox_on, forms.vox_on, forms.vox_off);
    if (forms.break_in_is_vox == 1) s.break_in_on = s.vox_on;
  }
  show_status_line(p);
}

}  // namespace veltra
