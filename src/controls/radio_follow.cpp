#include "controls/radio_follow.h"

#include "controls/band_memory.h"
#include "controls/transmit_state.h"
#include "core/command_forms.h"
#include "display/mode_display.h"
#include "memory/channel_record.h"
#include "speech/panel_speech.h"
#include "speech/readouts.h"

namespace veltra {

void follow_radio_mode(Panel& p, char radio_mode, bool announced) {
  RadioState& s = p.state;
  PanelMode m = panel_mode_of(radio_mode, s.mode);
  // The data forms are the newer family's ("OM0D"); the older family's MD has none.
  if (m.variant == ModeVariant::data && s.newer_family != 1) m.variant = ModeVariant::plain;
  if (m.mode == Mode::none || (m.mode == s.mode && m.variant == s.mode_variant)) return;
  s.mode = m.mode;
  s.mode_variant = m.variant;
  show_mode(p);
  // Remembered for the band as the panel's own mode key would, but not while a program on the
  // relay is at work: its band row is written once its activity ends.
  if (s.relay_active == 0 && has_band_row(s)) {
    Text& row = s.band_rows[s.band];
    row = row_with_split_and_mode(row, s.split, s.mode);
  }
  if (announced) speak_mode(p);
}

void follow_radio_split(Panel& p, bool on) {
  RadioState& s = p.state;
  if (on && s.split == Split::off) {
    s.split = Split::unsaid;
  } else if (!on && s.split != Split::off) {
    speak_word(p, "split");
    speak_word(p, "off");
    s.split = Split::off;
  }
}

void follow_radio_transmit(Panel& p, bool on) {
  RadioState& s = p.state;
  if (on && !transmitter_keyed(s)) {
    mark_transmitting(p);
  } else if (!on && s.tx_state > 0) {
    mark_receiving(p);
    speak_word(p, "tx");
    speak_word(p, "off");
  }
}

}  // namespace veltra
