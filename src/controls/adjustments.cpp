#include "controls/adjustments.h"

#include <span>

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "controls/checked_set.h"
#include "core/command_forms.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// The radio's CW width nearest to w in the direction of the step: up, the next one at or above
// (at most the widest); otherwise the next one at or below (at least the narrowest). Steps of 100
// from the Up and Down keys thus jump the radio's gaps.
int cw_width_on_grid(int w, int direction, std::span<const int> widths) {
  if (widths.empty()) return w;
  if (direction > 0) {
    for (int width : widths)
      if (width >= w) return width;
    return widths.back();
  }
  for (auto it = widths.rbegin(); it != widths.rend(); ++it)
    if (*it <= w) return *it;
  return widths.front();
}

// The place of a width in the radio's CW list (the nearest below where it has none).
int cw_width_index(std::span<const int> widths, int width) {
  int at = 0;
  for (std::size_t i = 0; i < widths.size(); ++i)
    if (widths[i] <= width) at = static_cast<int>(i);
  return at;
}

// The CW width command: "FW" and the width in four digits, or the width's place in the list.
std::string cw_width_command(const CommandForms& forms, int width) {
  if (forms.cw_width_by_index == 1)
    return forms.cw_width_prefix + zero_padded(cw_width_index(forms.cw_widths, width), 2);
  return forms.cw_width_prefix + zero_padded(width, 4);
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
  // Rows the radio cannot tune are stepped over, as far as one round.
  for (int tries = 0; tries < 14; ++tries) {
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
    if (band_row_tunable(s, s.band)) break;
  }
  recall_band(p);
}

// Between the limits a step says the new value, short; at a limit its word has been said.
void speak_step(Panel& p, bool limit, int value) {
  if (!limit) speak_number(p, value);
}

// False when level_target names no level that steps.
bool step_level(Panel& p, int direction) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  bool limit = false;
  int level = 0;
  std::string command;
  if (s.level_target == LevelTarget::noise_blanker) {
    s.nb_level += direction;
    if (s.nb_level > forms.nb_level_max) {
      s.nb_level = forms.nb_level_max;
      speak_word(p, "max");
      limit = true;
    }
    if (s.nb_level < 1 && direction < 0) {
      s.nb_level = 0;
      speak_word(p, "min");
      limit = true;
    }
    command = forms.nb_level_prefix + zero_padded(s.nb_level, 3);
    level = s.nb_level;
  } else if (s.level_target == LevelTarget::noise_reduction) {
    s.nr_level += direction;
    if (s.nr_level > 10) {
      s.nr_level = 10;
      speak_word(p, "max");
      limit = true;
    }
    if (s.nr_level < forms.nr_level_min) {
      s.nr_level = forms.nr_level_min;
      speak_word(p, "min");
      limit = true;
    }
    command = forms.nr_level_prefix + zero_padded(s.nr_level, 2);
    level = s.nr_level;
  } else {
    return false;
  }
  send_command(p, command);
  speak_step(p, limit, level);
  return true;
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
  const int top = power_limit(s);
  if (s.power_watts >= top) {
    s.power_watts = top;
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
  const bool limit = direction > 0 && s.rf_gain == top;
  if (limit) speak_word(p, "max");
  speak_step(p, limit, s.rf_gain);
}

void step_af_gain(Panel& p, int direction) {
  RadioState& s = p.state;
  s.af_gain += direction * 10;
  if (s.af_gain > 255) s.af_gain = 255;
  if (s.af_gain < 0) s.af_gain = 0;
  const bool bottom = direction < 0 && s.af_gain == 0;
  if (bottom) speak_word(p, "min");
  set_af_gain(p);
  const bool top = direction > 0 && s.af_gain == 255;
  if (top) speak_word(p, "max");
  speak_step(p, bottom || top, s.af_gain);
}

