// What a radio driven through a radio library (Hamlib) can do, as its link reports it in the
// answer to "HC;": the power range in watts, one digit per function (1: the radio has it) and
// the radio's name. The link writes it and the command table reads it.
#pragma once
#include <string>

namespace veltra {

// The identity the library's link answers to "ID" with.
constexpr int kLibraryRadioId = 900;

// The digits of the "HC" answer, in this order.
enum class LibraryFunction {
  af_gain,
  rf_gain,
  squelch,
  preamp,
  attenuator,
  noise_blanker,
  noise_reduction,
  notch,
  processor,
  vox,
  tone,
  tuner,
  keyer_speed,
  mic_gain,
  swr_meter,
  alc_meter,
  split,
  count
};

struct LibraryCapabilities {
  int power_min_watts = 5;
  int power_max_watts = 100;
  bool has[static_cast<int>(LibraryFunction::count)] = {};
  std::string name;  // the library's maker and model name, without ";"

  bool offers(LibraryFunction f) const { return has[static_cast<int>(f)]; }
};

// "HC", the power range as two three-digit numbers, a digit per function, the name, ";".
std::string capabilities_answer(const LibraryCapabilities& c);
// The fields of an answer's body (what follows "HC", without the ";"); false when it is not
// one, and c is then left as it was.
bool read_capabilities(const std::string& body, LibraryCapabilities& c);

}  // namespace veltra
