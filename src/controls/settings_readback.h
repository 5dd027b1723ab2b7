// At first contact: mirrors the radio's settings and puts the rest in a known state.
#pragma once
#include "core/panel.h"

namespace veltra {

void read_radio_settings(Panel& p);

}  // namespace veltra
