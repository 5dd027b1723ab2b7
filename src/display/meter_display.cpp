#include "display/meter_display.h"

#include <algorithm>

#include "display/window_layout.h"

namespace veltra {

void draw_s_meter(Panel& p) {
  static const char* const kAboveS9[] = {"+5db", "+10db", "+15db", "+20db", "+30db", "+40db"};
  const int value = p.state.s_meter;
  PanelWindow& w = p.os.window;
  const layout::Layout l = layout::current_layout(w);
  w.move_pen(l.s_meter_x, l.top_y);
  // A shorter reading leaves nothing of a longer one ("S5" after "S9+40db").
  w.erase_to(l.window_right);
  w.print("S");
  if (value <= 9) {
    w.print(digits(std::max(0, value)) + "  ");
    return;
  }
  w.print("9");
  layout::use_small_type(w);
  if (value <= 15) w.print(kAboveS9[value - 10]);
  layout::use_large_type(w);
}

}  // namespace veltra
