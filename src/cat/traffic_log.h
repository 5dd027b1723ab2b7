// The traffic log "debug.dat": commands, answers and keys, one CR LF line each, written through
// at once.
#pragma once
#include "core/panel.h"

namespace veltra {

// Creates the log anew with its two header lines when log_traffic is 1.
void open_traffic_log(Panel& p);
// Appends one line when the log is open.
void write_log_line(Panel& p, const std::string& line);
void close_traffic_log(Panel& p);

}  // namespace veltra
