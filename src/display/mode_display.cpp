#include "display/mode_display.h"

namespace veltra {

void set_mode(Panel&) {}

}  // namespace veltra
