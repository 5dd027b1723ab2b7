#include "finder/finder_flow.h"

#include "finder/config_rewrite.h"
#include "finder/port_search.h"

namespace veltra {

namespace {

void speak_result(FinderContext& f) {
  WordPlayer& w = f.words;
  w.speak_word("radiofound");
  w.speak_number(f.state.found_port);
  w.speak_word("speed");
  w.speak_number(f.state.found_speed);
  w.speak_word("baud");
  w.speak_pause();
}

}  // namespace

int run_finder(FinderContext& f) {
  WordPlayer& w = f.words;
  f.console.write_line(kFinderBanner);
  for (const char* word : {"sondrikv", "1", "point", "0", "sondriks"}) w.speak_word(word);

  search_ports(f);
  if (f.state.search_result == -1) return 0;  // the user quit: nothing more is said
  if (f.state.search_result == 0) {
    w.speak_word("rnf");
    return 0;
  }

  speak_result(f);
  read_config_lines(f);
  const bool written = write_config_lines(f);
  w.speak_pause();
  w.speak_word(written ? "cfuep" : "cfuef");
  return 0;
}

}  // namespace veltra
