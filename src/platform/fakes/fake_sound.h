// Records every recording played instead of making a sound.
#pragma once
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
  };
  std::vector<Play> played;
  std::set<std::string> unplayable;  // paths that fail to play

  bool play_file(const std::string& path, bool wait) override {
    if (unplayable.count(path)) return false;
    played.push_back({path, wait});
    return true;
  }
};

}  // namespace veltra
