/*
 * Repaints the window from the stored state, banner and legend first, status line last.
 */
#include "display/window_redraw.h"

#include "display/frequency_display.h"
#include "display/meter_display.h"
#include "display/mode_display.h"
#include "display/window_layout.h"

namespace veltra {

void redraw_window(Panel& p) {
  const RadioState& s = p.state;
  layout::draw_window_text(p);
  layout::use_large_type(p.os.window);
  draw_mode_name(p);
  // Depends on the stored reply, not on connected, so the frequency can be redrawn without a
  // connection.
  if (!s.last_frequency_reply.empty()) draw_frequency(p);
  if (s.connected) draw_s_meter(p);
  show_status_line(p);
}

}  // namespace veltra
