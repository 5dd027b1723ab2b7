// What the panel remembers while the radio transmits, whoever keyed it (Space, the tune
// carrier, or a program on the relay): the SWR announcement setting is held aside and the poll
// reads the SWR meter. Also the one place that takes the transmitter down when the panel ends
// or loses the radio while it transmits.
#pragma once
#include "core/panel.h"

namespace veltra {

// Says "tx", "on" and takes the transmitting state; sends nothing.
void mark_transmitting(Panel& p);
// Back to receiving: the SWR announcement setting is restored; sends and says nothing.
void mark_receiving(Panel& p);

// True while the panel has the radio transmitting (Space) or sending the tune carrier.
bool transmitter_keyed(const RadioState& s);
// The end of the tune carrier: receive, then the mode in use and only then the power, since
// a radio in AM caps the power it takes (a TS-890S at 25 W).
void end_tune_carrier(Panel& p);
// Sends "RX" when the panel has the radio on the air and forgets that it had; a tune carrier
// also gets its mode and power back.
void release_transmitter(Panel& p);
// The radio was lost while keyed: says "tx" (the caller says "nc") and owes it "RX" for when
// it is back, since it may still be on the air.
void note_lost_while_keyed(Panel& p);
// The poll lost the radio: while keyed, says "tx", "nc" and sends "RX" in case the radio still
// hears.
void announce_lost_radio(Panel& p);
// First contact again: the owed "RX" (with the carrier's mode and power) goes first.
void send_owed_receive(Panel& p);

// What a crash sends the radio: the model's receive command, and while the tune carrier is on
// the mode and the power it replaced. Kept up to date as the carrier starts and ends.
void keep_crash_words(Panel& p);

// Asks the radio whether it transmits (the model's transmit question); when it does, or when
// the model has no such question, sends the receive command, and says "tx", "off" when it was
// known to be on the air. For the start and each first contact, before anything is set.
void unkey_radio_found_keyed(Panel& p);

}  // namespace veltra
