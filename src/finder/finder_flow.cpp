#include "finder/finder_flow.h"

#include "finder/config_rewrite.h"
#include "finder/port_search.h"

namespace veltra {

namespace {

// Each result is written before it is spoken, so a braille display or a helper without sound
// has it as soon as the words begin.
void speak_result(FinderContext& f) {
  WordPlayer& w = f.words;
  f.console.write_line("Radio found on com" + digits(f.state.found_port) + " at " +
                       digits(f.state.found_speed) + " baud");
  w.speak_word("radiofound");
  w.speak_number(f.state.found_port);
  w.speak_word("speed");
  w.speak_number(f.state.found_speed);
  w.speak_word("baud");
  w.speak_pause();
}

// The console line for the rewrite: which file took the port and speed, or why none did.
std::string rewrite_line(FinderContext& f, bool written) {
  const FinderState& s = f.state;
  const std::string setting = "com=" + digits(s.found_port) + " speed=" + digits(s.found_speed);
  if (written) return "Configuration file updated: " + s.chosen_name.str() + " now has " + setting;
  const std::string why = s.chosen_file == 0 ? "no readable veltra.cfg in this folder"
                                             : s.chosen_name.str() + ": " + f.files.last_error();
  return "Configuration file not updated (" + why + "); set " + setting + " by hand";
}

}  // namespace

int run_finder(FinderContext& f) {
  WordPlayer& w = f.words;
  f.console.write_line(kFinderBanner);
  for (const char* word : {"sondrikv", "1", "point", "0", "sondriks"}) w.speak_word(word);

  search_ports(f);
  if (f.state.search_result == -1) return 0;  // the user quit: nothing more is said
  if (f.state.search_result == 0) {
    f.console.write_line("No radio found");
    w.speak_word("rnf");
    return 0;
  }

  speak_result(f);
  read_config_lines(f);
  const bool written = write_config_lines(f);
  f.console.write_line(rewrite_line(f, written));
  w.speak_pause();
  w.speak_word(written ? "cfuep" : "cfuef");
  return 0;
}

}  // namespace veltra
