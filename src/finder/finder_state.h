// The finder's own state, separate from the panel's: the search under way, its result, and the
// configuration file being rewritten.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/text.h"

namespace veltra {

struct FinderState {
  int search_result = 0;  // -1 quit with "q", 0 nothing found, 1 found
  int found_port = 0;
  int found_speed = 0;
  std::vector<int> other_radios;  // higher ports where a radio answered too
  std::vector<int> denied_ports;  // ports the user may not open
  std::vector<int> busy_ports;    // ports another program holds
  int free_port = 0;              // the lowest port the panel takes that has no device, or 0
  std::string pending_key;        // a key that cut a word, not yet acted on

  int port_under_test = 0;   // 1 to 256
  int speed_under_test = 0;  // one of kSearchSpeeds
  Text probe_answer;         // the bytes read after the probe

  int chosen_file = 0;                // 0 none, else an index into kConfigFiles plus one
  Text chosen_name;                   // the chosen file's name as spelt in the folder
  std::array<Text, 20> config_lines;  // lines 1 to 19 of the chosen file; element 0 stays empty
  int config_line_count = 0;          // how many of them the file has
  std::string config_content;         // the chosen file as read, for a copy kept aside
  std::string lost_lines;             // what the rewrite would lose ("lines 20 to 25"), or ""
};

}  // namespace veltra
