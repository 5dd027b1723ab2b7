// sondrik: finds the radio's serial port and speed and writes them into the panel's
// configuration file. Takes no arguments; works in the current folder.
#include "finder/finder_flow.h"
#include "platform/linux/posix_clock.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/program_environment.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/terminal_console.h"
#include "platform/linux/termios_serial.h"

int main() {
  using namespace veltra;
  TerminalConsole console;
  PosixFiles files;
  // Every port number is tried, so only failures a user can act on are worth a line.
  TermiosSerial serial(environment_setting("VELTRA_PORTS"),
                       TermiosSerial::OpenReports::actionable_only);
  SdlSound sound;
  PosixClock clock;
  WordPlayer words(sound, files, find_word_folder(files, program_folder()),
                   environment_setting("VELTRA_SPEECH_LOG"));
  words.keep_pauses_on(clock);
  FinderContext finder{FinderState{}, serial, console, words, files};
  return run_finder(finder);
}
