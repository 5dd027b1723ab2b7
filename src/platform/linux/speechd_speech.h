// TextSpeech through libspeechd; without it at build time, connect always fails.
#pragma once
#include <memory>
#include <string>

#include "platform/text_speech.h"

namespace veltra {

class SpeechdSpeech : public TextSpeech {
 public:
  SpeechdSpeech();
  ~SpeechdSpeech() override;
  SpeechdSpeech(const SpeechdSpeech&) = delete;
  SpeechdSpeech& operator=(const SpeechdSpeech&) = delete;
  bool connect(std::string& why) override;
  void set_language(const std::string& code) override;
  void say(const std::string& text) override;
  void cancel() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace veltra
