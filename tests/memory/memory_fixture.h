// A panel with the start-up band table and empty channels, over in-memory files by default.
#pragma once
#include <string>
#include <vector>

#include "fake_panel.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_serial.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_window.h"
#include "speech/word_player.h"

namespace veltra {

// The file "savmem.dat" the start-up defaults give.
inline std::string default_memory_file() {
  std::string content = "VELTRA v3.2b   3.5a 4\r\n";
  for (int row = 1; row <= 14; ++row) content += std::string(kTestRows[row]) + "\r\n";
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
    for (int row = 1; row <= 14; ++row) s.band_rows[row] = kTestRows[row];
    for (auto& channel : s.channels) channel = "9";
  }
  bool tables_are_defaults() const {
    for (int row = 1; row <= 14; ++row)
      if (!(s.band_rows[row] == kTestRows[row])) return false;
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
