// Sends one CAT command and takes what the radio has answered; neither waits. A caller that
// must have an answer before it goes on waits for it first.
#pragma once
#include <optional>
#include <string>

#include "core/panel.h"

namespace veltra {

// Writes command and its ";" to the radio (while split, a VFO A command goes to VFO B). The
// command as written stays in cat_command, a VFO setting in last_set_command too.
void send_command(Panel& p, const std::string& command);
// What the radio has answered so far; "" when nothing has arrived.
std::string read_reply(Panel& p);

// One question and its answer: sends question, gives the radio its pause word and reads. The
// answer from where code (the question itself unless given) stands in what was read, or
// nothing when it is not there.
std::optional<std::string> ask(Panel& p, const std::string& question);
std::optional<std::string> ask(Panel& p, const std::string& question, const std::string& code);

// The poll's question is given up: its answer may have been read with another, or the radio
// may have gone. The poll asks afresh on its next tick.
void forget_poll_question(Panel& p);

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
