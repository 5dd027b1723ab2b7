#include "controls/adjustments.h"

namespace veltra {

void set_filter(Panel&) {}

void set_power(Panel&) {}

void adjust_up(Panel&) {}

void adjust_down(Panel&) {}

}  // namespace veltra
