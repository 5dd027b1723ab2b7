/*
 * Answers one Kenwood frame at a time, given without its ";", through calls on rig_. translate()
 * clears the previous frame's flags and calls answer(), which picks a branch by the first two
 * letters; empty arguments make the frame a question. Questions return a complete frame, accepted
 * sets return nothing, and malformed frames return "?;" before the radio is touched. Between
 * frames it keeps mode_, which decides how an FW set is read, and meter_, which decides what RM
 * reports.
 */
#include "platform/linux/kenwood_translator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltra {

namespace {

// CTCSS tones in tenths of a hertz, their position being the number in TN and CN: 0 is 67.0 Hz, 8
// is 88.5 Hz and 41 is 254.1 Hz. Inserting or reordering entries would change the tone every later
// number means.
constexpr int kTones[] = {670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,
                          974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365,
                          1413, 1462, 1514, 1567, 1622, 1679, 1738, 1799, 1862, 1928, 2035,
                          2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};
// The S-meter reading the answer carries: dB above S0, S9 (54) being Hamlib's 0 dB.
constexpr int kS9Reading = 54;
// S9 plus 60 dB, the highest reading sent.
constexpr int kTopReading = 114;

// Kenwood fields have fixed widths and no sign here, so negatives become 0: 7 in width 3 gives
// "007". The width is a minimum; a longer number is not cut, so callers keep values in range.
std::string padded(long long n, int width) {
  char out[32];
  std::snprintf(out, sizeof out, "%0*lld", width, std::max(0LL, n));
  return out;
}

// Run before each std::stoi or std::stoll, which would throw on text without digits. An empty
// string fails as well.
bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Mode characters of MD: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R.
char mode_character(RigMode m) {
  switch (m) {
    case RigMode::lsb:
      return '1';
    case RigMode::usb:
      return '2';
    case RigMode::cw:
      return '3';
    case RigMode::fm:
    case RigMode::fm_narrow:
      return '4';
    case RigMode::am:
      return '5';
    case RigMode::rtty:
      return '6';
    case RigMode::cw_reverse:
      return '7';
    case RigMode::rtty_reverse:
      return '9';
    case RigMode::other:
      break;
  }
  // No Kenwood character fits; the MD answer turns this into "?;", while IF carries the 0 as it
  // is.
  return '0';
}

bool mode_of(char c, RigMode& m) {
  // Indexed by c - '1'. The unused 8 still needs its slot, or '9' would miss rtty_reverse at index
  // 8.
  static constexpr RigMode kModes[] = {RigMode::lsb,        RigMode::usb,   RigMode::cw,
                                       RigMode::fm,         RigMode::am,    RigMode::rtty,
                                       RigMode::cw_reverse, RigMode::other, RigMode::rtty_reverse};
  if (c < '1' || c > '9' || c == '8') return false;
  m = kModes[c - '1'];
  return true;
}

}  // namespace

int kenwood_tone_tenths(int number) {
  // 0 is no tone in the table, so callers can use it as the sign of a bad number.
  if (number < 0 || number >= static_cast<int>(std::size(kTones))) return 0;
  return kTones[number];
}

// Sorts a call's outcome for the whole frame: lost and refused leave a flag behind, while silent
// leaves none, which is why a timeout produces no answer at all.
bool KenwoodTranslator::done(RigStatus status) {
  if (status == RigStatus::lost) lost_ = true;
  if (status == RigStatus::refused) refused_ = true;
  return status == RigStatus::done;
}

std::string KenwoodTranslator::translate(const std::string& frame) {
  lost_ = false;
  refused_ = false;
  const std::string out = answer(frame);
  // A set or question the radio refused is answered as a Kenwood radio does; a silent or
  // lost radio says nothing.
  if (out.empty() && refused_) return "?;";
  return out;
}

// The shared form of numeric controls. scale is the Kenwood reading for a library value of 1: with
// 255, a level of 0.5 is answered as 128, and a set of 128 is sent as about 0.502. A set needs
// exactly width digits.
std::string KenwoodTranslator::level(const std::string& head, RigLevel which,
                                     const std::string& args, double scale, int width) {
  if (args.empty()) {
    double v = 0;
    if (!done(rig_.get_level(which, v))) return "";
    return head + padded(std::lround(v * scale), width) + ";";
  }
  if (static_cast<int>(args.size()) != width || !all_digits(args)) return "?;";
  done(rig_.set_level(which, std::stoi(args) / scale));
  return "";
}

