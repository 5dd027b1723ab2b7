// The finder's check of what a port answered to the frequency question.
#include <cstdint>
#include <regex>
#include <string>

#include "finder/port_search.h"
#include "finder_rig.h"
#include "fuzz_check.h"

using namespace veltra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  FinderRig rig;
  FinderContext& f = rig.f;
  FakeSerial& serial = rig.serial;
  serial.present = {7};
  serial.on_write = [&](int, const std::string& bytes, FakeSerial::Port& port) {
    if (bytes == "FA;") port.incoming += answer;
  };
  serial.open_port(7, 9600);
  f.state.port_under_test = 7;
  const ProbeAnswer kind = probe_port(f, kQuickWindows);
  // What was read is the start of what came, at most 255 bytes, and all of it unless it
  // settled the matter early; a radio exactly when it holds a frequency answer and not the
  // question itself.
  static const std::regex frequency("FA[0-9]{11};");
  const std::string read = f.state.probe_answer.str();
  const bool echoed = read.find("FA;") != std::string::npos;
  const bool radio = !echoed && std::regex_search(read, frequency);
  FUZZ_CHECK(read.size() <= 255 && answer.compare(0, read.size(), read) == 0);
  FUZZ_CHECK((kind == ProbeAnswer::echo) == echoed);
  FUZZ_CHECK((kind == ProbeAnswer::radio) == radio);
  if (!echoed && !radio) FUZZ_CHECK(read == answer.substr(0, 255));
  return 0;
}
