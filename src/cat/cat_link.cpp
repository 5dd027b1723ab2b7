#include "cat/cat_link.h"

namespace veltra {

void send_command(Panel&) {}

void read_reply(Panel&) {}

}  // namespace veltra
