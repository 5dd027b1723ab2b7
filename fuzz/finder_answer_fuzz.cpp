// The finder's check of what a port answered to the frequency question.
#include <cstdint>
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
  probe_port(f);
  // Found exactly when "FA" stands in the first 255 bytes read.
  FUZZ_CHECK(f.state.search_result == (answer.substr(0, 255).find("FA") != std::string::npos));
  FUZZ_CHECK(f.state.probe_answer.size() <= 255);
  return 0;
}
