#include "app/set_up_radio.h"

namespace veltra {

void set_up_radio(Panel&) {}

}  // namespace veltra
