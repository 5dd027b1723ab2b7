/*
 * Interprets CAT commands against state held in memory and builds the replies. handle() applies
 * the power state, then run() splits a command into a two-letter code and its parameters and picks
 * a handler. Codes without a handler of their own go to value_command(), which works from the
 * profile's table of forms. A read returns text, an accepted setting returns nullopt, and a
 * refusal returns "?;" and leaves the state unchanged.
 */
#include "radio_model.h"

#include <algorithm>

namespace catsim {

namespace {

const std::string kError = "?;";

// Empty text, signs and blanks all fail, so text that passes can go to std::stoi or std::stoll
// without a parse error.
bool all_digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pads on the left: 7 at width 3 gives "007". A negative number becomes zero, and a number wider
// than the field is not cut.
std::string padded(long long n, int width) {
  std::string digits = std::to_string(n < 0 ? 0 : n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

// An unknown id gets the default model from profile_for(), so "ID;" may answer another number than
// the one passed in.
RadioModel::RadioModel(int id, long long start_hz)
    : profile_(profile_for(id)), vfo_a_(start_hz), vfo_b_(start_hz) {
  // Every form gets its entry here under code plus selector, for example "AG0", the same key
  // value_command() builds later.
  for (const ValueForm& form : profile_.values) values_[form.code + form.selector] = form.start;
  for (const MenuItem& item : profile_.menu) menu_[item.number] = item.value;
}

std::optional<std::string> RadioModel::handle(const std::string& command) {
  if (!powered_) {
    if (command == "PS1") powered_ = true;
    return std::nullopt;
  }
  return run(command);
}

std::optional<std::string> RadioModel::run(const std::string& command) {
  if (command.empty()) return std::nullopt;  // a lone ";" is ignored
  if (command.size() < 2 || !is_upper(command[0]) || !is_upper(command[1])) return kError;
  const std::string code = command.substr(0, 2);
  const std::string params = command.substr(2);
  const bool reduced = profile_.family == Family::reduced;

  if (code == "ID") {
    if (params.empty()) return "ID" + padded(profile_.id, 3) + ";";
    return kError;
  }
  if (code == "FA" || code == "FB") return frequency(code[1], params);
  if (code == "FR" || code == "FT") return vfo_select(code, params);
  if (code == "MD" || code == "OM") return mode(code, params);
  if (code == "IF") return params.empty() ? std::optional<std::string>(information()) : kError;
  if (code == "PS") {
    // A constant is enough, because handle() passes nothing but "PS1" while the radio is off, and
    // run() acts as if it were on.
    if (params.empty()) return std::string("PS1;");
    if (params == "0" || params == "1") {
      powered_ = params == "1";
      return std::nullopt;
    }
    return kError;
  }
  if (code == "TX") {
    if (params.empty() || (params.size() == 1 && params[0] >= '0' && params[0] <= '2')) {
      transmitting_ = true;
      return std::nullopt;
    }
    return kError;
  }
  if (code == "RX") {
    if (params.empty() || params == "0") {
      transmitting_ = false;
      return std::nullopt;
    }
    return kError;
  }
  if (code == "SM" || code == "RM" || code == "SW") return meters(code, params);
  // On the reduced family AC and EX fall through to value_command(), which refuses them unless the
  // profile lists such a form.
  if (code == "AC" && !reduced) return tuner(params);
  if (code == "EX" && !reduced) return menu(params);
  return value_command(code, params);
}

std::optional<std::string> RadioModel::frequency(char vfo, const std::string& params) {
  // A reference, so the same code reads and sets either VFO.
  long long& hz = vfo == 'A' ? vfo_a_ : vfo_b_;
  if (params.empty()) return std::string("F") + vfo + padded(hz, 11) + ";";
  if (params.size() != 11 || !all_digits(params)) return kError;
  // Eleven digits can exceed a 32-bit int but fit long long, so the conversion cannot overflow
  // before the range check.
  const long long wanted = std::stoll(params);
  if (wanted < lowest_hz || wanted > highest_hz) return kError;
  hz = wanted;
  return std::nullopt;
}

std::optional<std::string> RadioModel::vfo_select(const std::string& code,
                                                  const std::string& params) {
  int& selected = code == "FR" ? receive_vfo_ : transmit_vfo_;
  if (params.empty()) return code + std::to_string(selected) + ";";
  if (params.size() != 1 || params[0] < '0' || params[0] > '2') return kError;
  // FR1 sets both VFOs to 1; a following FT0 leaves 1 and 0, which information() reports as split.
  // A later FR ends the split again.
  selected = params[0] - '0';
  // Choosing the receive VFO also transmits on it; FT afterwards makes a split.
  if (code == "FR") transmit_vfo_ = selected;
  return std::nullopt;
}

std::optional<std::string> RadioModel::mode(const std::string& code, const std::string& params) {
  if (code == "MD" ? !profile_.has_md : !profile_.has_om) return kError;
  std::string rest = params;
  if (code == "OM") {
    // OM P1 P2: P1 0 is the main receiver, the only one emulated.
    if (rest.empty() || rest[0] != '0') return kError;
    rest = rest.substr(1);
  }
  // The receiver digit removed above returns in the answer: in mode '2' this gives "OM02;" or
  // "MD2;".
  if (rest.empty()) return (code == "OM" ? "OM0" : "MD") + std::string(1, mode_) + ";";
  if (rest.size() != 1) return kError;
  // MD knows only the classic modes, OM the newer ones as well.
  if (code == "MD" && std::string("12345679").find(rest[0]) == std::string::npos) return kError;
  // The character must also be in the profile's own mode set, which can be smaller than what the
  // command allows.
  if (!set_mode(rest[0])) return kError;
  return std::nullopt;
}

bool RadioModel::set_mode(char code) {
  if (profile_.mode_codes.find(code) == std::string::npos) return false;
  mode_ = code;
  return true;
}

// Uses the same limits as FA and FB. Any vfo other than 'B' means A.
bool RadioModel::set_frequency(char vfo, long long hz) {
  if (hz < lowest_hz || hz > highest_hz) return false;
  (vfo == 'B' ? vfo_b_ : vfo_a_) = hz;
  return true;
}

std::optional<std::string> RadioModel::meters(const std::string& code, const std::string& params) {
  const Family family = profile_.family;
  if (code == "SM") {
    const auto& queries = profile_.s_meter_queries;
    // The parameters must equal one of the profile's queries exactly, so a model whose query is
    // "0" refuses a bare "SM".
    if (std::find(queries.begin(), queries.end(), params) == queries.end()) return kError;
    return profile_.s_meter_prefix + padded(s_meter_, profile_.s_meter_digits) + ";";
  }
  if (code == "SW") {
    // The reduced radio reports the SWR in tenths, from 1.0 up.
    if (family != Family::reduced || !params.empty()) return kError;
    // swr_ 5 gives "SW15;", that is 1.5. From 89 up the answer stays at 99, which keeps it two
    // digits wide.
    return "SW" + padded(std::min(99, 10 + swr_), 2) + ";";
  }
  if (family == Family::reduced) return kError;
  if (params.empty()) {
    // Every meter at once; the older family numbers SWR 1, COMP 2, ALC 3, the newer ALC 1,
    // SWR 2, COMP 3.
    const int first = family == Family::older ? swr_ : alc_;
    // No COMP reading is kept, so its place is answered as 0.
    const int second = family == Family::older ? 0 : swr_;
    const int third = family == Family::older ? alc_ : 0;
    // Three complete answers in one string: on the older family swr_ 12 and alc_ 3 give
    // "RM10012;RM20000;RM30003;".
    return "RM1" + padded(first, 4) + ";RM2" + padded(second, 4) + ";RM3" + padded(third, 4) + ";";
  }
  // A meter selection for the display: one digit, or two on the newer family.
  const bool width_ok = params.size() == 1 || (family == Family::newer && params.size() == 2);
  // Only the first digit has to be 1 to 3, so "21" passes on the newer family. The selection is
  // not stored and does not change what a read returns.
  if (!width_ok || !all_digits(params) || params[0] < '1' || params[0] > '3') return kError;
  return std::nullopt;
}

std::optional<std::string> RadioModel::tuner(const std::string& params) {
  // The three switches are kept as text, so leading zeros survive and the answer needs no
  // formatting.
  if (params.empty()) return "AC" + tuner_ + ";";
  const bool valid = params.size() == 3 && std::all_of(params.begin(), params.end(),
                                                       [](char c) { return c == '0' || c == '1'; });
  if (!valid) return kError;
  tuner_ = params;
  return std::nullopt;
}

std::optional<std::string> RadioModel::menu(const std::string& params) {
  const bool newer = profile_.family == Family::newer;
  const size_t width = newer ? 5 : 3;
  // Older family: EX nnn 0000 value (the read may leave out the zeros); newer: EX nnnnn value.
  const std::string separator = newer ? " " : "0000";
  if (params.size() < width || !all_digits(params.substr(0, width))) return kError;
  const auto item = menu_.find(params.substr(0, width));
  if (item == menu_.end()) return kError;
  const std::string rest = params.substr(width);
  const std::string head = "EX" + item->first + separator;
  // With item "001" at "3", both EX001 and EX0010000 answer "EX00100003;" on the older family. The
  // newer family answers EX00001 with "EX00001 3;".
  if (rest.empty() || (!newer && rest == separator)) return head + item->second + ";";
  if (rest.compare(0, separator.size(), separator) != 0) return kError;
  const std::string wanted = rest.substr(separator.size());
  // The stored text sets the length of a new value: an item holding "05" accepts "12" but refuses
  // "7". Its width thus stays the same for good.
  if (!all_digits(wanted) || wanted.size() != item->second.size()) return kError;
  item->second = wanted;
  return std::nullopt;
}

std::optional<std::string> RadioModel::value_command(const std::string& code,
                                                     const std::string& params) {
  // The first form whose code and selector match decides, and a refusal there is final. An empty
  // selector matches any parameters, so such a form would hide later forms of the same code.
  for (const ValueForm& form : profile_.values) {
    if (form.code != code) continue;
    if (params.compare(0, form.selector.size(), form.selector) != 0) continue;
    const std::string key = form.code + form.selector;
    std::string rest = params.substr(form.selector.size());
    if (rest.empty()) {
      // The tail follows the value: RA at 1 with tail "00" answers "RA0100;".
      return key + padded(values_[key], form.digits) + form.answer_tail + ";";
    }
    // Lets a client send the answer's layout back as a setting: "NT10" with tail "0" is cut to the
    // value "1".
    if (form.tail_accepted_on_set && rest.size() == form.digits + form.answer_tail.size() &&
        rest.compare(form.digits, std::string::npos, form.answer_tail) == 0) {
      rest = rest.substr(0, form.digits);
    }
    // A form may allow a second width: CA with digits 1 and alt_digits 2 takes both "CA1" and
    // "CA01". Zero means there is none.
    const bool width_ok = static_cast<int>(rest.size()) == form.digits ||
                          (form.alt_digits > 0 && static_cast<int>(rest.size()) == form.alt_digits);
    if (!width_ok || !all_digits(rest)) return kError;
    const int wanted = std::stoi(rest);
    if (wanted < form.min || wanted > form.max) return kError;
    values_[key] = wanted;
    return std::nullopt;
  }
  return kError;
}

std::string RadioModel::information() const {
  // IF: frequency, step blanks, RIT/XIT offset and switches, memory channel, transmit, mode,
  // receive VFO, scan, split, tone switch, tone number, and a spare digit.
  const bool newer = profile_.family == Family::newer;
  const auto tone_switch = values_.find(newer ? "TO" : "CT");
  const auto tone_number = values_.find("TN");
  // Only receive VFO 1 reports B; the memory choice, 2, reports A's frequency.
  const long long hz = receive_vfo_ == 1 ? vfo_b_ : vfo_a_;
  // The fields have no separators, so their widths must hold. With an in-range frequency the whole
  // answer is 38 characters, ";" included. Step, offset, switches and memory channel are constants
  // here.
  std::string text = "IF" + padded(hz, 11) + "     " + "+0000" + "0" + "0" + "0" + "00";
  text += transmitting_ ? '1' : '0';
  text += mode_;
  text += static_cast<char>('0' + receive_vfo_);
  text += '0';
  text += receive_vfo_ != transmit_vfo_ ? '1' : '0';
  // find() is used because operator[] would insert and cannot be called in a const method. A
  // profile without the form reports zeros.
  text += tone_switch == values_.end() ? '0' : static_cast<char>('0' + tone_switch->second);
  text += tone_number == values_.end() ? "00" : padded(tone_number->second, 2);
  text += "0;";
  return text;
}

// With a top reading of 30, 45 becomes 30 and -5 becomes 0. std::clamp requires meter_top to be no
// lower than 0.
int RadioModel::clamp_meter(int reading) const {
  return std::clamp(reading, 0, profile_.meter_top);
}

}  // namespace catsim
