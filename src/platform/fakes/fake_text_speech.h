// Keeps what would be said, each cancel as the line "(cancel)" and the language last set.
#pragma once
#include <string>
#include <vector>

#include "platform/text_speech.h"

namespace veltra {

class FakeTextSpeech : public TextSpeech {
 public:
  bool reachable = true;
  std::vector<std::string> said;
  std::string language;

  bool connect(std::string& why) override {
    if (!reachable) why = "no service";
    return reachable;
  }
  void set_language(const std::string& code) override { language = code; }
  void say(const std::string& text) override { said.push_back(text); }
  void cancel() override { said.push_back("(cancel)"); }
};

}  // namespace veltra
