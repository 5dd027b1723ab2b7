// The command forms of each emulated transceiver, chosen by its identity number: a family
// default (the TS-2000/480/590 forms or the TS-990/890 forms) and each model's differences,
// written from the radios' PC command references and the programs written for each radio.
// The model list lives here once; the options and --models read it.
#pragma once
#include <string>
#include <vector>

namespace catsim {

// older: TS-2000/TS-480/TS-590 forms; newer: TS-990/TS-890 forms;
// reduced: identity 100, a radio with a small command set.
enum class Family { older, newer, reduced };

// The range a value takes while the radio is in one of the given modes (filter settings
// differ between SSB, AM and FM and do not exist in CW).
struct ModeRange {
  std::string modes;  // mode characters of the radio's MD/OM set
  int min = 0;
  int max = 0;
  int start = 0;
  std::vector<int> steps;  // when given: the only values taken (the radio's filter widths)
  int digits = 0;          // the width of the number in these modes; 0: the form's
};

// A command that holds one number. Set: code + selector + the number in `digits` digits.
// Read: code + selector; the answer is code + selector + number + answer_tail + ";".
struct ValueForm {
  std::string code;
  std::string selector;  // "0" main receiver, "1" sub receiver, "1"/"2" blanker...
  int digits = 1;
  int min = 0;
  int max = 9;
  int start = 0;
  std::string answer_tail;            // "0" in the older "PA10;"
  bool tail_accepted_on_set = false;  // the set form may carry the tail too ("NT10;")
  int alt_digits = 0;                 // a second accepted width on set, 0 for none
  bool clamp = false;                 // a value out of range is set to the nearest limit
  std::vector<ModeRange> by_mode;     // when given: the range per mode, other modes refuse
  // A lower highest value while the radio is in some modes (a TS-890S sends at most 25 W in
  // AM); only max counts. The value itself is one for all modes.
  std::vector<ModeRange> caps;
};

struct MenuItem {
  std::string number;  // 3 digits (older family) or 5 digits (newer family)
  std::string value;   // digits; a set must keep the width
};

// How "RM;" is answered.
enum class MeterReply {
  all_three,  // "RM1<swr>;RM2<comp>;RM3<alc>;" in one reply
  enabled,    // one "RM<n><reading>;" per meter switched on with "RM<n>1"; ALC 1, SWR 2, COMP 3
  selected,   // only the meter chosen with "RM<n>": ALC 1, SWR 2, COMP 3
  none,
};

struct RadioProfile {
  int id = 24;
  std::string name;  // "TS-890S"
  Family family = Family::newer;
  std::string mode_codes;          // the mode characters the radio has
  std::string md_codes;            // the modes MD takes; empty: the radio has no MD
  bool has_om = false;             // OM0 and OM1 (main and sub, or left and right display)
  std::string vfo_choices;         // what FR and FT take: "012", "013"
  bool has_split_command = false;  // TB0/TB1 switch split
  bool has_sf = false;             // SF: VFO frequency and mode at once
  bool has_satellite = false;      // SA: satellite mode read
  bool has_control_band = false;   // CB: which receiver the panel controls (0 main, 1 sub)
  std::string firmware;            // FV answers this version, "" for no FV
  std::string tx_choices;          // what may follow TX ("" alone is always taken)
  std::string rx_choices;          // what may follow RX
  std::vector<ValueForm> values;
  std::vector<MenuItem> menu;  // empty: no EX command
  int menu_digits = 3;
  int meter_top = 30;  // highest S-meter, SWR and ALC reading the radio reports
  // S-meter read: "SM" + one of these parameter texts; the answer is "SM" + the same text +
  // the reading in s_meter_digits digits.
  std::vector<std::string> s_meter_queries;
  int s_meter_digits = 4;
  MeterReply meter_reply = MeterReply::all_three;
  std::string meter_numbers;  // what an RM setting may name ("123", "123456")
  // A selected meter is set as "RM" P1 P2 (P2 1 shows meter P1) rather than "RM" P1 alone.
  bool meter_select_switch = false;
  bool has_swr_command = false;  // SW: the reduced radio's SWR in tenths
  bool has_tuner = true;         // AC
  bool tuner_p1_fixed = false;   // a set's first AC parameter is always 1 ("AC100;" is off)
};

// One emulated model: its identity number and name ("24", "TS-890S").
struct ModelName {
  int id;
  const char* name;
};
// Every model catsim emulates, in the order --models prints them.
const std::vector<ModelName>& models();
bool is_known_id(int id);
// "19, 20, 21, 22, 23, 24 or 100": the identities, for messages.
std::string known_ids_text();

// Radio variants that answer with the same identity.
struct Variant {
  bool ts480_hx = false;  // TS-480HX (200 W) rather than the TS-480SAT (100 W)
};
// The profile of identity id; unknown identities get the profile of 24.
RadioProfile profile_for(int id, const Variant& variant = {});

// The form of code + selector, or null.
const ValueForm* find_form(const RadioProfile& profile, const std::string& code,
                           const std::string& selector);

}  // namespace catsim
