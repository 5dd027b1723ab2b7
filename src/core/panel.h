// The panel context every procedure takes: the state record, the platform, the word player,
// and the window event being handled.
#pragma once
#include "core/radio_state.h"
#include "platform/platform.h"
#include "speech/word_player.h"

namespace veltra {

struct Panel {
  RadioState state;
  Platform& os;
  WordPlayer& words;
  WindowEvent event;
};

inline void speak_word(Panel& p, const std::string& word) {
  p.words.speak_word(word);
}
inline void start_word(Panel& p, const std::string& word) {
  p.words.start_word(word);
}
inline void speak_pause(Panel& p) {
  p.words.speak_pause();
}
inline void speak_characters(Panel& p, const std::string& text) {
  p.words.speak_characters(text);
}
inline void speak_number(Panel& p, int n) {
  p.words.speak_number(n);
}

}  // namespace veltra
