/*
 * Turns words into sound in one of two ways: by playing recordings found in the word folders or,
 * once speak_through has succeeded, by gathering phrases and handing them to a speech service as
 * one text. Both speak_word and start_word end in play, which chooses the way, and first note the
 * word in said_, from which an announcement can be repeated. A pause hands over the gathered text
 * before it waits, and takes its length from delay.wav. The functions after the class find the
 * folders and read the vocabulary table and WAV headers.
 */
#include "speech/word_player.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "core/text.h"

namespace veltra {

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "on.wav" has an extension of its own; "on", "." and "delay." do not.
bool has_extension(const std::string& word) {
  // A dot counts only with a character on both sides, so the spoken character "." is looked up as
  // "..wav".
  const auto dot = word.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < word.size();
}

bool is_pause(const std::string& word) {
  const std::string name = lower(word);
  return name == "delay" || name == "delay.wav";
}

}  // namespace

WordPlayer::WordPlayer(SoundDevice& sound, FileSystem& files, std::string folder,
                       std::string speech_log)
    : WordPlayer(sound, files, std::vector<std::string>{std::move(folder)}, std::move(speech_log)) {
}

WordPlayer::WordPlayer(SoundDevice& sound, FileSystem& files, std::vector<std::string> folders,
                       std::string speech_log)
    : sound_(sound), files_(files), folders_(std::move(folders)) {
  // folder() returns the front of this list, so the list must not stay empty.
  if (folders_.empty()) folders_.push_back("wave/");
  if (!speech_log.empty()) log_ = files_.open_log(speech_log, false);
}

WordPlayer::~WordPlayer() {
  if (log_) files_.close_log(log_);
}

void WordPlayer::speak_word(const std::string& word) {
  if (!is_pause(word)) said_.push_back({word, true});
  play(word, true);
}
void WordPlayer::start_word(const std::string& word) {
  said_.push_back({word, false});
  play(word, false);
}

// Two calls in a row keep the earlier announcement, because an empty said_ never replaces it.
void WordPlayer::start_new_announcement() {
  if (!said_.empty()) last_announcement_ = std::move(said_);
  said_.clear();
}

bool WordPlayer::repeat_last_announcement() {
  if (last_announcement_.empty()) return false;
  // The loop runs over a copy. The words it says go into said_ again, so the repeat itself becomes
  // the last announcement at the next start_new_announcement.
  const std::vector<SaidWord> again = last_announcement_;
  for (const SaidWord& w : again) {
    if (w.waited)
      speak_word(w.word);
    else
      start_word(w.word);
  }
  return true;
}
void WordPlayer::speak_pause() {
  // The start is taken before anything is said or played, so that time counts towards the pause:
  // of 150 ms with 100 already spent, only 50 are slept.
  const int64_t start = clock_ ? clock_->monotonic_ms() : 0;
  finish_announcement();
  if (text_) {
    // No recording is played while speech is text, so the log line that speak_word would cause is
    // written here.
    if (log_) files_.append_log(log_, "delay\n");
  } else {
    speak_word("delay");
  }
  if (!clock_) return;
  const int64_t left = start + pause_ms() - clock_->monotonic_ms();
  if (left > 0) clock_->sleep_ms(static_cast<int>(left));
}

int WordPlayer::pause_ms() {
  if (pause_ms_ < 0) {
    std::string content;
    const std::string path = file_for("delay");
    // file_for may rescan and reset pause_ms_ to -1, so the result is stored only after it
    // returns. A length of 0 is kept; only -1 gives the default.
    const int length =
        !path.empty() && files_.read_file(path, content) ? wav_duration_ms(content) : -1;
    pause_ms_ = length >= 0 ? length : kDefaultPauseMs;
  }
  return pause_ms_;
}

void WordPlayer::speak_characters(const std::string& text) {
  for (char c : text) speak_word(std::string(1, c));
}

// The number is widened before it is negated, since the smallest int has no positive int
// counterpart.
void WordPlayer::speak_number(int n) {
  // Spoken numbers are never negative; should one be, its digits are said without a sign.
  const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
  speak_characters(std::to_string(magnitude));
}

// The first readable table decides: if it lacks the language the search ends there. Only a pointer
// to speech is kept, so it must outlive its use here.
bool WordPlayer::speak_through(TextSpeech& speech, const std::string& language, std::string& why) {
  for (const std::string& folder : folders_) {
    // Beside the word folder: "wave/" -> "vocabulary.tsv", ".../share/veltra/wave/" -> its parent.
    const std::string trimmed = folder.substr(0, folder.size() - 1);
    // With the closing "/" dropped, the last slash left is the parent's: "voice/wave/" gives
    // "voice/vocabulary.tsv".
    const auto slash = trimmed.rfind('/');
    const std::string table =
        (slash == std::string::npos ? "" : trimmed.substr(0, slash + 1)) + "vocabulary.tsv";
    std::string content;
    if (!files_.read_file(table, content)) continue;
    phrase_by_name_ = vocabulary_phrases(content, language);
    if (phrase_by_name_.empty()) {
      why = table + " has no column for language \"" + language + "\"";
      return false;
    }
    speech.set_language(language);
    text_ = &speech;
    return true;
  }
  why = "no vocabulary.tsv beside the word folders";
  return false;
}

