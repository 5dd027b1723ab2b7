#include "controls/adjustments.h"

#include "cat/cat_link.h"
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

}  // namespace

void set_filter(Panel& p) {
  RadioState& s = p.state;
  if (s.radio_id == 100) return;
  const CommandForms& forms = command_forms(s);
  switch (s.mode) {
    case 1:
    case 2:
      if (s.filter_value < forms.ssb_filter_min) s.filter_value = forms.ssb_filter_min;
      if (s.filter_value > forms.ssb_filter_max) s.filter_value = forms.ssb_filter_max;
      s.ssb_filter = s.filter_value;
      if (s.filter_value == forms.ssb_filter_min) speak_word(p, "min");
      if (s.filter_value == forms.ssb_filter_max) speak_word(p, "max");
      s.cat_command = forms.ssb_filter_prefix + zero_padded(s.filter_value, 2);
      break;
    case 3:
      s.filter_value = cw_width_on_grid(s.filter_value);
      s.cw_filter = s.filter_value;
      if (s.filter_value == kCwNarrowest) speak_word(p, "min");
      if (s.filter_value == kCwWidest) speak_word(p, "max");
      s.cat_command = "FW" + zero_padded(s.filter_value, 4);
      break;
    case 4:
    case 5:
    case 7:
      // The same high-cut command as SSB, with the AM or FM value in its two digits.
      s.cat_command = forms.ssb_filter_prefix + zero_padded(s.filter_value, 2);
      break;
    default:
      return;  // no filter for an unknown mode; nothing stale is re-sent
  }
  send_command(p);
  if (s.mode == 5) s.cat_command = forms.fm_narrow_width;
  if (s.mode == 7) s.cat_command = forms.fm_wide_width;
  if (s.mode == 5 || s.mode == 7) send_command(p);
}

void set_power(Panel& p) {
  RadioState& s = p.state;
  s.cat_command = "PC" + zero_padded(s.power_watts, 3);
  send_command(p);
  if (s.power_restore != 1) speak_power(p);
}

void adjust_up(Panel&) {}

void adjust_down(Panel&) {}

}  // namespace veltra
