#include "display/mode_display.h"

#include <string>

#include "display/frequency_display.h"
#include "display/window_layout.h"

namespace veltra {

namespace {

// The name drawn for a mode; nullptr for a number that names none.
const char* base_mode_name(Mode mode) {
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
    case Mode::fsk:
      return "FSK  ";
    case Mode::psk:
      return "PSK  ";
    default:
      return nullptr;
  }
}

// The name with the radio's form: "CW-R", "FSK-R", "USB-D"; empty for a number that names none.
std::string mode_name(const RadioState& s) {
  const char* base = base_mode_name(s.mode);
  if (base == nullptr) return "";
  std::string name = base;
  const char* suffix = s.mode_variant == ModeVariant::reverse ? "-R"
                       : s.mode_variant == ModeVariant::data  ? "-D"
                                                              : nullptr;
  if (suffix == nullptr) return name;
  name.erase(name.find_last_not_of(' ') + 1);
  return name + suffix + " ";
}

}  // namespace

void draw_mode_name(Panel& p) {
  const layout::Layout l = layout::current_layout(p.os.window);
  p.os.window.move_pen(l.mode_x, l.top_y);
  const std::string name = mode_name(p.state);
  if (name.empty()) return;
  // The name's field reaches to the S-meter's; a longer name before ("FSK-R") leaves nothing.
  p.os.window.erase_to(l.s_meter_x);
  p.os.window.print(name);
}

void show_mode(Panel& p) {
  draw_mode_name(p);
  show_status_line(p);
}

}  // namespace veltra
