#include "keys/radio_poll.h"

namespace veltra {

void run_poll(Panel&) {}

}  // namespace veltra
