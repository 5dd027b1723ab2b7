#include "platform/linux/sdl_window.h"

namespace veltra {

struct SdlWindow::Impl {};
SdlWindow::SdlWindow() = default;
SdlWindow::~SdlWindow() = default;
bool SdlWindow::open(int, int, int, int, const std::string&) { return true; }
void SdlWindow::start_timer(int, int) {}
void SdlWindow::stop_timer(int) {}
WindowEvent SdlWindow::wait_event() { return {EventKind::close, 0}; }
void SdlWindow::close() {}
void SdlWindow::choose_font(const std::string&, int, int) {}
void SdlWindow::move_pen(int, int) {}
void SdlWindow::print(const std::string&) {}
int virtual_key_of(int) { return 0; }

}  // namespace veltra
