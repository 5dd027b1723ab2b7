// The word player's operations on the panel context, so that a procedure speaks with nothing
// but the panel it was given.
#pragma once
#include "core/panel.h"
#include "speech/word_player.h"

namespace veltra {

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