void step_keyer_speed(Panel& p, int direction) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  s.keyer_speed += direction;
  if (s.keyer_speed > forms.keyer_speed_max) s.keyer_speed = forms.keyer_speed_max;
  if (s.keyer_speed < forms.keyer_speed_min) s.keyer_speed = forms.keyer_speed_min;
  const bool top = direction > 0 && s.keyer_speed == forms.keyer_speed_max;
  const bool bottom = direction < 0 && s.keyer_speed == forms.keyer_speed_min;
  if (top) speak_word(p, "max");
  if (bottom) speak_word(p, "min");
  set_keyer_speed(p);
  speak_step(p, top || bottom, s.keyer_speed);
}

void step_mic_gain(Panel& p, int direction) {
  RadioState& s = p.state;
  const int top = command_forms(s).mic_gain_max;
  s.mic_gain += direction;
  bool limit = false;
  if (s.mic_gain > top) {
    s.mic_gain = top;
    speak_word(p, "max");
    limit = true;
  }
  if (s.mic_gain < 0) {
    s.mic_gain = 0;
    speak_word(p, "min");
    limit = true;
  }
  s.alc_peak = 0;
  set_mic_gain(p);
  speak_step(p, limit, s.mic_gain);
  // The metering's next reading says "alc" first, so it does not run into the new gain.
  if (s.alc_metering > 0) s.alc_metering = 1;
}

// True when the filter stands where set_filter says "min" or "max".
bool filter_at_limit(const RadioState& s) {
  const CommandForms& forms = command_forms(s);
  if (is_ssb(s.mode))
    return s.filter_value == forms.ssb_filter_min || s.filter_value == forms.ssb_filter_max;
  if (s.mode == Mode::cw && !forms.cw_widths.empty())
    return s.filter_value == forms.cw_widths.front() || s.filter_value == forms.cw_widths.back();
  return false;
}

