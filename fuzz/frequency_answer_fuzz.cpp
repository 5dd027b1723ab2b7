// show_frequency over any answer the poll hands it: one beginning with "FA" or "FB" (the poll
// checks that much), followed by anything.
#include <cstdint>
#include <string>

#include "controls/frequency_follow.h"
#include "rig.h"

using namespace veltra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  AnswerRig rig;
  rig.s.split = split_of(data[0] % 3);
  show_frequency(rig.p, (data[0] & 4 ? "FB" : "FA") +
                            std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  rig.check_sound();
  return 0;
}
