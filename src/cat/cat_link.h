// Sends one CAT command from cat_command and takes what the radio has answered into cat_reply;
// neither waits. A caller that must have an answer before it goes on waits for it first.
#pragma once
#include "core/panel.h"

namespace veltra {

void send_command(Panel& p);
void read_reply(Panel& p);

// command into cat_command, then send_command.
void send_command(Panel& p, const std::string& command);
// One question and its answer: sends question, gives the radio its pause word, reads the
// answer into cat_reply and returns where code stands in it (0 when it is not there).
int ask(Panel& p, const std::string& question, const std::string& code);

// Waits on the platform clock until the radio's port holds a complete answer with code (code,
// then a ";"), at most most_ms; true once it is there. Returns at once where nothing can come:
// in simulation, on a port that is not open or has failed. read_reply then takes it.
bool wait_for_answer(Panel& p, const std::string& code, int most_ms);

// Everything the radio's port holds, read at once, so a flood is taken as fast as the line
// brings it. Only the newest `most` bytes are kept (the answer to the last question comes
// last); the older ones are dropped. Both are logged ("RX=").
std::string take_radio_bytes(Panel& p, std::size_t most);

// line_echoed: the last read was only the panel's own commands sent back (a loop-back plug, a
// modem, the wrong cable), no radio's answer. Says "nc" and names the cause on standard error,
// once until the line answers otherwise.
void report_echoing_line(Panel& p);

}  // namespace veltra
