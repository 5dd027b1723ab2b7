// What the panel remembers while the radio transmits, whoever keyed it (Space, or a program on
// the relay): the SWR announcement setting is held aside and the poll reads the SWR meter.
#pragma once
#include "core/panel.h"

namespace veltra {

// Says "tx", "on" and takes the transmitting state; sends nothing.
void mark_transmitting(Panel& p);
// Back to receiving: the SWR announcement setting is restored; sends and says nothing.
void mark_receiving(Panel& p);

}  // namespace veltra