std::string KenwoodTranslator::function(const std::string& head, RigFunction f,
                                        const std::string& args) {
  if (args.empty()) {
    bool on = false;
    if (!done(rig_.get_function(f, on))) return "";
    return head + (on ? "1;" : "0;");
  }
  // Some Kenwood switches have a second "on" setting, so 2 is accepted and treated like 1. Only
  // the first character counts.
  if (args[0] != '0' && args[0] != '1' && args[0] != '2') return "?;";
  done(rig_.set_function(f, args[0] != '0'));
  return "";
}

std::string KenwoodTranslator::meter() {
  double v = 0;
  if (meter_ == 1) {
    if (!done(rig_.get_level(RigLevel::swr, v))) return "";
    // SWR goes out in tenths, 1.5 as "RM10015;". The clamp keeps it between 1.0, the lowest an SWR
    // can be, and 9.9.
    return "RM1" + padded(std::clamp(std::lround(v * 10), 10L, 99L), 4) + ";";
  }
  if (!done(rig_.get_level(RigLevel::alc, v))) return "";
  // Full ALC, 1.0, is 30 on this meter, so 0.5 gives "RM30015;".
  return "RM3" + padded(std::clamp(std::lround(v * 30), 0L, 30L), 4) + ";";
}

// "IF": frequency, step, RIT, RIT and XIT switches, memory, transmit, mode, VFO, scan, split,
// tone and tone number, as the older family's 38 characters.
std::string KenwoodTranslator::information() {
  long long hz = 0;
  RigMode m = RigMode::usb;
  int width = 0;
  bool ptt = false;
  bool split = false;
  // Frequency, mode and PTT are essential: the first failure ends the frame without asking for the
  // rest.
  if (!done(rig_.get_frequency(false, hz)) || !done(rig_.get_mode(m, width))) return "";
  if (!done(rig_.get_ptt(ptt))) return "";
  // Split is optional and so bypasses done(): a radio that cannot report it still gets its answer,
  // with split shown as off. A lost link is recorded all the same.
  if (rig_.get_split(split) == RigStatus::lost) lost_ = true;
  refused_ = false;
  return "IF" + padded(hz, 11) + "     +0000" + "00000" + (ptt ? "1" : "0") + mode_character(m) +
         "00" + (split ? "1" : "0") + "0000;";
}

