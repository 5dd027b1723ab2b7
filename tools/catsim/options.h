// The command line of catsim.
#pragma once
#include <string>

namespace catsim {

struct Options {
  std::string link;       // --link PATH: a symlink to the slave side, "" for none
  int id = 24;            // --id N
  int delay_ms = 5;       // --delay-ms N: wait before each answer
  int wake_delay_ms = 0;  // --wake-delay-ms N: the first answer comes N ms later still
  std::string log;        // --log FILE: every command received, one timestamped line each
  std::string control;    // --control FIFO: control lines from a named pipe, else stdin
  int speed = 0;          // --speed N: answer only at this line speed; 0 answers at any speed
  long long start_hz = 14200000;  // --freq HZ
  bool start_off = false;         // --off
  bool band_memory = false;       // --band-memory: a mode kept per band, recalled on a change
  bool seed_given = false;        // --seed N: repeatable noise
  unsigned seed = 0;
  bool ts480_hx = false;      // --hx: identity 20 is a TS-480HX (200 W), not a SAT (100 W)
  bool show_version = false;  // --version: print the version and end
  bool show_models = false;   // --models: print the model list and end
};

// Fills options from argv; on a bad command line returns false with the reason in error,
// for --help false with an empty error.
bool parse_options(int argc, char** argv, Options& options, std::string& error);
// The help text, naming the program as it was called ("catsim" in the build, "veltra-catsim"
// once installed).
std::string usage_text(const std::string& name);
// One line per emulated model: its identity, a space, its name ("24 TS-890S").
std::string models_text();

}  // namespace catsim
