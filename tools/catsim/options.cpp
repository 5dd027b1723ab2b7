/*
 * Turns the command line into an Options and builds the help and model texts. The parser walks the
 * arguments once, left to right, storing each value as soon as it passes its check, so a failed
 * parse can leave options partly filled. Numbers go through one digits-only check with a range per
 * option. Both texts take their models from the same table, so they list the same ones.
 */
#include "options.h"

#include <cstdlib>

#include "emulated_radio.h"

namespace catsim {

namespace {

// Digits only, so signs, spaces and an empty text are refused. Twelve digits at most keeps atoll
// from overflowing; leading zeros count towards them. out is written even when the range check
// then fails, so use it only after true.
bool whole_number(const std::string& text, long long low, long long high, long long& out) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  out = std::atoll(text.c_str());
  return out >= low && out <= high;
}

}  // namespace

std::string models_text() {
  std::string text;
  for (const ModelName& model : models()) {
    text += std::to_string(model.id) + " " + model.name + "\n";
  }
  return text;
}

std::string usage_text(const std::string& name) {
  // As wide as the name, so continuation lines start under the first option: column 14 for
  // "catsim", after "usage: ", six letters and a space.
  const std::string pad(name.size(), ' ');
  std::string ids;
  std::string list;
  for (const ModelName& model : models()) {
    ids += (ids.empty() ? "" : "|") + std::to_string(model.id);
    const std::string entry = std::to_string(model.id) + " " + model.name;
    // Wrapped before 80 columns, "Models: " counted in.
    const size_t line_start = list.rfind('\n') == std::string::npos ? 0 : list.rfind('\n') + 1;
    // Only the first line has line_start 0, as the list never begins with a newline. At column 70,
    // "24 TS-890S" would need 70 + 10 + 2 = 82 columns, so it moves to a new line.
    const size_t column = list.size() - line_start + (line_start == 0 ? 8 : 0);
    if (!list.empty()) list += column + entry.size() + 2 > 79 ? ",\n" : ", ";
    list += entry;
  }
  return "usage: " + name + " --help | --version | --models\n" + "       " + name +
         " [--link PATH] [--id " + ids + "] [--hx] [--delay-ms N]\n" + "        " + pad +
         "[--wake-delay-ms N] [--log FILE] [--control FIFO] [--speed BAUD] [--freq HZ]\n" +
         "        " + pad + "[--off] [--seed N] [--band-memory]\n" +
         "Prints the pseudo-terminal's device on the first line of standard output.\n"
         "Models: " +
         list +
         ".\n24 is the default, 100 a radio with a reduced command set; each answers in its\n"
         "own forms. --models lists them, one per line.\n"
         "--hx: the TS-480 (20) is a TS-480HX, 200 W (AM 50 W); without it a TS-480SAT,\n"
         "100 W (AM 25 W). Both answer \"ID020;\".\n"
         "--wake-delay-ms: a radio slow to wake; its first answer comes that much later, the\n"
         "commands sent meanwhile still take effect and their answers follow it.\n"
         "--band-memory: the radio keeps a mode per amateur band; a frequency set in another\n"
         "band brings back the mode last used there (LSB below 10 MHz, USB above, at first).\n"
         "The log has one line per command received and notes starting with a marker:\n"
         "\"> time answer\" when an answer was written, \"? time command\" for a refusal,\n"
         "\"= time setting old -> new\" for each setting a command changed.\n"
         "Control lines (standard input or FIFO): vfo HZ, vfob HZ, off, on, smeter N, swr N,\n"
         "alc N, mode C, split on|off, tx on|off, garbage N, split-next [MS], flood N, silence "
         "on|off, hangup (the port\n"
         "closes, " +
         name + " keeps running), replug, ask CMD, echo TEXT, quit.\n" +
         "mode C: the mode knob, a mode character of the model's MD/OM set: 1 LSB, 2 USB,\n"
         "3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R; on the TS-890S and TS-990S also A PSK,\n"
         "B PSK-R, C LSB-D, D USB-D, E FM-D, F AM-D (TS-990S: G to N the D2 and D3 forms).\n";
}

bool parse_options(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help") {
      error.clear();
      return false;
    }
    // Ends the parse at once: arguments after it are not checked, while a bad one before it still
    // fails.
    if (name == "--version") {
      options.show_version = true;
      return true;
    }
    if (name == "--models") {
      options.show_models = true;
      return true;
    }
    if (name == "--hx") {
      options.ts480_hx = true;
      continue;
    }
    if (name == "--off") {
      options.start_off = true;
      continue;
    }
    if (name == "--band-memory") {
      options.band_memory = true;
      continue;
    }
    // Checked before the value is looked for, so an unknown last argument is reported as unknown.
    // The final else below takes whatever has no branch as the seed, so a name added here needs
    // its own branch.
    if (name != "--link" && name != "--id" && name != "--delay-ms" && name != "--wake-delay-ms" &&
        name != "--log" && name != "--control" && name != "--speed" && name != "--freq" &&
        name != "--seed") {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return false;
    }
    const std::string text = argv[++i];
    long long n = 0;
    if (name == "--link") {
      options.link = text;
    } else if (name == "--log") {
      options.log = text;
    } else if (name == "--control") {
      options.control = text;
    } else if (name == "--id") {
      // The range check runs first, so the cast to int can't lose digits. "020" is read as 20.
      if (!whole_number(text, 0, 999, n) || !is_known_id(static_cast<int>(n))) {
        error = "--id must be " + known_ids_text();
        return false;
      }
      options.id = static_cast<int>(n);
    } else if (name == "--delay-ms" || name == "--wake-delay-ms") {
      if (!whole_number(text, 0, 60000, n)) {
        error = name + " must be 0 to 60000";
        return false;
      }
      (name == "--delay-ms" ? options.delay_ms : options.wake_delay_ms) = static_cast<int>(n);
    } else if (name == "--speed") {
      // 0 is refused here because in Options it means any speed; leaving the option out gives
      // that.
      if (!whole_number(text, 1, 4000000, n)) {
        error = "--speed must be a line speed in baud";
        return false;
      }
      options.speed = static_cast<int>(n);
    } else if (name == "--freq") {
      // The message spells these limits out, so change it together with the constants.
      if (!whole_number(text, EmulatedRadio::lowest_hz, EmulatedRadio::highest_hz, n)) {
        error = "--freq must be 30000 to 1300000000 Hz";
        return false;
      }
      options.start_hz = n;
    } else {
      // The largest 32-bit unsigned value, so the cast keeps the seed whole.
      if (!whole_number(text, 0, 4294967295LL, n)) {
        error = "--seed must be a whole number";
        return false;
      }
      options.seed = static_cast<unsigned>(n);
      // Tells "--seed 0" from no seed, for which main draws a random one.
      options.seed_given = true;
    }
  }
  return true;
}

}  // namespace catsim
