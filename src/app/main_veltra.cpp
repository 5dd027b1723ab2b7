// veltra: the speaking front panel. Takes no arguments; works in the current folder.
#include "app/run_panel.h"
#include "platform/linux/posix_clock.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/program_environment.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/sdl_window.h"
#include "platform/linux/termios_serial.h"

int main() {
  using namespace veltra;
  PosixFiles files;
  TermiosSerial serial(environment_setting("VELTRA_PORTS"));
  SdlSound sound;
  SdlWindow window;
  PosixClock clock;
  PosixRandom random;
  Platform os{serial, sound, window, files, clock, random};
  WordPlayer words(sound, files, find_word_folder(files, program_folder()),
                   environment_setting("VELTRA_SPEECH_LOG"));
  words.keep_pauses_on(clock);
  Panel panel{RadioState{}, os, words, WindowEvent{}};
  return run_panel(panel);
}
