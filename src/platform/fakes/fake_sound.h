// Records every recording played instead of making a sound.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/sound_device.h"

namespace veltra {

class FakeSound : public SoundDevice {
 public:
  struct Play {
    std::string path;
    bool wait;
    bool cut = false;  // played with play_file_until, and stopped there before its end
  };
  std::vector<Play> played;
  std::set<std::string> unplayable;     // paths that fail to play
  std::function<void()> while_playing;  // runs inside every play, as the time it takes would

  bool play_file(const std::string& path, bool wait) override {
    if (unplayable.count(path)) return false;
    played.push_back({path, wait});
    if (while_playing) while_playing();
    return true;
  }
  bool play_file_until(const std::string& path, const std::function<bool()>& cut) override {
    if (!play_file(path, true)) return false;
    played.back().cut = cut();
    return true;
  }
};

}  // namespace veltra
