// The poll over a run of answers (frequency and meter readings, garbage, floods), one for each
// question; an input starting with "0" makes the first frequency answer a first contact.
#include <cstdint>
#include <string>

#include "rig.h"

using namespace veltra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnswerRig rig;
  if (size > 0 && data[0] == '0') rig.s.connected = 0;
  rig.s.swr_announce = size > 1 ? data[1] % 2 : 0;
  for (const std::string& answer : answers_of(data, size)) {
    rig.tick();  // asks
    rig.serial.feed(1, answer);
    rig.tick();  // takes the answer
    rig.check_sound();
  }
  return 0;
}
