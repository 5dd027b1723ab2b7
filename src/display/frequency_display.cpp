/*
 * Draws the frequency row and the status row from the panel's state, at places worked out from the
 * window's present size. Each field is drawn the same way: the pen moves to its start, the old
 * text is erased up to the next field, and the new text is printed. Both drawing functions leave
 * the large type chosen, which draw_frequency counts on when it does not choose a type itself.
 */
#include "display/frequency_display.h"

#include <vector>

#include "core/command_forms.h"
#include "display/window_layout.h"

namespace veltra {

namespace {

using layout::Layout;

// Where each status field ends: at the next field's start, the last at the window's edge.
int status_field_end(const Layout& l, int x) {
  // The starts must ascend, as the first one beyond x is taken: at the opening size 40 ends at
  // 170.
  for (int start : l.status_x)
    if (start > x) return start;
  return l.window_right;
}

struct StatusField {
  int x;
  std::string text;
};

std::string processor_field(const RadioState& s, bool& draw) {
  const std::string blank(5, ' ');
  draw = true;
  if (s.processor_on != 1) return blank;
  // The cw test only matters when processor_beyond_ssb is 1, since cw is not SSB.
  if (is_ssb(s.mode) || command_forms(s).processor_beyond_ssb == 1)
    return s.mode == Mode::cw ? blank : "spc";
  draw = false;  // AM or FM on the older family: the field keeps what it showed
  return "";
}

std::string vox_field(const RadioState& s) {
  if (s.mode == Mode::cw) return s.break_in_on == 1 ? "bin " : std::string(5, ' ');
  return s.vox_on == 1 ? "vox" : std::string(5, ' ');
}

std::string on_or_blank(int flag, const char* label, int filler) {
  return flag == 1 ? std::string(label) : std::string(static_cast<std::size_t>(filler), ' ');
}

}  // namespace

// "00014025000" becomes "00014.025000", then "   14.025000". Blanking stops at the point at the
// latest, and the length stays 12.
std::string frequency_display_text(const std::string& eleven_digits) {
  std::string text = left(eleven_digits, 5) + "." + right(eleven_digits, 6);
  std::size_t zeros = 0;
  while (zeros < text.size() && text[zeros] == '0') ++zeros;
  return std::string(zeros, ' ') + text.substr(zeros);
}

void draw_frequency(Panel& p) {
  const RadioState& s = p.state;
  TextSurface& w = p.os.window;
  const Layout l = layout::current_layout(w);
  // In a window larger than the opening size the frequency has a type of its own.
  const bool own_type = l.frequency_points != l.large_points;
  if (own_type) layout::use_frequency_type(w);
  w.move_pen(l.split_mark_x, l.frequency_y);
  w.erase_to(l.frequency_x);
  w.print(s.split != Split::off ? "B   " : "    ");
  w.move_pen(l.frequency_x, l.frequency_y);
  w.erase_to(l.window_right);
  w.print(s.frequency_text + std::string(13, ' '));
  if (own_type) layout::use_large_type(w);
}

void show_status_line(Panel& p) {
  const RadioState& s = p.state;
  TextSurface& w = p.os.window;
  const Layout l = layout::current_layout(w);
  layout::use_small_type(w);

  bool draw_processor = true;
  const std::string processor = processor_field(s, draw_processor);
  // A tone_text of "999" stands for no tone and blanks the field.
  const std::string tone =
      s.tone_text == "999" ? std::string(16, ' ') : "ctcss=" + right(s.tone_text, 2);

  const int* x = l.status_x;
  std::vector<StatusField> fields = {{x[0], on_or_blank(s.preamp_on, "preamp ", 12)},
                                     {x[1], on_or_blank(s.attenuator_on, "att", 5)},
                                     {x[2], on_or_blank(s.noise_blanker_on, "nb", 4)},
                                     {x[3], on_or_blank(s.noise_reduction_on, "nr", 3)},
                                     {x[4], on_or_blank(s.notch_on, "notch", 9)}};
  // Left out, the field is neither erased nor printed. Its neighbour's erase still stops at x[5],
  // because status_field_end looks at all the starts and not at this list.
  if (draw_processor) fields.push_back({x[5], processor});
  fields.push_back({x[6], vox_field(s)});
  fields.push_back({x[7], on_or_blank(s.monitor_on, "mon", 8)});
  fields.push_back({x[8], tone});
  for (const StatusField& f : fields) {
    w.move_pen(f.x, l.status_y);
    w.erase_to(status_field_end(l, f.x));
    w.print(f.text);
  }
  layout::use_large_type(w);
}

}  // namespace veltra
