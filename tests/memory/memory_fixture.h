// A panel with the start-up band table and empty channels, over in-memory files by default.
#pragma once
#include <string>
#include <vector>

#include "app/panel.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_serial.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_window.h"

namespace veltra {

inline const std::vector<std::string>& default_rows() {
  static const std::vector<std::string> rows = {
      "",
      "01A00001900000B000019000009990",
      "01A00003600000B000036000009990",
      "02A00005400000B000054000009990",
      "01A00007100000B000071000009990",
      "03A00010100000B000101000009990",
      "02A00014200000B000142000009991",
      "02A00018100000B000181000009991",
      "02A00021200000B000212000009991",
      "02A00024890000B000248900009991",
      "02A00028500000B000285000009991",
      "02A00050150000B000501500009991",
      "05A00145000000B001450000009990",
      "05A00432000000B004320000009990",
      "04A00009600000B000096000009990",
  };
  return rows;
}

// The file "savmem.dat" the start-up defaults give.
inline std::string default_memory_file() {
  std::string content = "VELTRA v3.2b   3.5a 4\r\n";
  for (int row = 1; row <= 14; ++row) content += default_rows()[row] + "\r\n";
  for (int n = 0; n < 100; ++n) content += "9\r\n";
  return content;
}

// The panel over a given file system, with the start-up tables.
struct MemoryPanel {
  FakeSerial serial;
  FakeSound sound;
  FakeWindow window;
  FakeClock clock;
  FakeRandom random;
  Platform os;
  WordPlayer words;
  Panel p;
  RadioState& s;

  explicit MemoryPanel(FileSystem& files)
      : os{serial, sound, window, files, clock, random},
        words(sound, files, "wave/"),
        p{RadioState{}, os, words, WindowEvent{}},
        s(p.state) {
    s.version_text = "3.5a";
    s.band = 4;
    for (int row = 1; row <= 14; ++row) s.band_rows[row] = default_rows()[row];
    for (auto& channel : s.channels) channel = "9";
  }
  bool tables_are_defaults() const {
    for (int row = 1; row <= 14; ++row)
      if (!(s.band_rows[row] == default_rows()[row])) return false;
    for (const auto& channel : s.channels)
      if (!(channel == "9")) return false;
    return true;
  }
};

template <class Files>
struct FilesHolder {
  Files files;
};

template <class Files = FakeFiles>
struct MemoryFixture : FilesHolder<Files>, MemoryPanel {
  MemoryFixture() : MemoryPanel(this->files) {}
  using FilesHolder<Files>::files;
};

}  // namespace veltra
