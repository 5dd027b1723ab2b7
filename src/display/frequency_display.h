// Frequency answers drawn in large type, the status line of switched functions.
#pragma once
#include "core/panel.h"

namespace veltra {

void show_frequency(Panel& p);
void show_status_line(Panel& p);

}  // namespace veltra
