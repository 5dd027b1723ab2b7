// The panel over in-memory platform parts, without a radio: the fakes, a word player whose
// speech log is the fake file "speech.log", and the start-up band rows; the base of every panel
// fixture.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_serial.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_window.h"
#include "speech/panel_speech.h"

namespace veltra {

// Failure messages show the number a mode, an entry state, a split, a channel mode, a level
// target or a tuner option holds.
inline std::ostream& operator<<(std::ostream& out, Mode mode) {
  return out << number_of(mode);
}
inline std::ostream& operator<<(std::ostream& out, EntryState state) {
  return out << static_cast<int>(state);
}
inline std::ostream& operator<<(std::ostream& out, Split split) {
  return out << number_of(split);
}
inline std::ostream& operator<<(std::ostream& out, ChannelMode mode) {
  return out << static_cast<int>(mode);
}
inline std::ostream& operator<<(std::ostream& out, LevelTarget target) {
  return out << static_cast<int>(target);
}
inline std::ostream& operator<<(std::ostream& out, TunerOption option) {
  return out << number_of(option);
}

// The default band table, row 0 unused.
inline const char* const kTestRows[15] = {"",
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
                                          "04A00009600000B000096000009990"};

struct FakePanel {
  FakeSerial serial;
  FakeSound sound;
  FakeWindow window;
  FakeFiles files;
  FakeClock clock;
  FakeRandom random;
  Platform os{serial, sound, window, files, clock, random};
  WordPlayer words{sound, files, "wave/", "speech.log"};
  Panel p{RadioState{}, os, words, WindowEvent{}};
  RadioState& s = p.state;

  FakePanel() { words.keep_pauses_on(clock); }

  // Every word spoken so far, in order.
  std::vector<std::string> spoken() { return split_lines(files.files["speech.log"]); }
  // The words spoken since the last call, separated by blanks.
  std::string said() {
    std::string out;
    for (const std::string& w : spoken()) out += (out.empty() ? "" : " ") + w;
    files.files["speech.log"] = "";
    return out;
  }
};

}  // namespace veltra
