#include "display/meter_display.h"

#include <algorithm>

namespace veltra {

void draw_s_meter(Panel& p) {
  static const char* const kAboveS9[] = {"+5db", "+10db", "+15db", "+20db", "+30db", "+40db"};
  const int value = p.state.s_meter;
  PanelWindow& w = p.os.window;
  w.move_pen(750, 45);
  // A shorter reading leaves nothing of a longer one ("S5" after "S9+40db").
  w.erase_to(950);
  w.print("S");
  if (value <= 9) {
    w.print(digits(std::max(0, value)) + "  ");
    return;
  }
  w.print("9");
  w.choose_font("ARIEL", 20, 20);
  if (value <= 15) w.print(kAboveS9[value - 10]);
  w.choose_font("ARIEL", 50, 700);
}

}  // namespace veltra
