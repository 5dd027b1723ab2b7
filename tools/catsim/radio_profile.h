// The command forms of one emulated transceiver, chosen by its identity number: which commands
// it knows, how wide their numbers are and what it holds at power-up.
#pragma once
#include <string>
#include <vector>

namespace catsim {

// older: TS-2000/TS-480/TS-590 forms (MD for the mode); newer: TS-990/TS-890 forms (OM; the
// TS-890, identity 24, still takes MD too);
// reduced: identity 100, a radio with a small command set.
enum class Family { older, newer, reduced };

// A command that holds one number. Set: code + selector + the number in `digits` digits.
// Read: code + selector; the answer is code + selector + number + answer_tail + ";".
struct ValueForm {
  std::string code;
  std::string selector;
  int digits = 1;
  int min = 0;
  int max = 9;
  int start = 0;
  std::string answer_tail;            // "0" in the older "PA10;"
  bool tail_accepted_on_set = false;  // the set form may carry the tail too ("NT10;")
  int alt_digits = 0;                 // a second accepted width on set, 0 for none
};

struct MenuItem {
  std::string number;  // 3 digits (older family) or 5 digits (newer family)
  std::string value;   // digits; a set must keep the width
};

struct RadioProfile {
  int id = 24;
  Family family = Family::newer;
  std::string mode_codes;  // the mode characters the radio has
  bool has_md = true;      // MD sets and reads the mode
  bool has_om = false;     // OM0 sets and reads the mode
  std::vector<ValueForm> values;
  std::vector<MenuItem> menu;
  int meter_top = 30;  // highest S-meter, SWR and ALC reading the radio reports
  // S-meter read: "SM" + one of these parameter texts; the answer is s_meter_prefix + the
  // reading in s_meter_digits digits.
  std::vector<std::string> s_meter_queries;
  std::string s_meter_prefix;
  int s_meter_digits = 4;
};

bool is_known_id(int id);
// The profile of identity id; unknown identities get the profile of 24.
RadioProfile profile_for(int id);

}  // namespace catsim
