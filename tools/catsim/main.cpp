// catsim: an emulated Kenwood-style transceiver on a pseudo-terminal, the test peer of the
// panel and the port finder. See catsim_helper.py for the control lines.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "command_log.h"
#include "control_input.h"
#include "emulated_radio.h"
#include "noise.h"
#include "options.h"
#include "pty_port.h"
#include "simulator.h"

int main(int argc, char** argv) {
  using namespace catsim;
  // Named as called: the build's catsim is installed as veltra-catsim.
  const std::string name = program_invocation_short_name;
  Options options;
  std::string error;
  if (!parse_options(argc, argv, options, error)) {
    if (error.empty()) {  // --help
      std::printf("%s", usage_text(name).c_str());
      return 0;
    }
    std::fprintf(stderr, "%s: %s (see %s --help)\n", name.c_str(), error.c_str(), name.c_str());
    return 2;
  }
  if (options.show_version) {
    std::printf("%s (veltra) 3.5a\n", name.c_str());
    return 0;
  }
  if (options.show_models) {
    std::printf("%s", models_text().c_str());
    return 0;
  }
  signal(SIGPIPE, SIG_IGN);
  catch_stop_signals();

  CommandLog log;
  if (!options.log.empty() && !log.open(options.log)) {
    std::fprintf(stderr, "%s: cannot create %s\n", name.c_str(), options.log.c_str());
    return 2;
  }
  ControlInput control;
  if (!control.open(options.control, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 2;
  }
  PtyPort port;
  if (!port.open(options.link, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 2;
  }
  Variant variant;
  variant.ts480_hx = options.ts480_hx;
  EmulatedRadio radio(options.id, options.start_hz, variant);
  radio.set_powered(!options.start_off);
  radio.set_band_memory(options.band_memory);
  Noise noise(options.seed_given ? options.seed : std::random_device{}());

  // Everything is ready once this line is out: the link, the pipe and the log exist.
  std::printf("%s\n", port.slave_path().c_str());
  std::fflush(stdout);

  Simulator simulator(options, radio, port, control, log, noise);
  const int status = simulator.run();
  port.close();
  port.remove_link();
  return status;
}
