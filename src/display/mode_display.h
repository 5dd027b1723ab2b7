// Sends the mode in the radio family's form, sets its filter, draws its name, stores it in the band
// row.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_mode(Panel& p);

}  // namespace veltra
