// sondrik: finds the radio's serial port and speed and writes them into the panel's
// configuration file. Takes no arguments; works in the current folder.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "finder/finder_flow.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/terminal_console.h"
#include "platform/linux/termios_serial.h"

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string program_folder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

int main() {
  using namespace veltra;
  TerminalConsole console;
  PosixFiles files;
  // Every port number is tried, so only failures a user can act on are worth a line.
  TermiosSerial serial(env("VELTRA_PORTS"), TermiosSerial::OpenReports::actionable_only);
  SdlSound sound;
  WordPlayer words(sound, files, find_word_folder(files, program_folder()),
                   env("VELTRA_SPEECH_LOG"));
  FinderContext finder{FinderState{}, serial, console, words, files};
  return run_finder(finder);
}
