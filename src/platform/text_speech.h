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
  // The language of the texts to come (an ISO 639-1 code such as "de"), so that the service
  // reads them in a voice of that language.
  virtual void set_language(const std::string& code) = 0;
  // Queues the text to be spoken and returns at once.
  virtual void say(const std::string& text) = 0;
  // Stops what is spoken and drops what is queued.
  virtual void cancel() = 0;
};

}  // namespace veltra
