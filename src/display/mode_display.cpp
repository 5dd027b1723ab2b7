#include "display/mode_display.h"

#include "display/frequency_display.h"
#include "display/window_layout.h"

namespace veltra {

namespace {

// The name drawn for a mode; nullptr for a number that names none.
const char* mode_name(Mode mode) {
  switch (mode) {
    case Mode::lsb:
      return "LSB ";
    case Mode::usb:
      return "USB ";
    case Mode::cw:
      return "CW   ";
    case Mode::am:
      return "AM   ";
    case Mode::fm_narrow:
      return "FMN  ";
    case Mode::fm_wide:
      return "FM   ";
    default:
      return nullptr;
  }
}

}  // namespace

void draw_mode_name(Panel& p) {
  p.os.window.move_pen(layout::kModeX, layout::kTopY);
  const char* name = mode_name(p.state.mode);
  if (name == nullptr) return;
  // The name's field reaches to the S-meter's.
  p.os.window.erase_to(layout::kSMeterX);
  p.os.window.print(name);
}

void show_mode(Panel& p) {
  p.os.window.move_pen(layout::kModeX, layout::kTopY);
  const char* name = mode_name(p.state.mode);
  if (name != nullptr) p.os.window.print(name);
  show_status_line(p);
}

}  // namespace veltra
