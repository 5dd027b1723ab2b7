// The panel's one window: events in Windows virtual-key codes, a 50 ms timer and a text
// surface that keeps everything drawn on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace veltra {

// input_ready: bytes arrived on a watched descriptor (code). answer_waiting: the run loop's
// own event for a complete answer on a serial port (code: the port number). resized: the
// client area has a new size and shows nothing; what it showed is to be drawn again.
enum class EventKind {
  none,
  close,
  key_down,
  key_up,
  timer_tick,
  input_ready,
  answer_waiting,
  resized
};

struct WindowSize {
  int width = 0;  // pixels of the client area; 0 by 0 without a window
  int height = 0;
};

struct WindowEvent {
  EventKind kind = EventKind::none;
  int code = 0;  // virtual-key code, timer number, descriptor or port
};

class TextSurface {
 public:
  virtual ~TextSurface() = default;
  // Face by name through fontconfig, size in points, weight 100..900 (700 bold).
  virtual void choose_font(const std::string& face, int points, int weight) = 0;
  // Pixels from the top-left corner of the client area.
  virtual void move_pen(int x, int y) = 0;
  // Opaque in the background colour, left-aligned at the pen; continues where the last print
  // ended when the pen was not moved; a trailing line end is ignored.
  virtual void print(const std::string& text) = 0;
  // Clears from the pen to x_end, as high as the current font, to the background colour; the pen
  // stays. Prints that follow and put the same text back where it was leave it as it is.
  virtual void erase_to(int x_end) = 0;
  // The size of the client area drawn on.
  virtual WindowSize size() const = 0;
  // Text and background colours (0xRRGGBB); clears the surface to the new background.
  virtual void set_colours(std::uint32_t ink, std::uint32_t background) = 0;
};

class PanelWindow : public TextSurface {
 public:
  virtual bool open(int x, int y, int width, int height, const std::string& caption) = 0;
  virtual void start_timer(int timer_id, int interval_ms) = 0;
  virtual void stop_timer(int timer_id) = 0;
  // Shows what was drawn, then blocks until the next event. Ticks that fell due while the
  // caller was busy arrive as one tick. SIGINT and SIGTERM arrive as close.
  virtual WindowEvent wait_event() = 0;
  // The virtual-key code of the first key press waiting for wait_event, looked at without
  // taking it; 0 when none waits. A held key's repeats do not count. Lets speech stop for it.
  virtual int waiting_key() = 0;
  // Descriptors (SerialLink::wait_handle) that end the wait with input_ready when bytes or a
  // hang-up arrive on them; replaces the set given before, empty watches none.
  virtual void watch_inputs(const std::vector<int>& handles) = 0;
  virtual void close() = 0;
};

}  // namespace veltra
