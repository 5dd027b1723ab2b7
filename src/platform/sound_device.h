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
  // Called between events: lets the audio device go when nothing has played for a while, so an
  // idle program has no audio thread waking it. The next play takes it again.
  virtual void release_if_idle() {}
};

}  // namespace veltra
