// Sends one CAT command from cat_command and takes what the radio has answered into cat_reply;
// never waits.
#pragma once
#include "core/panel.h"

namespace veltra {

void send_command(Panel& p);
void read_reply(Panel& p);

}  // namespace veltra
