#include "finder/finder_flow.h"

#include <vector>

#include "finder/config_rewrite.h"
#include "finder/port_search.h"
#include "platform/port_names.h"

namespace veltra {

namespace {

// Ports spoken by name before a cause: a few, each its own number.
constexpr std::size_t kPortsSpoken = 3;

// "com1", "com1, com2 and com5".
std::string port_list(const std::vector<int>& ports) {
  std::string list;
  for (std::size_t i = 0; i < ports.size(); ++i)
    list += std::string(i == 0                  ? ""
                        : i + 1 == ports.size() ? " and "
                                                : ", ") +
            "com" + digits(ports[i]);
  return list;
}

// "port", the numbers with a pause between them (so 1 and 2 are not heard as 12), the cause.
void speak_ports(WordPlayer& w, const std::vector<int>& ports, const char* cause) {
  w.speak_word("fport");
  for (std::size_t i = 0; i < ports.size() && i < kPortsSpoken; ++i) {
    if (i > 0) w.speak_pause();
    w.speak_number(ports[i]);
  }
  w.speak_word(cause);
}

// Why nothing was found, where a port could not be tried, and the cure.
void speak_refusals(FinderContext& f) {
  const FinderState& s = f.state;
  if (!s.denied_ports.empty()) {
    f.console.write_line("No permission to open " + port_list(s.denied_ports) +
                         ": add yourself to the dialout group: sudo adduser $USER dialout, "
                         "then log in again");
    speak_ports(f.words, s.denied_ports, "fperm");
  }
  if (!s.busy_ports.empty()) {
    f.console.write_line(port_list(s.busy_ports) +
                         " in use by another program (the panel?): end it, then run sondrik "
                         "again");
    speak_ports(f.words, s.busy_ports, "finuse");
  }
}

// Each result is written before it is spoken, so a braille display or a helper without sound
// has it as soon as the words begin.
void speak_result(FinderContext& f, const std::string& line) {
  WordPlayer& w = f.words;
  f.console.write_line(line);
  w.speak_word("radiofound");
  w.speak_number(f.state.found_port);
  w.speak_word("speed");
  w.speak_number(f.state.found_speed);
  w.speak_word("baud");
  w.speak_pause();
  for (int other : f.state.other_radios) {
    f.console.write_line("Another radio answers on com" + digits(other) + " too");
    w.speak_word("fother");
    w.speak_number(other);
    w.speak_pause();
  }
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
  const FinderState& s = f.state;
  if (s.search_result == -1) {
    f.console.write_line("Search stopped; the configuration file is untouched");
    w.speak_word("fstop");
    return kStopped;
  }
  if (s.search_result == 0) {
    f.console.write_line("No radio found");
    w.speak_word("rnf");
    speak_refusals(f);
    return kNotFound;
  }

  std::string found =
      "Radio found on com" + digits(s.found_port) + " at " + digits(s.found_speed) + " baud";
  if (s.found_port > kLastPanelPort) {
    // The panel could not open it: a line it cannot use is not written.
    found += ", but the panel takes ports 1 to " + digits(kLastPanelPort) + ": link it as com" +
             (s.free_port ? digits(s.free_port) : "N, N from 1 to " + digits(kLastPanelPort));
    speak_result(f, found);
    w.speak_word("frange");
    w.speak_pause();
    w.speak_word("cfuef");
    return kFoundNotWritten;
  }
  speak_result(f, found);
  read_config_lines(f);
  const bool written = write_config_lines(f);
  f.console.write_line(rewrite_line(f, written));
  w.speak_pause();
  w.speak_word(written ? "cfuep" : "cfuef");
  return written ? kFoundAndWritten : kFoundNotWritten;
}

}  // namespace veltra
