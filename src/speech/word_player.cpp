#include "speech/word_player.h"

namespace veltra {

WordPlayer::WordPlayer(SoundDevice& sound, FileSystem& files, std::string folder,
                       std::string speech_log)
    : sound_(sound), files_(files), folder_(std::move(folder)) {
  if (!speech_log.empty()) log_ = files_.open_log(speech_log, false);
}

WordPlayer::~WordPlayer() {
  if (log_) files_.close_log(log_);
}

void WordPlayer::speak_word(const std::string& word) { play(word, true); }
void WordPlayer::start_word(const std::string& word) { play(word, false); }
void WordPlayer::speak_pause() { speak_word("delay"); }
void WordPlayer::speak_characters(const std::string& text) {
  for (char c : text) speak_word(std::string(1, c));
}
void WordPlayer::speak_number(int n) { speak_characters(std::to_string(n < 0 ? -n : n)); }

void WordPlayer::play(const std::string& word, bool wait) {
  if (log_) files_.append_log(log_, word + "\n");
  sound_.play_file(file_for(word), wait);
}

std::string WordPlayer::file_for(const std::string& word) {
  return folder_ + word + (word.find('.') == std::string::npos ? ".wav" : "");
}

std::string find_word_folder(FileSystem& files, const std::string& program_folder) {
  if (files.folder_exists("wave")) return "wave/";
  if (files.folder_exists(program_folder + "/wave")) return program_folder + "/wave/";
  return "wave/";
}

}  // namespace veltra
