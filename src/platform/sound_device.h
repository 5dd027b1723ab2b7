// Plays WAV recordings, one at a time.
#pragma once
#include <string>

namespace veltra {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Cuts off whatever is playing and plays the file. wait: return only once it has been
  // heard; otherwise return at once. False when the file cannot be read or decoded.
  virtual bool play_file(const std::string& path, bool wait) = 0;
};

}  // namespace veltra
