#include "controls/on_off_functions.h"

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "memory/channel_record.h"

namespace veltra {

void toggle_preamp(Panel& p) {
  RadioState& s = p.state;
  if (s.radio_id == 100) {
    s.preamp_on = 0;
    return;
  }
  const CommandForms& forms = command_forms(s);
  speak_word(p, "preamp");
  const bool turning_on = s.preamp_on == 0;
  s.cat_command = turning_on ? forms.preamp_on : forms.preamp_off;
  speak_word(p, turning_on ? "on" : "off");
  s.preamp_on = turning_on ? 1 : 0;
  send_command(p);
  // Outside every row the state lives in preamp_on alone.
  if (has_band_row(s)) {
    s.band_rows[s.band] = row_with_preamp(s.band_rows[s.band], s.preamp_on);
  }
  show_status_line(p);
}

void toggle_attenuator(Panel&) {}

void toggle_noise_blanker(Panel&) {}

void toggle_noise_reduction(Panel&) {}

void toggle_notch(Panel&) {}

void toggle_speech_processor(Panel&) {}

void toggle_break_in_vox(Panel&) {}

}  // namespace veltra
