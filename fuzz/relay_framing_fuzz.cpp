// The relay between a second program and the radio, run by the poll: the input's lines are in
// turn what the program sends and what the radio puts on the line, each followed by a tick.
// The first byte chooses split (FA answers then come as FB), the traffic log, and a key press
// after each of the radio's lines.
#include <cstdint>
#include <string>

#include "cat/relay.h"
#include "platform/key_codes.h"
#include "rig.h"

using namespace veltra;

namespace {

constexpr int kRelay = 7;

// What the radio gets: whole frames of the command grammar, each ended by ";", none switching
// auto-information on.
bool is_relayed_traffic(const std::string& traffic) {
  if (!traffic.empty() && traffic.back() != ';') return false;
  std::size_t start = 0;
  for (std::size_t end; (end = traffic.find(';', start)) != std::string::npos; start = end + 1) {
    const std::string frame = traffic.substr(start, end - start);
    if (!is_kenwood_frame(frame)) return false;
    if (frame.size() > 2 && frame.compare(0, 2, "AI") == 0 && frame.substr(2) != "0") return false;
  }
  return true;
}

// What goes back to the program: frames the radio sent, none made up but the "?;" a frame
// outside the grammar gets.
bool is_radio_text(const std::string& passed_back, const std::string& from_radio) {
  if (!passed_back.empty() && passed_back.back() != ';') return false;
  std::size_t start = 0;
  for (std::size_t end; (end = passed_back.find(';', start)) != std::string::npos;
       start = end + 1) {
    const std::string frame = passed_back.substr(start, end - start + 1);
    if (frame != "?;" && from_radio.find(frame) == std::string::npos) return false;
  }
  return true;
}

// A mode the panel has a name for: one the files store, or FSK and PSK.
bool is_panel_mode(Mode mode) {
  return is_known(mode) || is_digital(mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  AnswerRig rig;
  rig.s.split = split_of(data[0] & 1);
  rig.s.log_traffic = (data[0] >> 1) & 1;
  const bool keys = (data[0] >> 2) & 1;
  rig.s.relay_port = kRelay;
  rig.serial.present.insert(kRelay);
  open_relay_port(rig.p);

  std::string from_radio;
  int open_ticks = 0;
  bool program_turn = true;
  for (const std::string& line : answers_of(data + 1, size - 1)) {
    if (program_turn) {
      rig.serial.feed(kRelay, line);
    } else {
      rig.serial.feed(1, line);
      from_radio += line;
    }
    rig.tick();
    if (keys && !program_turn) rig.press('F');
    program_turn = !program_turn;

    open_ticks = relay_turn_open(rig.s) ? open_ticks + 1 : 0;
    FUZZ_CHECK(open_ticks <= 3);
    FUZZ_CHECK(rig.s.relay_buffer.str().find(';') == std::string::npos);
    FUZZ_CHECK(rig.s.relay_partial.size() < kTextLimit);
    FUZZ_CHECK(is_panel_mode(rig.s.mode));
    FUZZ_CHECK(is_relayed_traffic(rig.written()));
    FUZZ_CHECK(is_radio_text(rig.serial.written(kRelay), from_radio));
    rig.check_state();
  }
  return 0;
}