bool adjust(Panel& p, int direction) {
  RadioState& s = p.state;
  switch (s.entry_state) {
    case EntryState::none:
      step_frequency(s, direction * (s.mode == Mode::cw ? 500 : 1000));
      break;  // the tuning rule sends it
    case EntryState::band_select:
      step_band(p, direction);
      break;
    case EntryState::bandwidth:
      step_filter(p, direction);
      if (command_forms(s).ssb_filter_prefix != nullptr && !filter_at_limit(s))
        speak_bandwidth_value(p);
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
      return step_level(p, direction);
    case EntryState::keyer_speed:
      step_keyer_speed(p, direction);
      break;
    case EntryState::mic_gain:
      step_mic_gain(p, direction);
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

namespace {

// Holds filter_value to the radio's limits for the mode and returns its command; "" where
// there is no filter. With speak, "min" and "max" are said at the limits.
std::string filter_command(Panel& p, int direction, bool speak) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (forms.ssb_filter_prefix == nullptr) return "";  // no filter commands
  switch (s.mode) {
    case Mode::lsb:
    case Mode::usb:
      if (s.filter_value < forms.ssb_filter_min) s.filter_value = forms.ssb_filter_min;
      if (s.filter_value > forms.ssb_filter_max) s.filter_value = forms.ssb_filter_max;
      s.ssb_filter = s.filter_value;
      if (speak && s.filter_value == forms.ssb_filter_min) speak_word(p, "min");
      if (speak && s.filter_value == forms.ssb_filter_max) speak_word(p, "max");
      return forms.ssb_filter_prefix + zero_padded(s.filter_value, forms.ssb_filter_digits);
    case Mode::cw:
      s.filter_value = cw_width_on_grid(s.filter_value, direction, forms.cw_widths);
      s.cw_filter = s.filter_value;
      if (speak && !forms.cw_widths.empty()) {
        if (s.filter_value == forms.cw_widths.front()) speak_word(p, "min");
        if (s.filter_value == forms.cw_widths.back()) speak_word(p, "max");
      }
      return cw_width_command(forms, s.filter_value);
    case Mode::am:
    case Mode::fm_narrow:
    case Mode::fm_wide:
      // The same high-cut command as SSB, with the AM or FM index.
      return forms.ssb_filter_prefix + zero_padded(s.filter_value, forms.ssb_filter_digits);
    default:
      return "";  // no filter for an unknown mode
  }
}

// The FM width that follows the FM filter.
void send_fm_width(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (s.mode == Mode::fm_narrow) send_command(p, forms.fm_narrow_width);
  if (s.mode == Mode::fm_wide) send_command(p, forms.fm_wide_width);
}

void apply_filter(Panel& p, bool speak) {
  const std::string command = filter_command(p, 0, speak);
  if (command.empty()) return;
  send_command(p, command);
  send_fm_width(p);
}

}  // namespace

void set_filter(Panel& p) {
  apply_filter(p, true);
}

void send_filter(Panel& p) {
  apply_filter(p, false);
}

void step_filter(Panel& p, int direction) {
  RadioState& s = p.state;
  s.filter_value += direction * (is_ssb(s.mode) ? 1 : 100);
  const std::string command = filter_command(p, direction, true);
  if (command.empty()) return;
  // The bandwidth the W key then speaks is the one the radio holds.
  const CommandForms& forms = command_forms(s);
  if (s.mode == Mode::cw && forms.cw_width_by_index == 1) {
    int index = cw_width_index(forms.cw_widths, s.filter_value);
    send_checked_set(p, command, forms.cw_width_prefix, 2, index);
    if (index >= 0 && index < static_cast<int>(forms.cw_widths.size()))
      s.filter_value = forms.cw_widths[static_cast<std::size_t>(index)];
  } else if (s.mode == Mode::cw) {
    send_checked_set(p, command, forms.cw_width_prefix, 4, s.filter_value);
  } else {
    send_checked_set(p, command, forms.ssb_filter_prefix, forms.ssb_filter_digits, s.filter_value);
  }
  (s.mode == Mode::cw ? s.cw_filter : s.ssb_filter) = s.filter_value;
  send_fm_width(p);
}

void set_power(Panel& p) {
  RadioState& s = p.state;
  // AM's top is lower: a power set in another mode is held to it.
  if (s.power_watts > power_limit(s)) s.power_watts = power_limit(s);
  const std::string command = "PC" + zero_padded(s.power_watts, 3);
  // Putting the power back after the tune carrier speaks nothing, so nothing is checked.
  if (s.power_restore == 1) {
    send_command(p, command);
    return;
  }
  if (send_checked_set(p, command, "PC", 3, s.power_watts)) speak_power(p);
}

void set_rf_gain(Panel& p) {
  RadioState& s = p.state;
  const std::string prefix = command_forms(s).rf_gain_prefix;
  send_checked_set(p, prefix + zero_padded(s.rf_gain, 3), prefix, 3, s.rf_gain);
}

void set_af_gain(Panel& p) {
  RadioState& s = p.state;
  const std::string prefix = command_forms(s).af_gain_prefix;
  send_checked_set(p, prefix + zero_padded(s.af_gain, 3), prefix, 3, s.af_gain);
}

void set_keyer_speed(Panel& p) {
  RadioState& s = p.state;
  const char* prefix = command_forms(s).keyer_speed_prefix;
  if (prefix == nullptr) return;
  send_checked_set(p, prefix + zero_padded(s.keyer_speed, 3), prefix, 3, s.keyer_speed);
}

void set_mic_gain(Panel& p) {
  RadioState& s = p.state;
  send_checked_set(p, "MG" + zero_padded(s.mic_gain, 3), "MG", 3, s.mic_gain);
}

bool adjust_up(Panel& p) {
  return adjust(p, +1);
}

bool adjust_down(Panel& p) {
  return adjust(p, -1);
}

void zero_frequency(Panel& p) {
  RadioState& s = p.state;
  const int whole = s.frequency_hz / 1000 * 1000;
  const int rest = s.frequency_hz - whole;
  s.frequency_hz = whole;
  // Already on a whole kilohertz: the next one towards the sideband; else the one above in USB.
  if (rest == 0) step_frequency(s, s.mode == Mode::usb ? 1000 : -1000);
  if (rest != 0 && s.mode == Mode::usb) step_frequency(s, 1000);
  send_command(p, frequency_command(s.frequency_hz));
}

}  // namespace veltra
