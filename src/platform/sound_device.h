// Plays WAV recordings, one at a time.
#pragma once
#include <functional>
#include <string>

namespace veltra {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Plays the file. wait: returns once it has been heard up to its last device buffer, which
  // is still playing then, so that the next file follows its last sample without a gap;
  // otherwise returns at once, and the next file cuts this one off. False when the file cannot
  // be read or decoded.
  virtual bool play_file(const std::string& path, bool wait) = 0;
  // Plays the file and waits as play_file does, but asks cut() every few milliseconds while it
  // waits: once that is true, what is still queued is dropped (the recording stops with the
  // device's current buffer) and the call returns. Without its own, the wait is never cut.
  virtual bool play_file_until(const std::string& path, const std::function<bool()>& cut) {
    (void)cut;
    return play_file(path, true);
  }
  // Called between events: lets the audio device go when nothing has played for a while, so an
  // idle program has no audio thread waking it. The next play takes it again.
  virtual void release_if_idle() {}
};

}  // namespace veltra
