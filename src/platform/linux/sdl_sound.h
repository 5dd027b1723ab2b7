// WAV playback through SDL2 audio; decoded recordings are cached by path.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/sound_device.h"

namespace veltra {

class SdlSound : public SoundDevice {
 public:
  // retry_ms: after the device failed to open, how long until it is tried again.
  explicit SdlSound(int retry_ms = 5000);
  ~SdlSound() override;
  bool play_file(const std::string& path, bool wait) override;
  bool play_file_until(const std::string& path, const std::function<bool()>& cut) override;
  void release_if_idle() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace veltra
