// Keeps what would be said, and each cancel as the line "(cancel)".
#pragma once
#include <string>
#include <vector>

#include "platform/text_speech.h"

namespace veltra {

class FakeTextSpeech : public TextSpeech {
 public:
  bool reachable = true;
  std::vector<std::string> said;

  bool connect(std::string& why) override {
    if (!reachable) why = "no service";
    return reachable;
  }
  void say(const std::string& text) override { said.push_back(text); }
  void cancel() override { said.push_back("(cancel)"); }
};

}  // namespace veltra
