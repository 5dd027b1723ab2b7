#include "speech/word_player.h"

#include <cctype>
#include <utility>

namespace veltra {

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "on.wav" has an extension of its own; "on", "." and "delay." do not.
bool has_extension(const std::string& word) {
  const auto dot = word.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < word.size();
}

}  // namespace

WordPlayer::WordPlayer(SoundDevice& sound, FileSystem& files, std::string folder,
                       std::string speech_log)
    : WordPlayer(sound, files, std::vector<std::string>{std::move(folder)}, std::move(speech_log)) {
}

WordPlayer::WordPlayer(SoundDevice& sound, FileSystem& files, std::vector<std::string> folders,
                       std::string speech_log)
    : sound_(sound), files_(files), folders_(std::move(folders)) {
  if (folders_.empty()) folders_.push_back("wave/");
  if (!speech_log.empty()) log_ = files_.open_log(speech_log, false);
}

WordPlayer::~WordPlayer() {
  if (log_) files_.close_log(log_);
}

void WordPlayer::speak_word(const std::string& word) {
  play(word, true);
}
void WordPlayer::start_word(const std::string& word) {
  play(word, false);
}
void WordPlayer::speak_pause() {
  speak_word("delay");
}

void WordPlayer::speak_characters(const std::string& text) {
  for (char c : text) speak_word(std::string(1, c));
}

void WordPlayer::speak_number(int n) {
  // Spoken numbers are never negative; should one be, its digits are said without a sign.
  const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
  speak_characters(std::to_string(magnitude));
}

void WordPlayer::play(const std::string& word, bool wait) {
  const std::string path = file_for(word);
  if (log_) files_.append_log(log_, word + (log_paths_ && !path.empty() ? "\t" + path : "") + "\n");
  if (!path.empty()) sound_.play_file(path, wait);  // a failure is skipped like a missing file
}

std::string WordPlayer::file_for(const std::string& word) {
  if (!scanned_) {
    scanned_ = true;
    for (const std::string& folder : folders_) {
      std::map<std::string, std::string> here;
      for (const std::string& name : files_.list_folder(folder)) {
        // Two names that differ only in case: the lower-case one, as the voice is made, wins.
        auto [it, added] = here.emplace(lower(name), name);
        if (!added && name == it->first) it->second = name;
      }
      // An earlier folder keeps its words.
      for (const auto& [key, name] : here) path_by_lower_name_.emplace(key, folder + name);
    }
  }
  const auto it = path_by_lower_name_.find(lower(has_extension(word) ? word : word + ".wav"));
  return it == path_by_lower_name_.end() ? "" : it->second;
}

std::vector<std::string> find_word_folders(FileSystem& files, const std::string& program_folder) {
  // The installed voice lies beside the program's bin folder: <prefix>/share/veltra/wave.
  const auto slash = program_folder.rfind('/');
  const std::string prefix =
      slash == std::string::npos ? program_folder + "/.." : program_folder.substr(0, slash);
  std::vector<std::string> folders{"wave/"};
  for (const std::string& folder : {program_folder + "/wave", prefix + "/share/veltra/wave"})
    if (files.folder_exists(folder)) folders.push_back(folder + "/");
  return folders;
}

}  // namespace veltra
