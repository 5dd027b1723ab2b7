// The panel context every procedure takes: the state record, the platform, the word player,
// and the window event being handled.
#pragma once
#include "core/radio_state.h"
#include "platform/platform.h"

namespace veltra {

class WordPlayer;

struct Panel {
  RadioState state;
  Platform& os;
  WordPlayer& words;
  WindowEvent event;
};

}  // namespace veltra
