// Stepped adjustments of filter, power, gains and levels.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_filter(Panel& p);
void set_power(Panel& p);
void adjust_up(Panel& p);
void adjust_down(Panel& p);

}  // namespace veltra
