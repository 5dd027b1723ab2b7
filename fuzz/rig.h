// The connected panel the answer targets start from: the fake radio, a TS-2000 on port 1, at
// 14.2 MHz USB, with the whole default band table.
#pragma once
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "keys/panel_rig.h"
#include "memory/channel_record.h"

namespace veltra {

struct AnswerRig : PanelRig {
  AnswerRig() : PanelRig(RadioModel::ts2000, 1) {}
  // What must hold whatever the radio answered.
  void check_sound() {
    check_state();
    FUZZ_CHECK(is_well_formed_traffic(written()));
  }
  // The band rows and the frequency, whatever reached the panel.
  void check_state() {
    for (int row = 1; row <= 14; ++row) FUZZ_CHECK(is_band_row(s.band_rows[row]));
    const std::string& reply = s.last_frequency_reply;
    FUZZ_CHECK(reply.size() == 13 && reply[0] == 'F' && (reply[1] == 'A' || reply[1] == 'B') &&
               reply.find_first_not_of("0123456789", 2) == std::string::npos);
    FUZZ_CHECK(s.frequency_hz >= 0);
  }
};

// The input cut at each line end into the answers of successive questions.
inline std::vector<std::string> answers_of(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < size && out.size() <= 64; ++i) {
    if (data[i] == '\n')
      out.emplace_back();
    else
      out.back() += static_cast<char>(data[i]);
  }
  return out;
}

}  // namespace veltra
