#include "keys/key_dispatcher.h"

namespace veltra {

void handle_window_event(Panel& p) {
  if (p.event.kind == EventKind::close) p.state.running = 0;
}

}  // namespace veltra