std::string KenwoodTranslator::answer(const std::string& frame) {
  // Also keeps substr(2) below from throwing on a shorter frame.
  if (frame.size() < 2) return "?;";
  const std::string head = frame.substr(0, 2);
  const std::string args = frame.substr(2);
  if (head == "ID" && args.empty()) return "ID" + padded(kLibraryRadioId, 3) + ";";
  if (head == "HC" && args.empty()) return capabilities_answer(rig_.capabilities());
  if (head == "FA" || head == "FB") {
    // FA is the current VFO and FB the transmit frequency, not fixed VFOs A and B.
    const bool tx = head == "FB";
    if (args.empty()) {
      long long hz = 0;
      if (!done(rig_.get_frequency(tx, hz))) return "";
      return head + padded(hz, 11) + ";";
    }
    if (args.size() != 11 || !all_digits(args)) return "?;";
    done(rig_.set_frequency(tx, std::stoll(args)));
    return "";
  }
  if (head == "MD") {
    if (args.empty()) {
      int width = 0;
      if (!done(rig_.get_mode(mode_, width))) return "";
      const char c = mode_character(mode_);
      return c == '0' ? "?;" : std::string("MD") + c + ";";
    }
    RigMode m;
    if (args.size() != 1 || !mode_of(args[0], m) || m == RigMode::other) return "?;";
    // Width 0 leaves the passband alone. mode_ follows only a set that worked, so that FW is not
    // read by a mode the radio never took.
    if (done(rig_.set_mode(m, 0))) mode_ = m;
    return "";
  }
  if (head == "FW") {
    if (args.empty()) {
      int width = 0;
      if (!done(rig_.get_mode(mode_, width))) return "";
      return "FW" + padded(width, 4) + ";";
    }
    if (args.size() != 4 || !all_digits(args)) return "?;";
    const int value = std::stoi(args);
    // FW means two things: in FM it is a switch, 0 for normal and 1 for narrow, and in CW a width
    // in Hz, so "FW0500" asks for 500. The mode is the one last kept by MD or FW; the radio is not
    // asked again.
    if (mode_ == RigMode::fm || mode_ == RigMode::fm_narrow) {
      if (value > 1) return "?;";
      done(rig_.set_mode(RigMode::fm, value == 1 ? -1 : -2));
      return "";
    }
    if (mode_ != RigMode::cw && mode_ != RigMode::cw_reverse) return "?;";
    done(rig_.set_mode(mode_, value));
    return "";
  }
  if (head == "TX" || head == "RX") {
    // The digit that chooses an audio source on Kenwood radios is checked but not passed on.
    if (args.size() > 1 || (args.size() == 1 && (args[0] < '0' || args[0] > '2'))) return "?;";
    done(rig_.set_ptt(head == "TX"));
    return "";
  }
  if (head == "IF" && args.empty()) return information();
  if (head == "FT") {
    if (args.empty()) {
      bool on = false;
      if (!done(rig_.get_split(on))) return "";
      return on ? "FT1;" : "FT0;";
    }
    if (args != "0" && args != "1") return "?;";
    done(rig_.set_split(args == "1"));
    return "";
  }
  // Receive is always on the library's current VFO; the transmit VFO follows split.
  if (head == "FR") return args.empty() ? "FR0;" : args == "0" ? "" : "?;";
  if (head == "SM" && (args.empty() || args == "0")) {
    double db = 0;
    if (!done(rig_.get_level(RigLevel::strength, db))) return "";
    // The argument is echoed, so "SM0" at S9 gives "SM00054;". 12 dB below S9 reads 42, and
    // anything from 54 dB below reads 0.
    return "SM" + args +
           padded(std::clamp(std::lround(db) + kS9Reading, 0L, long{kTopReading}), 4) + ";";
  }
  if (head == "RM") {
    if (args.empty()) return meter();
    if (args != "1" && args != "3") return "?;";
    // Only remembers the choice; the radio is read when a bare RM comes.
    meter_ = args[0] - '0';
    return "";
  }
  if (head == "PC") return level("PC", RigLevel::power, args, 1, 3);
  if (head == "KS") return level("KS", RigLevel::keyer_speed, args, 1, 3);
  if (head == "MG") return level("MG", RigLevel::mic_gain, args, 100, 3);
  if (head == "RG") return level("RG", RigLevel::rf, args, 255, 3);
  // The 0 after AG or SQ belongs to the head, not the value: "AG0" asks, and "AG0128" sets 128.
  if ((head == "AG" || head == "SQ") && !args.empty() && args[0] == '0')
    return level(head + "0", head == "AG" ? RigLevel::af : RigLevel::squelch, args.substr(1), 255,
                 3);
  if (head == "PA") return level("PA", RigLevel::preamp, args, 1, 1);
  if (head == "RA") return level("RA", RigLevel::attenuator, args, 1, 2);
  if (head == "NB") return function("NB", RigFunction::noise_blanker, args);
  if (head == "NR") return function("NR", RigFunction::noise_reduction, args);
  if (head == "PR") return function("PR", RigFunction::processor, args);
  if (head == "VX") return function("VX", RigFunction::vox, args);
  if (head == "CT") return function("CT", RigFunction::tone, args);
  if (head == "NT") {
    if (args.size() == 2 && args[1] != '0') return "?;";
    return function("NT", RigFunction::notch, args.substr(0, 1));
  }
  if (head == "TN" || head == "CN") {
    const bool squelch = head == "CN";
    if (args.empty()) {
      int tenths = 0;
      if (!done(rig_.get_tone(squelch, tenths))) return "";
      const int* found = std::find(std::begin(kTones), std::end(kTones), tenths);
      // A tone outside the table has no number to answer with.
      if (found == std::end(kTones)) return "?;";
      return head + padded(found - std::begin(kTones), 2) + ";";
    }
    // Numbers past 41 are refused here, through the 0 that kenwood_tone_tenths() gives.
    if (args.size() != 2 || !all_digits(args) || kenwood_tone_tenths(std::stoi(args)) == 0)
      return "?;";
    done(rig_.set_tone(squelch, kenwood_tone_tenths(std::stoi(args))));
    return "";
  }
  if (head == "AC") {
    if (args.empty()) {
      bool on = false;
      if (!done(rig_.get_function(RigFunction::tuner, on))) return "";
      return on ? "AC110;" : "AC100;";
    }
    if (args.size() != 3 || !all_digits(args)) return "?;";
    // The second digit switches the tuner and the third starts tuning, in that order. With "AC111"
    // a tuner that cannot be switched in is never told to tune.
    if (!done(rig_.set_function(RigFunction::tuner, args[1] == '1'))) return "";
    if (args[2] == '1') done(rig_.start_tune());
    return "";
  }
  if (head == "PS") {
    // Answered without asking the radio, so it tells nothing about its power state.
    if (args.empty()) return "PS1;";
    if (args != "0" && args != "1") return "?;";
    done(rig_.set_power_on(args == "1"));
    return "";
  }
  return "?;";
}

}  // namespace veltra
