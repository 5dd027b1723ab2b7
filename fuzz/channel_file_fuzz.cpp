// The channel file "savmem.dat" as found in the folder: whatever it holds, only well-formed
// records are loaded, a file not used whole is kept aside byte for byte, a save then loads
// back the same tables, and the start-up sends the radio nothing malformed.
#include <cstdint>
#include <string>

#include "app/set_up_radio.h"
#include "fuzz_check.h"
#include "memory/channel_record.h"
#include "memory/memory_file.h"
#include "memory/memory_fixture.h"

using namespace veltra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  MemoryFixture<> f;
  f.files.files["savmem.dat"] = content;
  load_memory_file(f.p);

  for (int row = 1; row <= 14; ++row) FUZZ_CHECK(is_band_row(f.s.band_rows[row]));
  for (const auto& channel : f.s.channels) FUZZ_CHECK(is_channel(channel));
  FUZZ_CHECK(f.s.band >= 0 && f.s.band <= 14);
  FUZZ_CHECK(f.s.memory_file_kept == 0);
  if (f.files.files.count("savmem.dat.bad")) FUZZ_CHECK(f.files.files["savmem.dat.bad"] == content);

  // Round trip: the file a save writes loads back into the same tables, without complaint.
  save_memory_file(f.p);
  MemoryFixture<> next;
  next.files.files["savmem.dat"] = f.files.files["savmem.dat"];
  load_memory_file(next.p);
  FUZZ_CHECK(next.files.reports.empty());
  FUZZ_CHECK(next.s.band_rows == f.s.band_rows);
  FUZZ_CHECK(next.s.channels == f.s.channels);
  FUZZ_CHECK(next.files.files["savmem.dat"] == f.files.files["savmem.dat"]);

  // The start-up over the same file.
  MemoryFixture<> start;
  start.files.files["savmem.dat"] = content;
  start.serial.present = {3};
  start.s.com_port = 3;
  start.s.baud_rate = 9600;
  set_up_radio(start.p);
  FUZZ_CHECK(is_well_formed_traffic(start.serial.written(3)));
  return 0;
}
