// The desktop's speech service (speech-dispatcher, as screen readers use it): text spoken in
// the voice, rate and volume the user set there.
#pragma once
#include <string>

namespace veltra {

class TextSpeech {
 public:
  virtual ~TextSpeech() = default;
  // False, with the reason in why, when the service cannot be reached.
  virtual bool connect(std::string& why) = 0;
  // Queues the text to be spoken and returns at once.
  virtual void say(const std::string& text) = 0;
  // Stops what is spoken and drops what is queued.
  virtual void cancel() = 0;
};

}  // namespace veltra
