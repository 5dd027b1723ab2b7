// The settings read-back at first contact, each question answered by the next piece of input.
#include <cstdint>
#include <string>

#include "controls/settings_readback.h"
#include "rig.h"

using namespace veltra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnswerRig rig;
  if (size > 0) rig.s.newer_family = data[0] % 2;
  if (size > 1) rig.s.radio_id = (data[1] % 2) ? 100 : rig.s.newer_family ? 24 : 19;
  const std::vector<std::string> answers = answers_of(data, size);
  std::size_t next = 0;
  rig.serial.on_write = [&](int, const std::string&, FakeSerial::Port& port) {
    if (next < answers.size()) port.incoming += answers[next++];
  };
  read_radio_settings(rig.p);
  rig.check_sound();
  return 0;
}
