#include "controls/adjustments.h"

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "core/command_forms.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

constexpr int kCwNarrowest = 50;
constexpr int kCwWidest = 2500;

// Keeps a CW width on the radio's grid 50, 100, 200 .. 600, 1000, 1500, 2000, 2500, so that
// steps of 100 from the Up and Down keys jump the gaps.
int cw_width_on_grid(int w) {
  if (w > kCwWidest) w = kCwWidest;
  if (w == 2400) w = 2000;
  if (w == 1900) w = 1500;
  if (w == 1400) w = 1000;
  if (w == 900) w = 600;
  if (w < 100) w = kCwNarrowest;
  if (w == 150) w = 200;
  if (w == 700) w = 1000;
  if (w == 1100) w = 1500;
  if (w == 1600) w = 2000;
  if (w == 2100) w = 2500;
  return w;
}

// The highest band row the radio covers, by band_option.
int top_band(const RadioState& s) {
  if (s.band_option == "1") return 10;
  if (s.band_option == "6") return 11;
  if (s.band_option == "2") return 12;
  if (s.band_option == "7") return 13;
  return 0;  // not known
}

void step_band(Panel& p, int direction) {
  RadioState& s = p.state;
  if (!has_band_row(s)) {
    speak_word(p, "band");
    speak_word(p, "un");
    return;
  }
  store_band_row_left(p);  // the row left keeps its frequency, mode and split
  const int top = top_band(s);
  if (direction > 0) {
    // Row 14 (general coverage) is never reached by stepping.
    s.band += 1;
    if ((top > 0 && s.band > top) || s.band >= 14) s.band = 1;
  } else {
    // Below row 1, or down from a row above the radio's coverage (row 14): the top band.
    s.band -= 1;
    const int wrap = top > 0 ? top : 10;
    if (s.band < 1 || (top > 0 && s.band > top)) s.band = wrap;
  }
  recall_band(p);
}

void step_level(Panel& p, int direction) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (s.level_target == 2) {
    s.nb_level += direction;
    if (s.nb_level > forms.nb_level_max) {
      s.nb_level = forms.nb_level_max;
      speak_word(p, "max");
    }
    if (s.nb_level < 1 && direction < 0) {
      s.nb_level = 0;
      speak_word(p, "min");
    }
    s.cat_command = forms.nb_level_prefix + zero_padded(s.nb_level, 3);
  } else if (s.level_target == 3) {
    s.nr_level += direction;
    if (s.nr_level > 10) {
      s.nr_level = 10;
      speak_word(p, "max");
    }
    if (s.nr_level < 0) {
      s.nr_level = 0;
      speak_word(p, "min");
    }
    s.cat_command = forms.nr_level_prefix + zero_padded(s.nr_level, 2);
  } else {
    return;
  }
  send_command(p);
}

void step_power(Panel& p, int direction) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (forms.power_single_steps == 1)
    s.power_watts += direction;
  else if (direction > 0)
    s.power_watts += s.power_watts < 30 ? 5 : 10;
  else
    s.power_watts -= s.power_watts < 40 ? 5 : 10;
  // Held within the radio's range whichever way it went, also from a start power beyond it.
  if (s.power_watts >= forms.power_max) {
    s.power_watts = forms.power_max;
    speak_word(p, "max");
  }
  if (s.power_watts <= forms.power_min) {
    s.power_watts = forms.power_min;
    speak_word(p, "min");
  }
  set_power(p);
}

void step_rf_gain(Panel& p, int direction) {
  RadioState& s = p.state;
  const int top = command_forms(s).rf_gain_max;
  s.rf_gain += direction * command_forms(s).rf_gain_step;
  if (s.rf_gain > top) s.rf_gain = top;
  if (s.rf_gain < 0) s.rf_gain = 0;
  set_rf_gain(p);
  if (direction > 0 && s.rf_gain == top) speak_word(p, "max");
}

void step_af_gain(Panel& p, int direction) {
  RadioState& s = p.state;
  s.af_gain += direction * 10;
  if (s.af_gain > 255) s.af_gain = 255;
  if (s.af_gain < 0) s.af_gain = 0;
  if (direction < 0 && s.af_gain == 0) speak_word(p, "min");
  set_af_gain(p);
  if (direction > 0 && s.af_gain == 255) speak_word(p, "max");
}

void step_keyer_speed(Panel& p, int direction) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  s.keyer_speed += direction;
  if (s.keyer_speed > forms.keyer_speed_max) s.keyer_speed = forms.keyer_speed_max;
  if (s.keyer_speed < forms.keyer_speed_min) s.keyer_speed = forms.keyer_speed_min;
  if (direction > 0 && s.keyer_speed == forms.keyer_speed_max) speak_word(p, "max");
  if (direction < 0 && s.keyer_speed == forms.keyer_speed_min) speak_word(p, "min");
  set_keyer_speed(p);
}

