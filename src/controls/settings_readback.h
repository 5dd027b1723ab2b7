// At first contact: learns which radio answers, mirrors its settings and puts the rest in a
// known state, each with the forms of that radio.
#pragma once
#include "core/panel.h"

namespace veltra {

void read_radio_settings(Panel& p);

// How long the radio is given to answer "ID": a radio switched on by the panel, or woken from
// idle by its first command, takes a second or more; a missing radio costs no more than the two
// seconds of silence after which the poll gives up on one.
constexpr int kIdentityWaitMs = 2000;

// Asks the radio for its model number ("ID") and waits for the answer, up to kIdentityWaitMs;
// an answer makes the panel's identity, family and command forms follow it, no answer leaves
// them as they were. True when the radio answered.
bool ask_radio_identity(Panel& p);

// Where the model's row asks what the radio can do (a radio driven through Hamlib), asks it and
// keeps the answer, which takes what the radio lacks out of the row; the radio's name goes to
// the traffic log.
void ask_radio_capabilities(Panel& p);

// Once the model is known, a crash sends its own receive command to the radio.
void keep_receive_for_crash(Panel& p);

// The start band's mode (with its filter, and the squelch in FM) and CTCSS tone, in the forms
// of the model identified: sent by the set-up, or by the first contact when the set-up had no
// identity.
void send_start_mode_and_tone(Panel& p);

}  // namespace veltra
