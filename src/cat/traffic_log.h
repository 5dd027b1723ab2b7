// The traffic log "debug.dat": commands, answers and keys, one CR LF line each, written through
// at once.
#pragma once
#include "core/panel.h"

namespace veltra {

// Creates the log anew with its two header lines when log_traffic is 1. A log that cannot be
// opened, or a line that cannot be written, is said once on the error output.
void open_traffic_log(Panel& p);
// Appends one line when the log is open.
void write_log_line(Panel& p, const std::string& line);
void close_traffic_log(Panel& p);

// What the operator was told about the link, marked where it happened, so a fault report
// shows more than commands met by silence:
// "***NC=" and why, when contact is lost ("no answer to 20 questions", "com3 gone").
void log_contact_lost(Panel& p, const std::string& why);
// "***CONNECTED", when the radio answers (again) and the panel says "connected".
void log_contact_made(Panel& p);
// "***VTX1 no answer=" and the bare questions of a relay turn (sent) that the radio's answer
// did not answer; a "?;" counts as the answer to one of them. Nothing when all were answered.
void log_unanswered_relay(Panel& p, const std::string& sent, const std::string& answer);

}  // namespace veltra
