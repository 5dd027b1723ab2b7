#include "controls/radio_follow.h"

#include "controls/band_memory.h"
#include "controls/transmit_state.h"
#include "display/mode_display.h"
#include "memory/channel_record.h"
#include "speech/panel_speech.h"
#include "speech/readouts.h"

namespace veltra {

Mode panel_mode_of(char c, Mode current) {
  // In the radio's numbering 4 is FM and 5 AM.
  const Mode fm = current == Mode::fm_narrow ? Mode::fm_narrow : Mode::fm_wide;
  switch (c) {
    case '1':
    case 'C':
      return Mode::lsb;
    case '2':
    case 'D':
      return Mode::usb;
    case '3':
    case '7':
      return Mode::cw;
    case '4':
    case 'E':
      return fm;
    case '5':
    case 'F':
      return Mode::am;
    default:
      return Mode::none;  // FSK, PSK and their reverse forms
  }
}

void follow_radio_mode(Panel& p, Mode mode, bool announced) {
  RadioState& s = p.state;
  if (!is_known(mode) || mode == s.mode) return;
  s.mode = mode;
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
