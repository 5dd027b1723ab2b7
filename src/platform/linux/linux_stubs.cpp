// Placeholder bodies until the real Linux implementations land.
#include <cstdio>

#include "platform/linux/posix_clock.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/sdl_window.h"
#include "platform/linux/terminal_console.h"
#include "platform/linux/termios_serial.h"

namespace veltra {

// f is the constructor's own copy, so moving from it leaves the caller's string alone.
TermiosSerial::TermiosSerial(std::string f) : ports_folder_(std::move(f)) {}
TermiosSerial::~TermiosSerial() = default;
int TermiosSerial::open_port(int, int) { return 0; }
int TermiosSerial::set_format(int, int, int, int) { return 0; }
int TermiosSerial::set_immediate_reads(int) { return 0; }
int TermiosSerial::bytes_waiting(int) { return 0; }
// Agrees with bytes_waiting(): none counted, none read.
std::string TermiosSerial::read_bytes(int, int) { return ""; }
int TermiosSerial::write_bytes(int, const std::string&) { return 0; }
int TermiosSerial::close_port(int) { return 0; }

// Completed ahead of the destructor, because a smart pointer can delete an Impl only where its
// type is whole.
struct SdlSound::Impl {};
SdlSound::SdlSound() = default;
SdlSound::~SdlSound() = default;
bool SdlSound::play_file(const std::string&, bool) { return false; }

struct SdlWindow::Impl {};
SdlWindow::SdlWindow() = default;
SdlWindow::~SdlWindow() = default;
bool SdlWindow::open(int, int, int, int, const std::string&) { return true; }
void SdlWindow::start_timer(int, int) {}
void SdlWindow::stop_timer(int) {}
// Every wait yields close at once: open() reports success, so a caller may go on to an event loop,
// and this event gives that loop a reason to end instead of blocking.
WindowEvent SdlWindow::wait_event() { return {EventKind::close, 0}; }
void SdlWindow::close() {}
void SdlWindow::choose_font(const std::string&, int, int) {}
void SdlWindow::move_pen(int, int) {}
void SdlWindow::print(const std::string&) {}
int virtual_key_of(int) { return 0; }

PosixFiles::~PosixFiles() = default;
bool PosixFiles::read_file(const std::string& path, std::string& content) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // A 10000-byte file arrives as 4096, 4096 and 1808 bytes; the next count, 0, ends the loop.
  char buf[4096];
  std::size_t n;
  // Cleared only once the file is open: a failed open leaves the caller's old content as it was,
  // while an empty file gives true and empty content.
  content.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return true;
}
// Touches nothing on disk and returns false, so a caller that checks does not take the text for
// saved.
bool PosixFiles::write_file(const std::string&, const std::string&) { return false; }
bool PosixFiles::remove_file(const std::string&) { return false; }
bool PosixFiles::rename_file(const std::string&, const std::string&) { return false; }
bool PosixFiles::file_exists(const std::string&) { return false; }
bool PosixFiles::folder_exists(const std::string&) { return false; }
std::vector<std::string> PosixFiles::list_folder(const std::string&) { return {}; }
int PosixFiles::open_log(const std::string&, bool) { return 0; }
void PosixFiles::append_log(int, const std::string&) {}
void PosixFiles::close_log(int) {}

LocalTime PosixClock::local_time() { return {}; }
// Two readings differ by 0, so no interval timed with this clock elapses.
int64_t PosixClock::monotonic_ms() { return 0; }
void PosixClock::sleep_ms(int) {}
PosixRandom::PosixRandom() = default;
int PosixRandom::next_int() { return 0; }

TerminalConsole::TerminalConsole() = default;
TerminalConsole::~TerminalConsole() = default;
void TerminalConsole::write_line(const std::string&) {}
std::string TerminalConsole::read_key() { return ""; }

}  // namespace veltra
