// veltra: the speaking front panel. Works in the current folder; takes only --help and
// --version.
#include "app/run_panel.h"
#include "platform/linux/command_line.h"
#include "platform/linux/crash_guard.h"
#include "platform/linux/hamlib_link.h"
#include "platform/linux/hamlib_watchdog.h"
#include "platform/linux/posix_clock.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/program_environment.h"
#include "platform/linux/sdl_sound.h"
#include "platform/linux/sdl_window.h"
#include "platform/linux/speechd_speech.h"
#include "platform/linux/termios_serial.h"
#include "speech/word_player.h"

namespace {

// The version here is also written out in run_panel, in version_text, the window title and the
// spoken start-up words, so a new version changes all of them. The status 3 named in the text is
// kExitNoConfiguration.
const veltra::ProgramHelp kHelp{
    "veltra", "3.5a",
    "A speaking front panel for Kenwood TS-series transceivers. It opens one window, takes\n"
    "single-key commands, sends CAT commands to the radio's serial port and speaks every\n"
    "result from recorded words; the same state is drawn in large type. Press H in the\n"
    "window to hear the keys, Y to hear the last words again, Q to quit. Run it in a\n"
    "folder of its own.\n",
    "  veltra.cfg       nine lines: port, speed, power, SWR, tuner, band, power switching,\n"
    "                   relay port, traffic log, then optional DTR= and RTS= lines\n"
    "                   (on, off, system) and Speech=dispatcher (text through\n"
    "                   speech-dispatcher), Language=de, Verbosity=brief (no\n"
    "                   unit words the key implies), and Hamlib=MODEL PORT\n"
    "                   [SPEED] (any radio Hamlib drives: Hamlib=3073 /dev/ttyUSB0\n"
    "                   19200, or a rigctld: Hamlib=2 localhost:4532); read;\n"
    "                   without it the panel says \"configuration file not found\"\n"
    "                   and ends with status 3\n"
    "  savmem.dat       band table and memory channels (read and written;\n"
    "                   a foreign or damaged file is kept as savmem.dat.bad,\n"
    "                   .bad.1, .bad.2 ...)\n"
    "  memory.txt       readable list of the stored channels (written)\n"
    "  debug.dat        traffic log, when veltra.cfg asks for it (written)\n",
    "  SPEECHD_ADDRESS=ADDR   the speech-dispatcher for Speech=dispatcher\n"
    "  DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER, SDL_AUDIODRIVER  choose the display\n"
    "                         and the sound output (SDL)\n"};

}  // namespace

// Builds the platform objects as locals, joins them into one Panel and hands it to run_panel.
// Locals end in reverse order, so whatever is passed to a later object must be declared before it.
int main(int argc, char** argv) {
  using namespace veltra;
  const int status = answer_command_line(argc, argv, kHelp);
  // A negative status means the panel should run; with 0 or more the program ends here, before a
  // port, window or sound object exists.
  if (status >= 0) return status;
  treat_ending_signals_as_terminate();
  guard_against_crashes();
  start_hamlib_watchdog();  // before any thread
  PosixFiles files;
  TermiosSerial ports(environment_setting("VELTRA_PORTS"));
  // The Platform below gets this link, not ports, so the panel's port calls all enter here.
  HamlibLink serial(ports, files);
  SdlSound sound;
  SdlWindow window;
  PosixClock clock;
  PosixRandom random;
  SpeechdSpeech speech;
  Platform os{serial, sound, window, files, clock, random, &speech};
  // Made before veltra.cfg is read, because run_panel speaks its first words, and "cfgnf" when the
  // file is missing, ahead of any configuration.
  WordPlayer words(sound, files, find_word_folders(files, program_folder()),
                   environment_setting("VELTRA_SPEECH_LOG"));
  words.log_recording_paths();
  words.keep_pauses_on(clock);
  Panel panel{RadioState{}, os, words, WindowEvent{}};
  const int ended = run_panel(panel);
  // Ended only after run_panel returns: its shutdown still releases the transmitter, may send
  // "PS0" and closes the radio's port.
  end_hamlib_watchdog();
  return ended;
}
