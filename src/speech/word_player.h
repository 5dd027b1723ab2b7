// Speaks words by playing their recordings from the word folders; shared by veltra and sondrik.
// Names match files without regard to case; every word played can be logged for tests.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/sound_device.h"
#include "platform/text_speech.h"

namespace veltra {

class WordPlayer {
 public:
  // folder ends with "/". speech_log: a file every word is appended to as one line ("" = none).
  WordPlayer(SoundDevice& sound, FileSystem& files, std::string folder,
             std::string speech_log = "");
  // Word folders in order, each ending with "/": a word's recording comes from the first folder
  // that holds one, so a folder of a few own recordings leaves every other word to the next.
  WordPlayer(SoundDevice& sound, FileSystem& files, std::vector<std::string> folders,
             std::string speech_log = "");
  ~WordPlayer();
  WordPlayer(const WordPlayer&) = delete;
  WordPlayer& operator=(const WordPlayer&) = delete;

  // Plays the word to its end; a missing or unplayable recording is skipped in silence. Once
  // cut_words_when is given, a word is not played while cut() is true and stops when it turns
  // true: a new key cuts the rest of an announcement off.
  void speak_word(const std::string& word);
  // Starts the word and returns; the next word cuts it off.
  void start_word(const std::string& word);
  // The pause word "delay". With a clock it lasts its full length even when nothing can be
  // played (no sound device, no delay.wav): the radio's time to answer does not shrink.
  void speak_pause();
  // The clock pauses are timed by. With it the word folders are looked at again every
  // kRescanMs while words are spoken, so a voice made while the program runs is heard.
  static constexpr int kRescanMs = 2000;
  void keep_pauses_on(Clock& clock) { clock_ = &clock; }
  // What cuts words off (a key press waiting); pauses are never cut, they are the radio's time
  // to answer. A word dropped is not logged: it was not heard.
  void cut_words_when(std::function<bool()> cut) { cut_ = std::move(cut); }
  // How long a pause lasts: the length of delay.wav, or kDefaultPauseMs without a readable one.
  int pause_ms();
  static constexpr int kDefaultPauseMs = 150;
  // Each character as a word.
  void speak_characters(const std::string& text);
  // Decimal digits of n (n >= 0), one word each.
  void speak_number(int n);
  // From now on words are said as text through the speech service instead of played: each
  // word's phrase in the language's column of vocabulary.tsv (found beside a word folder, the
  // panel folder's own first), an announcement's words as one text. Pauses stay timed waits.
  // False, with the reason in why, when no table has the language.
  bool speak_through(TextSpeech& speech, const std::string& language, std::string& why);
  // Says the words collected since the last pause: the announcement is complete.
  void finish_announcement();
  // Stops what the speech service says and drops what is collected: a new key came.
  void cancel_announcement();
  // The words said from here on are a new announcement; those said since the last call, if
  // any, become the last announcement.
  void start_new_announcement();
  // The words said since start_new_announcement are not kept for repeating.
  void leave_out_of_repeat() { said_.clear(); }
  // Says the last announcement again, word for word without its pauses; false when there is
  // none yet.
  bool repeat_last_announcement();
  // The first word folder.
  const std::string& folder() const { return folders_.front(); }
  // From now on each line of the speech log also names the file played, after a tab.
  void log_recording_paths() { log_paths_ = true; }

 private:
  struct SaidWord {
    std::string word;
    bool waited;  // played to its end, not only started
  };
  void play(const std::string& word, bool wait);
  // Path of the word's recording, or "" when the folder holds none.
  std::string file_for(const std::string& word);

  SoundDevice& sound_;
  FileSystem& files_;
  std::vector<std::string> folders_;
  Clock* clock_ = nullptr;
  std::function<bool()> cut_;
  TextSpeech* text_ = nullptr;
  std::map<std::string, std::string> phrase_by_name_;  // "mhz.wav" -> "megahertz"
  std::string collected_;                              // phrases not yet said
  std::vector<SaidWord> said_;                         // of the announcement going on
  std::vector<SaidWord> last_announcement_;
  int pause_ms_ = -1;  // -1 until measured
  int log_ = 0;
  bool log_paths_ = false;
  bool scanned_ = false;
  int64_t scanned_at_ms_ = 0;
  std::map<std::string, std::string> path_by_lower_name_;
};

// The word folders in the order they are searched: "wave/" below the working folder (the
// user's own recordings win, word by word), then the voice built beside the program and the one
// installed with it, where they exist. program_folder is the folder of the program's file.
std::vector<std::string> find_word_folders(FileSystem& files, const std::string& program_folder);

// The phrases of one language column of a vocabulary table (name <TAB> en <TAB> de ...; the
// "name" row names the columns), by file name; rows without that column use the English one,
// pauses ("(silence N ms)") have none. Empty when the table has no such column.
std::map<std::string, std::string> vocabulary_phrases(const std::string& table,
                                                      const std::string& language);

// Playing time of a WAV file's samples in milliseconds, -1 when the content is no PCM WAV.
int wav_duration_ms(const std::string& content);

}  // namespace veltra
