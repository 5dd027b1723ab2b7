#include "controls/settings_readback.h"

namespace veltra {

void read_radio_settings(Panel&) {}

}  // namespace veltra
