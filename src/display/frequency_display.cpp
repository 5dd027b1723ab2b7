#include "display/frequency_display.h"

namespace veltra {

void show_frequency(Panel&) {}

void show_status_line(Panel&) {}

}  // namespace veltra
