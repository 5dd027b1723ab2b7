// The radio's own state taken over when it changed without the panel: a mode chosen at the
// radio or recalled from its band memory, a split or a transmitter another hand switched.
// Both the poll's answers and the relayed frames come here.
#pragma once
#include "core/panel.h"

namespace veltra {

// The radio is in the mode of its mode character ("MD" or "OM0" numbering): the panel's mode
// and its form, its window and the band row follow. announced: the mode's words are said, for a
// change that came from no command of the panel's or a program's.
void follow_radio_mode(Panel& p, char radio_mode, bool announced);

// The radio transmits on VFO B (on) or on the VFO it receives on: as a channel recall leaves
// split, the next frequency shown says "split"; a split ended says "split", "off".
void follow_radio_split(Panel& p, bool on);

// The radio is transmitting, or back to receive, by another hand: as for the panel's own
// transmit, so Space, Q and a signal know to send RX.
void follow_radio_transmit(Panel& p, bool on);

}  // namespace veltra
