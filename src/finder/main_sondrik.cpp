// sondrik: finds the radio's serial port and speed and writes them into the panel's
// configuration file. Works in the current folder; takes only --help and --version.
#include "finder/finder_flow.h"
#include "platform/linux/command_line.h"
#include "platform/linux/posix_clock.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/program_environment.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/terminal_console.h"
#include "platform/linux/termios_serial.h"

namespace {

const veltra::ProgramHelp kHelp{
    "sondrik", "1.0d",
    "Finds the serial port and speed of a Kenwood TS-series radio for the veltra front\n"
    "panel. It tries every port at every usual speed until the radio answers, speaks the\n"
    "port and speed it found (or \"no radio found\"), and writes them as the first two lines\n"
    "of the configuration file, keeping its other lines. Press q to stop the search.\n"
    "Switch the radio on first, and run it in the panel's folder.\n"
    "Exit status: 0 found and written, 1 no radio found, 2 a wrong argument, 3 found but\n"
    "not written (no or no writable veltra.cfg, or a port above 99), 4 stopped with q.\n",
    "  veltra.cfg       lines 1 and 2 rewritten (quenda.cfg and zarbel.cfg of two sibling\n"
    "                   programs are treated the same way)\n",
    "  SDL_AUDIODRIVER        the sound output (SDL)\n"};

}  // namespace

int main(int argc, char** argv) {
  using namespace veltra;
  const int status = answer_command_line(argc, argv, kHelp);
  if (status >= 0) return status;
  TerminalConsole console;
  PosixFiles files;
  // Every port number is tried, so only failures a user can act on are worth a line.
  TermiosSerial serial(environment_setting("VELTRA_PORTS"),
                       TermiosSerial::OpenReports::actionable_only);
  SdlSound sound;
  PosixClock clock;
  WordPlayer words(sound, files, find_word_folders(files, program_folder()),
                   environment_setting("VELTRA_SPEECH_LOG"));
  words.log_recording_paths();
  words.keep_pauses_on(clock);
  FinderContext finder{FinderState{}, serial, console, words, files};
  return run_finder(finder);
}
