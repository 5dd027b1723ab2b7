// veltra: the speaking front panel. Takes no arguments; works in the current folder.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "app/run_panel.h"
#include "platform/linux/posix_clock.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/sdl_window.h"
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
  PosixFiles files;
  TermiosSerial serial(env("VELTRA_PORTS"));
  SdlSound sound;
  SdlWindow window;
  PosixClock clock;
  PosixRandom random;
  Platform os{serial, sound, window, files, clock, random};
  WordPlayer words(sound, files, find_word_folder(files, program_folder()),
                   env("VELTRA_SPEECH_LOG"));
  Panel panel{RadioState{}, os, words, WindowEvent{}};
  return run_panel(panel);
}