void step_mic_gain(Panel& p, int direction) {
  RadioState& s = p.state;
  const int top = command_forms(s).mic_gain_max;
  s.mic_gain += direction;
  if (s.mic_gain > top) {
    s.mic_gain = top;
    speak_word(p, "max");
  }
  if (s.mic_gain < 0) {
    s.mic_gain = 0;
    speak_word(p, "min");
  }
  s.alc_peak = 0;
  set_mic_gain(p);
}

void adjust(Panel& p, int direction) {
  RadioState& s = p.state;
  switch (s.entry_state) {
    case EntryState::none:
      step_frequency(s, direction * (s.mode == Mode::cw ? 500 : 1000));
      break;  // the tuning rule sends it
    case EntryState::band_select:
      step_band(p, direction);
      break;
    case EntryState::bandwidth:
      s.filter_value += direction * (Mode::is_ssb(s.mode) ? 1 : 100);
      set_filter(p);
      break;
    case EntryState::power:
      step_power(p, direction);
      break;
    case EntryState::rf_gain:
      step_rf_gain(p, direction);
      break;
    case EntryState::af_gain:
      step_af_gain(p, direction);
      break;
    case EntryState::level:
      step_level(p, direction);
      break;
    case EntryState::keyer_speed:
      step_keyer_speed(p, direction);
      break;
    case EntryState::mic_gain:
      step_mic_gain(p, direction);
      break;
    default:
      break;
  }
}

}  // namespace

void set_filter(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (forms.ssb_filter_prefix == nullptr) return;  // no filter commands
  switch (s.mode) {
    case Mode::lsb:
    case Mode::usb:
      if (s.filter_value < forms.ssb_filter_min) s.filter_value = forms.ssb_filter_min;
      if (s.filter_value > forms.ssb_filter_max) s.filter_value = forms.ssb_filter_max;
      s.ssb_filter = s.filter_value;
      if (s.filter_value == forms.ssb_filter_min) speak_word(p, "min");
      if (s.filter_value == forms.ssb_filter_max) speak_word(p, "max");
      s.cat_command = forms.ssb_filter_prefix + zero_padded(s.filter_value, 2);
      break;
    case Mode::cw:
      s.filter_value = cw_width_on_grid(s.filter_value);
      s.cw_filter = s.filter_value;
      if (s.filter_value == kCwNarrowest) speak_word(p, "min");
      if (s.filter_value == kCwWidest) speak_word(p, "max");
      s.cat_command = "FW" + zero_padded(s.filter_value, 4);
      break;
    case Mode::am:
    case Mode::fm_narrow:
    case Mode::fm_wide:
      // The same high-cut command as SSB, with the AM or FM value in its two digits.
      s.cat_command = forms.ssb_filter_prefix + zero_padded(s.filter_value, 2);
      break;
    default:
      return;  // no filter for an unknown mode; nothing stale is re-sent
  }
  send_command(p);
  if (s.mode == Mode::fm_narrow) s.cat_command = forms.fm_narrow_width;
  if (s.mode == Mode::fm_wide) s.cat_command = forms.fm_wide_width;
  if (Mode::is_fm(s.mode)) send_command(p);
}

void set_power(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = "PC" + zero_padded(s.power_watts, 3);
  send_command(p);
  if (s.power_restore != 1) speak_power(p);
}

void set_rf_gain(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = command_forms(s).rf_gain_prefix + zero_padded(s.rf_gain, 3);
  send_command(p);
}

void set_af_gain(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = command_forms(s).af_gain_prefix + zero_padded(s.af_gain, 3);
  send_command(p);
}

void set_keyer_speed(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = "KS" + zero_padded(s.keyer_speed, 3);
  send_command(p);
}

void set_mic_gain(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = "MG" + zero_padded(s.mic_gain, 3);
  send_command(p);
}

void adjust_up(Panel& p) {
  adjust(p, +1);
}

void adjust_down(Panel& p) {
  adjust(p, -1);
}

void zero_frequency(Panel& p) {
  RadioState& s = p.state;
  const int whole = s.frequency_hz / 1000 * 1000;
  const int rest = s.frequency_hz - whole;
  s.frequency_hz = whole;
  // Already on a whole kilohertz: the next one towards the sideband; else the one above in USB.
  if (rest == 0) step_frequency(s, s.mode == Mode::usb ? 1000 : -1000);
  if (rest != 0 && s.mode == Mode::usb) step_frequency(s, 1000);
  s.cat_command = frequency_command(s.frequency_hz);
  send_command(p);
}

}  // namespace veltra
