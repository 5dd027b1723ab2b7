// Setting the mode: the mode command in the radio family's form, its filter (or the FM squelch
// read), the drawn name, and the band row that remembers it.
#pragma once
#include "core/panel.h"

namespace veltra {

void set_mode(Panel& p);
// The command that puts the radio in the panel's mode, in the family's form; "" for none.
std::string mode_command(const RadioState& s);

}  // namespace veltra