void WordPlayer::finish_announcement() {
  if (!text_ || collected_.empty()) return;
  text_->say(collected_);
  collected_.clear();
}

// The service is told to stop even when nothing is collected, because text handed over earlier may
// still be sounding.
void WordPlayer::cancel_announcement() {
  if (!text_) return;
  collected_.clear();
  text_->cancel();
}

void WordPlayer::play(const std::string& word, bool wait) {
  if (text_) {
    const auto it = phrase_by_name_.find(lower(has_extension(word) ? word : word + ".wav"));
    // Logged before the lookup is judged, so a word without a phrase still shows in the log.
    if (log_) files_.append_log(log_, word + "\n");
    if (it == phrase_by_name_.end()) return;
    collected_ += (collected_.empty() ? "" : " ") + it->second;
    if (!wait) finish_announcement();  // the help: said at once, the next key stops it
    return;
  }
  // Only waited words are cut; a started word returns at once and a pause must keep its length.
  const bool cuttable = wait && cut_ && !is_pause(word);
  if (cuttable && cut_()) return;
  const std::string path = file_for(word);
  if (log_) files_.append_log(log_, word + (log_paths_ && !path.empty() ? "\t" + path : "") + "\n");
  if (path.empty()) return;
  // A failure is skipped like a missing file.
  if (cuttable)
    sound_.play_file_until(path, cut_);
  else
    sound_.play_file(path, wait);
}

std::string WordPlayer::file_for(const std::string& word) {
  const int64_t now = clock_ ? clock_->monotonic_ms() : 0;
  // Without a clock the folders are scanned once and that result stays for good.
  if (!scanned_ || (clock_ && now - scanned_at_ms_ >= kRescanMs)) {
    scanned_ = true;
    scanned_at_ms_ = now;
    path_by_lower_name_.clear();
    pause_ms_ = -1;  // a new delay.wav is measured again
    for (const std::string& folder : folders_) {
      // Each folder gets its own map, so the preference for lower-case names works within a folder
      // and never overrides an earlier folder.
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
  // "wave/" is listed without a check, so recordings put there later are found by a rescan; the
  // other two must exist now.
  std::vector<std::string> folders{"wave/"};
  for (const std::string& folder : {program_folder + "/wave", prefix + "/share/veltra/wave"})
    if (files.folder_exists(folder)) folders.push_back(folder + "/");
  return folders;
}

std::map<std::string, std::string> vocabulary_phrases(const std::string& table,
                                                      const std::string& language) {
  std::map<std::string, std::string> phrases;
  std::size_t column = 0;  // of the language, counted after the name; 0 until the name row
  for (std::string line : split_lines(table)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    // Empty cells are kept, so that a cell's index stays its column: "a", tab, tab, "b" gives
    // three cells.
    for (std::size_t at = 0;;) {
      const auto tab = line.find('\t', at);
      cells.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (cells[0] == "name") {
      for (std::size_t i = 1; i < cells.size(); ++i)
        if (cells[i] == language) column = i;
      // The search starts at 1, so 0 still means that no column carries the language.
      if (column == 0) return {};
      continue;
    }
    if (column == 0 || cells.size() < 2) continue;
    const std::string& phrase =
        column < cells.size() && !cells[column].empty() ? cells[column] : cells[1];
    // Without a phrase, a silence row adds nothing to the collected text.
    if (phrase.rfind("(silence ", 0) == 0) continue;
    phrases[lower(cells[0])] = phrase;
  }
  return phrases;
}

int wav_duration_ms(const std::string& content) {
  // Reads a little-endian number from its last byte down: 80 3E 00 00 gives 0x3E80, or 16000.
  auto number = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(content[at + i]);
    return v;
  };
  if (content.size() < 12 || content.compare(0, 4, "RIFF") != 0 ||
      content.compare(8, 4, "WAVE") != 0)
    return -1;
  std::uint32_t byte_rate = 0;
  for (std::size_t at = 12; at + 8 <= content.size();) {
    const std::string id = content.substr(at, 4);
    const std::uint32_t size = number(at + 4, 4);
    // The byte rate lies 8 bytes into the chunk's data, so 16 from its header. A data chunk met
    // before it gives -1.
    if (id == "fmt " && size >= 16 && at + 24 <= content.size()) byte_rate = number(at + 16, 4);
    if (id == "data") {
      if (byte_rate == 0) return -1;
      // A data chunk cut short by the file's end counts as far as it goes.
      const std::uint64_t there = std::min<std::uint64_t>(size, content.size() - at - 8);
      // 4800 bytes at 32000 bytes a second give 150 ms.
      return static_cast<int>(there * 1000 / byte_rate);
    }
    // The sum is made in 64 bits, so a huge size cannot wrap round and send the loop backwards.
    at += 8 + std::uint64_t{size} + (size & 1);  // chunks are padded to an even length
  }
  return -1;
}

}  // namespace veltra
