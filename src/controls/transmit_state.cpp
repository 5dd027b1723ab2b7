#include "controls/transmit_state.h"

#include "speech/panel_speech.h"

namespace veltra {

void mark_transmitting(Panel& p) {
  RadioState& s = p.state;
  speak_word(p, "tx");
  speak_word(p, "on");
  s.tx_state = s.swr_announce + 10;
  s.swr_announce = 0;
  s.swr_reading = 0;
  s.tx_settle_polls = 2;
}

void mark_receiving(Panel& p) {
  RadioState& s = p.state;
  s.swr_announce = s.tx_state - 10;
  s.tx_state = 0;
  s.swr_reading = 0;
}

}  // namespace veltra
