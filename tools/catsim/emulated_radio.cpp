/*
 * Emulates a radio that is controlled by short text commands, with its abilities and limits taken
 * from a profile. handle takes one command without its ";", deals with power and undoes whatever a
 * refused command changed. run splits the command into a two-letter code and parameters and picks
 * the handler, with the profile's table of values as the last resort. In most handlers empty
 * parameters ask for the current state and get an answer, while a valid setting changes state_ and
 * returns nothing.
 */
#include "emulated_radio.h"

#include <algorithm>

namespace catsim {

namespace {

// handle compares answers with this text to decide whether to restore the state, so a handler has
// to refuse with exactly this string.
const std::string kError = "?;";

// Empty text is refused, so text that passes has a digit for stoll or stoi to convert. The length,
// and with it the overflow, is up to the caller.
bool all_digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// padded(7, 3) gives "007". Negative numbers become 0, and a number wider than the field is
// returned whole, not cut.
std::string padded(long long n, int width) {
  std::string digits = std::to_string(n < 0 ? 0 : n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// The amateur bands a band memory keeps a mode for, in Hz; 0 outside them.
struct Band {
  // Both edges belong to the band.
  long long low, high;
};
constexpr Band kBands[] = {{1800000, 2000000},    {3500000, 4000000},   {5250000, 5450000},
                           {7000000, 7300000},    {10100000, 10150000}, {14000000, 14350000},
                           {18068000, 18168000},  {21000000, 21450000}, {24890000, 24990000},
                           {28000000, 29700000},  {50000000, 54000000}, {144000000, 148000000},
                           {430000000, 450000000}};

// Numbered from 1 so that 0 is free for "no band": 7100000 lies in the fourth entry and gives 4.
int band_of(long long hz) {
  for (size_t i = 0; i < std::size(kBands); ++i)
    if (hz >= kBands[i].low && hz <= kBands[i].high) return static_cast<int>(i) + 1;
  return 0;
}

bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

// One character of the given set, and nothing else.
bool one_of(const std::string& params, const std::string& choices) {
  return params.size() == 1 && choices.find(params[0]) != std::string::npos;
}

}  // namespace

EmulatedRadio::EmulatedRadio(int id, long long start_hz, const Variant& variant)
    : profile_(profile_for(id, variant)) {
  state_.vfo_a = start_hz;
  state_.vfo_b = start_hz;
  for (const ValueForm& form : profile_.values) {
    // The keys made here must be the ones value_key builds later: code and selector, and for a
    // value kept per mode group also "/0", "/1" and so on. With a different key, a lookup through
    // operator[] would quietly start from 0.
    const std::string key = form.code + form.selector;
    if (form.by_mode.empty()) {
      state_.values[key] = form.start;
      continue;
    }
    for (size_t group = 0; group < form.by_mode.size(); ++group) {
      state_.values[key + "/" + std::to_string(group)] = form.by_mode[group].start;
    }
  }
  // Menu values are kept as text because their width matters: a new value must have as many digits
  // as the stored one.
  for (const MenuItem& item : profile_.menu) state_.menu[item.number] = item.value;
}

std::optional<std::string> EmulatedRadio::handle(const std::string& command) {
  // While off, the radio reacts to PS1 alone and answers nothing, not even that.
  if (!powered_) {
    if (command == "PS1") powered_ = true;
    return std::nullopt;
  }
  // The whole state is copied, so a handler may refuse at any point without tidying up. The power
  // switch lies outside state_ and is not restored.
  const State before = state_;
  auto answer = run(command);
  if (answer && *answer == kError) state_ = before;
  return answer;
}

std::optional<std::string> EmulatedRadio::run(const std::string& command) {
  if (command.empty()) return std::nullopt;  // a lone ";" is ignored
  // Codes are two capital letters; anything shorter or in lower case is refused before the
  // parameters are cut off.
  if (command.size() < 2 || !is_upper(command[0]) || !is_upper(command[1])) return kError;
  const std::string code = command.substr(0, 2);
  const std::string params = command.substr(2);

  if (code == "ID") {
    if (params.empty()) return "ID" + padded(profile_.id, 3) + ";";
    return kError;
  }
  if (code == "FA" || code == "FB") return frequency(code[1], params);
  if (code == "FR" || code == "FT") return vfo_select(code, params);
  // A code whose profile switch is off is not refused here. It falls through to value_command,
  // which refuses it unless the profile's table has a form for it.
  if (code == "TB" && profile_.has_split_command) return split(params);
  if (code == "MD" || code == "OM") return mode(code, params);
  if (code == "SF" && profile_.has_sf) return vfo_settings(params);
  if (code == "IF") return params.empty() ? std::optional<std::string>(information()) : kError;
  if (code == "PS") {
    // The answer can be fixed, since a radio that is off never gets this far.
    if (params.empty()) return std::string("PS1;");
    if (params == "0" || params == "1") {
      // Only the switch changes. The settings stay in state_ and are the same when PS1 comes.
      powered_ = params == "1";
      return std::nullopt;
    }
    return kError;
  }
  if (code == "TX" || code == "RX") return transmit(code, params);
  if (code == "SM" || code == "RM" || code == "SW") return meters(code, params);
  if (code == "AC" && profile_.has_tuner) return tuner(params);
  if (code == "EX" && !profile_.menu.empty()) return menu(params);
  if (code == "SA" && profile_.has_satellite) {
    // Satellite mode off, the other switches off, no memory name.
    return params.empty() ? std::optional<std::string>("SA000000        ;") : kError;
  }
  if (code == "CB" && profile_.has_control_band) {
    if (params.empty()) return "CB" + std::string(1, state_.control_band) + ";";
    if (!one_of(params, "01")) return kError;
    state_.control_band = params[0];
    return std::nullopt;
  }
  if (code == "FV" && !profile_.firmware.empty()) {
    return params.empty() ? std::optional<std::string>("FV" + profile_.firmware + ";") : kError;
  }
  return value_command(code, params);
}

std::optional<std::string> EmulatedRadio::frequency(char vfo, const std::string& params) {
  // A reference, so the assignment below changes the chosen VFO itself.
  long long& hz = vfo == 'A' ? state_.vfo_a : state_.vfo_b;
  if (params.empty()) return std::string("F") + vfo + padded(hz, 11) + ";";
  // Exactly eleven digits are required, as in FA00014200000, and eleven digits cannot overflow a
  // long long.
  if (params.size() != 11 || !all_digits(params)) return kError;
  const long long wanted = std::stoll(params);
  if (wanted < lowest_hz || wanted > highest_hz) return kError;
  const long long old_hz = hz;
  hz = wanted;
  // Called after the new frequency is stored, because change_band reads it from vfo_a and needs
  // only the old one passed in. VFO B has no part in the band memory.
  if (vfo == 'A') change_band(old_hz);
  return std::nullopt;
}

void EmulatedRadio::change_band(long long old_hz) {
  const int from = band_of(old_hz);
  const int to = band_of(state_.vfo_a);
  // Moving within one band, or from one place outside the bands to another, leaves the mode alone.
  if (!band_memory_ || from == to) return;
  // Going from 14.2 MHz in mode '3' to 7.1 MHz for the first time stores '3' for band 6 and
  // selects '1'; going back restores '3'.
  if (from != 0) state_.band_modes[from] = state_.mode;
  // Outside the bands there is nothing to recall, so the current mode carries on.
  if (to == 0) return;
  const auto kept = state_.band_modes.find(to);
  state_.mode = kept != state_.band_modes.end() ? kept->second
                : state_.vfo_a < 10000000       ? '1'
                                                : '2';
}

// Puts receive on VFO A whatever was selected before, unlike split, which starts from the VFO in
// use.
void EmulatedRadio::set_split(bool on) {
  state_.receive_vfo = 0;
  state_.transmit_vfo = on ? 1 : 0;
}

std::optional<std::string> EmulatedRadio::vfo_select(const std::string& code,
                                                     const std::string& params) {
  // FR and FT differ only in the selection they refer to, so one reference serves both the query
  // and the setting.
  int& selected = code == "FR" ? state_.receive_vfo : state_.transmit_vfo;
  if (params.empty()) return code + std::to_string(selected) + ";";
  if (!one_of(params, profile_.vfo_choices)) return kError;
  selected = params[0] - '0';
  // Choosing the receive VFO also transmits on it, ending a split; FT afterwards makes one.
  if (code == "FR") state_.transmit_vfo = selected;
  return std::nullopt;
}

std::optional<std::string> EmulatedRadio::split(const std::string& params) {
  // Split is not stored but follows from the two selections being different, so FR, FT and TB
  // cannot contradict each other.
  const bool on = state_.receive_vfo != state_.transmit_vfo;
  if (params.empty()) return std::string("TB") + (on ? "1;" : "0;");
  if (!one_of(params, "01")) return kError;
  if (params == "0") {
    // Ending a split brings transmit to the receive VFO; what is being received does not change.
    state_.transmit_vfo = state_.receive_vfo;
  } else if (!on) {
    // Transmit on the other VFO; from memory, on VFO A.
    state_.transmit_vfo = state_.receive_vfo == 0 ? 1 : 0;
  }
  return std::nullopt;
}

std::optional<std::string> EmulatedRadio::mode(const std::string& code, const std::string& params) {
  if (code == "MD") {
    if (profile_.md_codes.empty()) return kError;
    if (params.empty()) return "MD" + std::string(1, state_.mode) + ";";
    if (!one_of(params, profile_.md_codes)) return kError;
    state_.mode = params[0];
    return std::nullopt;
  }
  // OM P1 P2: P1 0 the main receiver (left display), 1 the sub receiver (right display).
  if (!profile_.has_om || params.empty() || (params[0] != '0' && params[0] != '1')) {
    return kError;
  }
  // OM0 and MD work on the same mode, so a change by one is seen by the other. Only OM1 reaches
  // the sub receiver.
  char& current = params[0] == '0' ? state_.mode : state_.sub_mode;
  const std::string rest = params.substr(1);
  // "OM0" alone asks for the mode, while "OM02" asks for mode '2' to be set.
  if (rest.empty()) return "OM" + std::string(1, params[0]) + current + ";";
  if (!one_of(rest, profile_.mode_codes)) return kError;
  current = rest[0];
  return std::nullopt;
}

std::optional<std::string> EmulatedRadio::vfo_settings(const std::string& params) {
  // SF P1 P2 P3: VFO (0 A, 1 B), frequency in 11 digits, mode character.
  if (params.empty() || (params[0] != '0' && params[0] != '1')) return kError;
  long long& hz = params[0] == '0' ? state_.vfo_a : state_.vfo_b;
  // The mode is not kept per VFO, so SF0 and SF1 report the same one.
  if (params.size() == 1) return "SF" + params + padded(hz, 11) + state_.mode + ";";
  // 13 is one VFO digit, eleven frequency digits and one mode character. The length is tested
  // first, so that position 12 exists when it is read.
  if (params.size() != 13 || !all_digits(params.substr(1, 11)) ||
      profile_.mode_codes.find(params[12]) == std::string::npos) {
    return kError;
  }
  const long long wanted = std::stoll(params.substr(1, 11));
  if (wanted < lowest_hz || wanted > highest_hz) return kError;
  // The band memory is passed by here, since the command brings its own mode.
  hz = wanted;
  state_.mode = params[12];
  return std::nullopt;
}

// Checks against mode_codes, which can differ from the codes that MD accepts. An unknown code
// changes nothing and returns false.
bool EmulatedRadio::set_mode(char code) {
  if (profile_.mode_codes.find(code) == std::string::npos) return false;
  state_.mode = code;
  return true;
}

bool EmulatedRadio::set_frequency(char vfo, long long hz) {
  // Both limits are allowed values, as in the FA and FB commands.
  if (hz < lowest_hz || hz > highest_hz) return false;
  (vfo == 'B' ? state_.vfo_b : state_.vfo_a) = hz;
  return true;
}

std::optional<std::string> EmulatedRadio::transmit(const std::string& code,
                                                   const std::string& params) {
  // TX: send (0 microphone, 1 data, 2 tuning carrier); RX: receive. Neither is answered.
  const std::string& choices = code == "TX" ? profile_.tx_choices : profile_.rx_choices;
  // The parameter may be left out for both commands; when present it has to be one of the
  // profile's choices.
  if (!params.empty() && !one_of(params, choices)) return kError;
  state_.transmitting = code == "TX";
  return std::nullopt;
}

// Only SWR and ALC have a value to report. COMP, which is 2 in the older family and 3 in the
// newer, reads 0, as does an unknown number.
int EmulatedRadio::meter_reading(char number) const {
  // The older family numbers SWR 1, COMP 2, ALC 3; the newer ALC 1, SWR 2, COMP 3.
  const bool older = profile_.family == Family::older;
  switch (number) {
    case '1':
      return older ? swr_ : alc_;
    case '2':
      return older ? 0 : swr_;
    case '3':
      return older ? alc_ : 0;
    default:
      return 0;
  }
}

std::optional<std::string> EmulatedRadio::meters(const std::string& code,
                                                 const std::string& params) {
  if (code == "SM") {
    const auto& queries = profile_.s_meter_queries;
    // The parameters must equal one of the profile's queries exactly, since they are repeated in
    // the answer ahead of the reading.
    if (std::find(queries.begin(), queries.end(), params) == queries.end()) return kError;
    return "SM" + params + padded(s_meter_, profile_.s_meter_digits) + ";";
  }
  if (code == "SW") {
    // The reduced radio reports the SWR in tenths, from 1.0 up.
    if (!profile_.has_swr_command || !params.empty()) return kError;
    // An swr_ of 5 is reported as "SW15;", meaning 1.5. The cap of 99 keeps the answer at two
    // digits.
    return "SW" + padded(std::min(99, 10 + swr_), 2) + ";";
  }
  const std::string& numbers = profile_.meter_numbers;
  switch (profile_.meter_reply) {
    case MeterReply::none:
      return kError;
    case MeterReply::all_three:
    case MeterReply::selected: {
      if (params.empty()) {
        if (profile_.meter_reply == MeterReply::selected) {
          const char n = state_.meter_selected;
          return "RM" + std::string(1, n) + padded(meter_reading(n), 4) + ";";
        }
        // Three complete answers in one string, each with its own ";", because one query is
        // answered for all the meters.
        return "RM1" + padded(meter_reading('1'), 4) + ";RM2" + padded(meter_reading('2'), 4) +
               ";RM3" + padded(meter_reading('3'), 4) + ";";
      }
      // RM P1 (or RM P1 P2): the meter shown on the radio's display.
      if (profile_.meter_select_switch) {
        if (params.size() != 2 || numbers.find(params[0]) == std::string::npos ||
            (params[1] != '0' && params[1] != '1')) {
          return kError;
        }
        // A P2 of 0 is accepted but leaves the selection as it is, so one meter stays selected.
        if (params[1] == '1') state_.meter_selected = params[0];
        return std::nullopt;
      }
      if (!one_of(params, numbers)) return kError;
      state_.meter_selected = params[0];
      return std::nullopt;
    }
    case MeterReply::enabled: {
      if (params.empty()) {
        std::string answer;
        for (char n : numbers) {
          // Goes through the profile's meters in their order and skips those switched off, so the
          // answer can hold several replies in a row.
          if (state_.meters_on.find(n) == std::string::npos) continue;
          answer += "RM" + std::string(1, n) + padded(meter_reading(n), 4) + ";";
        }
        if (answer.empty()) return std::nullopt;  // no meter is switched on: nothing to say
        return answer;
      }
      // RM P1 P2: meter P1 switched off (0) or on (1) for reading.
      if (params.size() != 2 || numbers.find(params[0]) == std::string::npos ||
          (params[1] != '0' && params[1] != '1')) {
        return kError;
      }
      std::string& on = state_.meters_on;
      // Taken out first even when switching on, so a meter switched on twice is listed once. With
      // "13" on, "RM21" gives "132", which sorting turns into "123".
      on.erase(std::remove(on.begin(), on.end(), params[0]), on.end());
      if (params[1] == '1') on += params[0];
      std::sort(on.begin(), on.end());
      return std::nullopt;
    }
  }
  return kError;
}

std::optional<std::string> EmulatedRadio::tuner(const std::string& params) {
  if (params.empty()) return "AC" + state_.tuner + ";";
  const bool valid = params.size() == 3 && std::all_of(params.begin(), params.end(),
                                                       [](char c) { return c == '0' || c == '1'; });
  // Some profiles fix the first of the three switches at 1, and a 0 there is refused.
  if (!valid || (profile_.tuner_p1_fixed && params[0] != '1')) return kError;
  state_.tuner = params;
  return std::nullopt;
}

std::optional<std::string> EmulatedRadio::menu(const std::string& params) {
  const bool newer = profile_.family == Family::newer;
  const size_t width = static_cast<size_t>(profile_.menu_digits);
  // Older family: EX nnn 0000 value, read as EX nnn 0000; newer: EX nnnnn " " value, read as
  // EX nnnnn.
  const std::string separator = newer ? " " : "0000";
  // The item number has a fixed width in each profile, so a shorter or non-numeric one is refused
  // before the lookup.
  if (params.size() < width || !all_digits(params.substr(0, width))) return kError;
  const auto item = state_.menu.find(params.substr(0, width));
  if (item == state_.menu.end()) return kError;
  const std::string rest = params.substr(width);
  const std::string head = "EX" + item->first + separator;
  // The older family sends the separator "0000" with a query too, so there only the lack of a
  // value after it tells reading from setting.
  if ((newer && rest.empty()) || (!newer && rest == separator)) return head + item->second + ";";
  // Something must follow the separator. In the newer family a number followed by a lone blank is
  // therefore refused and not taken as a query.
  if (rest.size() <= separator.size() || rest.compare(0, separator.size(), separator) != 0) {
    return kError;
  }
  const std::string wanted = rest.substr(separator.size());
  // The stored text sets the width: an item holding "005" takes "012" but not "12".
  if (!all_digits(wanted) || wanted.size() != item->second.size()) return kError;
  item->second = wanted;
  return std::nullopt;
}

// Gives the key under which a value is stored, and sets range when it is kept per mode group. An
// empty key means that no group covers the current mode, so the value does not exist there. The
// range points into the form and is valid as long as the form is.
std::string EmulatedRadio::value_key(const ValueForm& form, const ModeRange** range) const {
  const std::string key = form.code + form.selector;
  *range = nullptr;
  if (form.by_mode.empty()) return key;
  for (size_t group = 0; group < form.by_mode.size(); ++group) {
    if (form.by_mode[group].modes.find(state_.mode) != std::string::npos) {
      *range = &form.by_mode[group];
      return key + "/" + std::to_string(group);
    }
  }
  return "";
}

std::optional<std::string> EmulatedRadio::value_command(const std::string& code,
                                                        const std::string& params) {
  // The longest selector that fits wins, so "NB1" is not read as NB with the value 1.
  const ValueForm* form = nullptr;
  for (const ValueForm& candidate : profile_.values) {
    if (candidate.code != code) continue;
    // An empty selector fits whatever follows the code, and parameters shorter than the selector
    // do not match it.
    if (params.compare(0, candidate.selector.size(), candidate.selector) != 0) continue;
    if (form == nullptr || candidate.selector.size() > form->selector.size()) form = &candidate;
  }
  if (form == nullptr) return kError;
  const ModeRange* range = nullptr;
  const std::string key = value_key(*form, &range);
  if (key.empty()) return kError;  // not in this mode
  const int low = range ? range->min : form->min;
  int high = range ? range->max : form->max;
  // A cap lowers just the upper limit, and only in the modes it names; with several, the lowest
  // one holds.
  for (const ModeRange& cap : form->caps)
    if (cap.modes.find(state_.mode) != std::string::npos) high = std::min(high, cap.max);
  // A mode group may have its own width; 0 there means that the form's width applies.
  const int digits = range && range->digits > 0 ? range->digits : form->digits;
  const std::string head = form->code + form->selector;

  std::string rest = params.substr(form->selector.size());
  if (rest.empty()) return head + padded(state_.values[key], digits) + form->answer_tail + ";";
  // Lets a setting have the same shape as the answer. With 3 digits and a tail of 2 characters, a
  // text of 5 ending in that tail is cut to its first 3.
  if (form->tail_accepted_on_set &&
      rest.size() == static_cast<size_t>(digits) + form->answer_tail.size() &&
      rest.compare(digits, std::string::npos, form->answer_tail) == 0) {
    rest = rest.substr(0, digits);
  }
  const int width = static_cast<int>(rest.size());
  // Some values may also be set with a second width, though they are always answered with the
  // first.
  const bool width_ok = width == digits || (form->alt_digits > 0 && width == form->alt_digits);
  if (!width_ok || !all_digits(rest)) return kError;
  int wanted = std::stoi(rest);
  // With limits 0 to 100, a wanted 120 becomes 100 when the form clamps and is refused when it
  // does not. This has to come before the range check, which would otherwise refuse it.
  if (form->clamp) wanted = std::clamp(wanted, low, high);
  if (wanted < low || wanted > high) return kError;
  // Where steps are listed, being within the limits is not enough: the value must be one of them.
  if (range && !range->steps.empty() &&
      std::find(range->steps.begin(), range->steps.end(), wanted) == range->steps.end()) {
    return kError;
  }
  // For a value kept per mode group the key includes the group, so the settings of the other modes
  // are untouched.
  state_.values[key] = wanted;
  return std::nullopt;
}

std::string EmulatedRadio::information() const {
  // IF: frequency, step blanks, RIT/XIT offset and switches, memory channel, transmit, mode,
  // receive VFO, scan, split, tone switch, tone number, and a spare digit.
  const auto tone_switch = state_.values.find(profile_.family == Family::newer ? "TO" : "CT");
  // The TS-990S keeps a tone per receiver: the main one's is reported.
  auto tone_number = state_.values.find("TN");
  if (tone_number == state_.values.end()) tone_number = state_.values.find("TN0");
  // Only a receive selection of 1 means VFO B; every other one, memory included, reports VFO A.
  const long long hz = state_.receive_vfo == 1 ? state_.vfo_b : state_.vfo_a;
  // Readers find the fields by position, so each has a fixed width. With a two-digit tone number
  // the answer has 38 characters, "IF" and ";" included.
  std::string text = "IF" + padded(hz, 11) + "     " + "+0000" + "0" + "0" + "0" + "00";
  text += state_.transmitting ? '1' : '0';
  text += state_.mode;
  text += static_cast<char>('0' + state_.receive_vfo);
  text += '0';
  text += state_.receive_vfo != state_.transmit_vfo ? '1' : '0';
  // A profile without this value reports zeros instead of leaving the field out, which would shift
  // the ones behind it.
  text += tone_switch == state_.values.end() ? '0' : static_cast<char>('0' + tone_switch->second);
  text += tone_number == state_.values.end() ? "00" : padded(tone_number->second, 2);
  text += "0;";
  return text;
}

std::map<std::string, std::string> EmulatedRadio::settings() const {
  std::map<std::string, std::string> all;
  all["PS"] = powered_ ? "1" : "0";
  all["FA"] = std::to_string(state_.vfo_a);
  all["FB"] = std::to_string(state_.vfo_b);
  all["FR"] = std::to_string(state_.receive_vfo);
  all["FT"] = std::to_string(state_.transmit_vfo);
  all["MD"] = std::string(1, state_.mode);
  // Only the sub receiver's mode needs its own entry, as that of the main one is already listed
  // under MD.
  if (profile_.has_om) all["OM1"] = std::string(1, state_.sub_mode);
  if (profile_.has_control_band) all["CB"] = std::string(1, state_.control_band);
  all["TX"] = state_.transmitting ? "1" : "0";
  if (profile_.has_tuner) all["AC"] = state_.tuner;
  if (profile_.meter_reply == MeterReply::enabled) all["RM"] = state_.meters_on;
  if (profile_.meter_reply == MeterReply::all_three ||
      profile_.meter_reply == MeterReply::selected) {
    all["RM"] = std::string(1, state_.meter_selected);
  }
  // The stored keys are used as they are, so a value kept per mode group appears once for each
  // group, with its "/0" or "/1".
  for (const auto& [key, number] : state_.values) all[key] = std::to_string(number);
  for (const auto& [number, text] : state_.menu) all["EX" + number] = text;
  return all;
}

// Keeps a reading between 0 and the profile's top of scale: with a top of 30, 45 becomes 30 and -5
// becomes 0.
int EmulatedRadio::clamp_meter(int reading) const {
  return std::clamp(reading, 0, profile_.meter_top);
}

}  // namespace catsim
