// "veltra.cfg": nine positional lines read once at start-up into the configuration fields.
#pragma once
#include "core/panel.h"

namespace veltra {

// False when the file cannot be opened; the fields are then left as they were.
bool read_config_file(Panel& p);

}  // namespace veltra
