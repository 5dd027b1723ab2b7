/*
 * Exercises WordPlayer against fake sound, file, clock and text speech devices. A typical test
 * puts names into the fake file map, calls the player and then compares two records: the list of
 * plays, which shows what was heard, and the speech log, which shows what was asked for. A word
 * that has no recording appears in the log alone, so the two lists together tell a missing
 * recording from a word that was skipped. The vocabulary tests instead read the real table, the
 * built test voice and the program sources, through paths defined by the build. The last tests
 * move the fake clock to check pause lengths and the rescan of the folders.
 */
#include "speech/word_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_text_speech.h"

namespace veltra {
namespace {

using ::testing::IsSupersetOf;

// The fakes are declared before the player because members are destroyed in reverse order, so they
// outlive the player that was built on them.
struct PlayerFixture {
  FakeSound sound;
  FakeFiles files;
  PlayerFixture(std::initializer_list<const char*> recordings) {
    // The name is what counts here. "RIFF" alone has no data chunk to measure, so a delay.wav made
    // this way leaves the pause at kDefaultPauseMs.
    for (const char* name : recordings) files.files[std::string("wave/") + name] = "RIFF";
  }
  // Built at the first call, so a test can still add files or an earlier log before the
  // constructor runs. Later calls return the same player with its clock and key check still set.
  WordPlayer& player() {
    if (!words) words = std::make_unique<WordPlayer>(sound, files, "wave/", "speech.log");
    return *words;
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& play : sound.played) out.push_back(play.path);
    return out;
  }
  // Indexing the map makes an empty entry when nothing was logged. That is harmless here, but it
  // adds a file, which matters to a test that counts the files.
  std::vector<std::string> logged() { return split_lines(files.files["speech.log"]); }

 private:
  std::unique_ptr<WordPlayer> words;
};

TEST(WordPlayer, FindsTheRecordingWhateverTheCaseAndExtension) {
  struct Case {
    const char* word;
    const char* path;
  };
  const Case cases[] = {
      {"on", "wave/on.wav"},         {"on.wav", "wave/on.wav"},     {"SWR", "wave/swr.wav"},
      {"swr", "wave/swr.wav"},       {"Power", "wave/power.wav"},   {"EF", "wave/ef.wav"},
      {"help.wav", "wave/help.wav"}, {"metres", "wave/Metres.WAV"}, {"7", "wave/7.wav"},
      {"5db", "wave/5db.wav"},
  };
  // The bare "on" is a decoy: a file without an extension must not be taken for the word, so "on"
  // still has to give wave/on.wav. Metres.WAV checks that the path keeps the spelling of the file,
  // not of the word.
  PlayerFixture f{"on.wav",     "swr.wav", "power.wav", "ef.wav", "help.wav",
                  "Metres.WAV", "7.wav",   "5db.wav",   "on"};
  for (const auto& c : cases) {
    // One player serves all the cases, so the list is emptied to make entry 0 belong to the
    // current word.
    f.sound.played.clear();
    f.player().speak_word(c.word);
    // This must stop the test rather than just report, since the next lines index entry 0.
    ASSERT_EQ(f.sound.played.size(), 1u) << c.word;
    EXPECT_EQ(f.sound.played[0].path, c.path) << c.word;
    EXPECT_TRUE(f.sound.played[0].wait) << c.word;
  }
}

TEST(WordPlayer, OfTwoNamesDifferingInCaseTheLowerCaseOneWins) {
  // The word is asked for as "OK", which matches OK.wav letter for letter, so the result shows
  // that the lower-case file name decides and not the spelling of the request.
  PlayerFixture f{"OK.wav", "ok.wav", "Ok.wav"};
  f.player().speak_word("OK");
  EXPECT_EQ(f.paths(), std::vector<std::string>{"wave/ok.wav"});
}

TEST(WordPlayer, SkipsAMissingOrUnplayableWordAndGoesOn) {
  PlayerFixture f{"ok.wav", "broken.wav", "mhz.wav"};
  // The file exists but the device refuses it, which is a different failure from "nosuch", where
  // no file is found. The following "mhz" proves that the player went on.
  f.sound.unplayable.insert("wave/broken.wav");
  // At most one ".wav" is taken off a word: "ok.wav.wav" does not reach ok.wav, and neither does
  // "ok." with its dot. Of the eight words only "ok" and "mhz" are heard.
  for (const char* w : {"nosuch", "ok", "broken", "mhz", "", ".", "ok.", "ok.wav.wav"})
    f.player().speak_word(w);
  EXPECT_EQ(f.paths(), (std::vector<std::string>{"wave/ok.wav", "wave/mhz.wav"}));
}

TEST(WordPlayer, WithoutAWordFolderEverythingIsSilent) {
  // Empty braces reach the list constructor with no names, because the fixture has no default
  // constructor.
  PlayerFixture f{};
  f.player().speak_word("on");
  f.player().speak_pause();
  EXPECT_TRUE(f.sound.played.empty());
  // Words are logged even when nothing can be played, and a pause is logged under the name
  // "delay".
  EXPECT_EQ(f.logged(), (std::vector<std::string>{"on", "delay"}));
}

TEST(WordPlayer, SpeaksNumbersDigitByDigit) {
  struct Case {
    int n;
    std::vector<std::string> words;
  };
  // The two extremes differ only in their last digit, 7 against 8. Negating INT_MIN as an int
  // would overflow, so the final 8 shows that its digits were obtained without doing that.
  const Case cases[] = {
      {0, {"0"}},
      {100, {"1", "0", "0"}},
      {25, {"2", "5"}},
      {INT_MAX, {"2", "1", "4", "7", "4", "8", "3", "6", "4", "7"}},
      {INT_MIN, {"2", "1", "4", "7", "4", "8", "3", "6", "4", "8"}},  // no sign, no overflow
  };
  for (const auto& c : cases) {
    // A new fixture for each number starts with an empty log. Most digits of the extremes have no
    // recording here, which is why the log is compared and not the plays.
    PlayerFixture f{"0.wav", "1.wav", "2.wav", "5.wav"};
    f.player().speak_number(c.n);
    EXPECT_EQ(f.logged(), c.words) << c.n;
  }
  PlayerFixture f{"0.wav", "1.wav"};
  f.player().speak_number(100);
  // The second zero is played again: equal digits in a row are not merged.
  EXPECT_EQ(f.paths(), (std::vector<std::string>{"wave/1.wav", "wave/0.wav", "wave/0.wav"}));
}

TEST(WordPlayer, SpeaksCharactersAndThePause) {
  PlayerFixture f{"0.wav", "8.wav", "delay.wav"};
  // Characters keep a leading zero, which the number 8 passed to speak_number could not carry.
  f.player().speak_characters("08");
  f.player().speak_pause();
  EXPECT_EQ(f.paths(), (std::vector<std::string>{"wave/0.wav", "wave/8.wav", "wave/delay.wav"}));
  EXPECT_TRUE(f.sound.played.back().wait);
}

TEST(WordPlayer, StartWordDoesNotWaitAndTheNextWordFollows) {
  PlayerFixture f{"help.wav", "quit.wav"};
  f.player().start_word("help.wav");
  f.player().speak_word("quit");
  ASSERT_EQ(f.sound.played.size(), 2u);
  // The wait flag handed to the sound device is the difference between start_word and speak_word.
  EXPECT_FALSE(f.sound.played[0].wait);
  EXPECT_EQ(f.sound.played[1].path, "wave/quit.wav");
  EXPECT_TRUE(f.sound.played[1].wait);
}

TEST(WordPlayer, AKeyCutsTheRestOfTheWordsButNoPause) {
  struct Case {
    const char* what;
    int key_at;  // the play during which the key comes (1 the first); 0 waiting before, -1 never
    std::vector<std::string> heard;  // the speech log
    int cut_play;                    // the play stopped at the key (1 the first), 0 none
  };
  // With a key during play 2, "tuner" is cut and "is" and "off" are neither played nor logged,
  // while "delay" between them still is. With a key during play 5 nothing is left to drop, but
  // that play is itself cut.
  const Case cases[] = {
      {"no key", -1, {"options", "tuner", "delay", "is", "off"}, 0},
      {"a key already waiting", 0, {"delay"}, 0},
      {"during the second word", 2, {"options", "tuner", "delay"}, 2},
      {"during the pause", 3, {"options", "tuner", "delay"}, 0},
      {"during the last word", 5, {"options", "tuner", "delay", "is", "off"}, 5},
  };
  for (const Case& c : cases) {
    PlayerFixture f{"options.wav", "tuner.wav", "is.wav", "off.wav", "delay.wav", "on.wav"};
    FakeClock clock;
    bool key = c.key_at == 0;
    // The play in progress is already counted in the list, so a size of 2 means that the second
    // play is running. Once set, the key stays down until the test clears it, as a key nobody has
    // read yet would.
    f.sound.while_playing = [&] { key = key || int(f.sound.played.size()) == c.key_at; };
    f.player().keep_pauses_on(clock);
    f.player().cut_words_when([&] { return key; });
    f.player().speak_word("options");
    f.player().speak_word("tuner");
    f.player().speak_pause();
    f.player().speak_word("is");
    f.player().speak_word("off");
    EXPECT_EQ(f.logged(), c.heard) << c.what;
    // Plays are numbered from 1 in the table and from 0 in the list. A cut_play of 0 therefore
    // matches no play, and each one must have run to its end.
    for (std::size_t i = 0; i < f.sound.played.size(); ++i)
      EXPECT_EQ(f.sound.played[i].cut, int(i) + 1 == c.cut_play) << c.what << " play " << i;
    // The pause keeps its full length however early the key came.
    EXPECT_EQ(clock.ms, WordPlayer::kDefaultPauseMs) << c.what;
    // Once the key has been taken, the next announcement is heard again.
    key = false;
    f.player().speak_word("on");
    EXPECT_EQ(f.logged().back(), "on") << c.what;
  }
}

// One row for each case the reader has to tell apart: a comment, the header that names the
// language columns, a blank line, a row that ends before the German column, and delay.wav, whose
// text describes a silence and must not be spoken.
constexpr const char* kTable =
    "# a comment\n"
    "name\ten\tde\n"
    "\n"
    "7.wav\tseven\tsieben\n"
    "point.wav\tpoint\tKomma\n"
    "mhz.wav\tmegahertz\n"  // no German phrase: the English one
    "lsb.wav\tLSB\tL S B\n"
    "help.wav\tKeys: F frequency\tTasten: F Frequenz\n"
    "delay.wav\t(silence 150 ms)\t(silence 150 ms)\n";

TEST(WordPlayer, VocabularyPhrasesAreOneLanguagesColumnByFileName) {
  using Phrases = std::map<std::string, std::string>;
  // Comparing the whole map also proves what is absent: the comment, the header, the blank line
  // and delay.wav leave no entry.
  EXPECT_EQ(vocabulary_phrases(kTable, "de"), (Phrases{{"7.wav", "sieben"},
                                                       {"point.wav", "Komma"},
                                                       {"mhz.wav", "megahertz"},
                                                       {"lsb.wav", "L S B"},
                                                       {"help.wav", "Tasten: F Frequenz"}}));
  EXPECT_EQ(vocabulary_phrases(kTable, "en").at("7.wav"), "seven");
  // The English phrase stands in for a gap in a known column only. A language without a column
  // gives nothing at all, which lets speak_through refuse it.
  EXPECT_TRUE(vocabulary_phrases(kTable, "xx").empty());
  EXPECT_TRUE(vocabulary_phrases("", "en").empty());
}

TEST(WordPlayer, ThroughTheSpeechServiceAnAnnouncementIsOneTextAndPausesStayWaits) {
  FakeSound sound;
  FakeFiles files;
  FakeClock clock;
  FakeTextSpeech speech;
  // This recording could be played, so the empty play list at the end shows that the speech
  // service really took its place.
  files.files["wave/7.wav"] = "RIFF";
  files.files["/usr/share/veltra/vocabulary.tsv"] = kTable;
  // The table's path is not passed in. It lies beside the second word folder, and the complaint
  // about a missing "xx" column below shows that the table was found and read.
  WordPlayer words(sound, files, std::vector<std::string>{"wave/", "/usr/share/veltra/wave/"},
                   "speech.log");
  words.keep_pauses_on(clock);
  std::string why;
  EXPECT_FALSE(words.speak_through(speech, "xx", why));
  EXPECT_NE(why.find("no column for language \"xx\""), std::string::npos) << why;
  // A refused language must leave the service as it was.
  EXPECT_EQ(speech.language, "");
  ASSERT_TRUE(words.speak_through(speech, "en", why)) << why;
  EXPECT_EQ(speech.language, "en");  // the service reads the texts in their own language

  // Words before a pause are said as it starts; it still lasts its length on the clock.
  words.speak_word("7");
  words.speak_pause();
  EXPECT_EQ(clock.ms, WordPlayer::kDefaultPauseMs);
  // From here to "lsb.wav" the phrases are only collected, and finish_announcement then joins them
  // with single spaces into one text. "MHZ" and "lsb.wav" show that phrases too are found without
  // regard to case or extension.
  words.speak_characters("7");
  words.speak_word("point");
  words.speak_word("7");
  words.speak_word("nosuch");  // no phrase: nothing said
  words.speak_word("MHZ");
  words.speak_word("lsb.wav");
  // Still just the text from before the pause, so the five phrases collected since have not been
  // said.
  EXPECT_EQ(speech.said, (std::vector<std::string>{"seven"}));
  words.finish_announcement();
  words.finish_announcement();  // nothing new: nothing said
  // The help is said at once; a new key stops it and drops what was collected.
  words.speak_word("7");
  // Starting a word ends the collecting: the waiting "seven" and the help go out together as
  // "seven Keys: F frequency". The "point" after it is collected anew, and cancelling drops it, so
  // the last finish_announcement has nothing to say.
  words.start_word("help.wav");
  words.speak_word("point");
  words.cancel_announcement();
  words.finish_announcement();
  EXPECT_EQ(speech.said, (std::vector<std::string>{"seven", "seven point seven megahertz LSB",
                                                   "seven Keys: F frequency", "(cancel)"}));
  // Nothing was played from the recordings; the speech log keeps every word and the pause.
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(split_lines(files.files["speech.log"]),
            (std::vector<std::string>{"7", "delay", "7", "point", "7", "nosuch", "MHZ", "lsb.wav",
                                      "7", "help.wav", "point"}));
}

TEST(WordPlayer, LogsEveryWordAsPassedAndAppends) {
  PlayerFixture f{"on.wav", "swr.wav"};
  // Written before the player is built, so that a log opened by overwriting would lose this line
  // and fail the test.
  f.files.files["speech.log"] = "earlier\n";
  f.player().speak_word("on.wav");
  f.player().speak_word("SWR");
  f.player().speak_word("nosuch");
  f.player().start_word("on");
  f.player().speak_number(7);
  EXPECT_EQ(f.logged(),
            (std::vector<std::string>{"earlier", "on.wav", "SWR", "nosuch", "on", "7"}));
}

TEST(WordPlayer, WritesNoLogWhenGivenNone) {
  FakeSound sound;
  FakeFiles files;
  // The only file in the map. The count of 1 below then rules out a log under whatever name.
  files.files["wave/on.wav"] = "RIFF";
  {
    // The inner scope destroys the player before the checks, so a log written as late as its
    // destructor would be noticed too.
    WordPlayer words(sound, files, "wave/");
    words.speak_word("on");
  }
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_TRUE(files.logs.empty());
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST(WordPlayer, FindWordFoldersPutsTheWorkingFolderFirstThenTheBuildThenTheInstall) {
  const std::string program = "/opt/veltra/bin";
  // Both folders follow from the program's own: "wave" inside it for a build, and
  // share/veltra/wave beside it for an installation.
  const std::string built = program + "/wave", installed = "/opt/veltra/share/veltra/wave";
  struct Case {
    std::vector<std::string> existing;
    std::vector<std::string> found;
  };
  // "wave/" is listed even when it does not exist, so that a voice made there later can be found.
  // The other two appear only when present. Each result ends in a slash because file names are
  // appended to it directly.
  const Case cases[] = {
      {{"wave", built, installed}, {"wave/", built + "/", installed + "/"}},
      {{installed}, {"wave/", installed + "/"}},
      {{built}, {"wave/", built + "/"}},
      {{}, {"wave/"}},
  };
  for (const auto& c : cases) {
    FakeFiles files;
    for (const auto& folder : c.existing) files.folders.insert(folder);
    EXPECT_EQ(find_word_folders(files, program), c.found) << c.existing.size();
  }
}

TEST(WordPlayer, OwnRecordingsWinWordByWordAndTheRestComeFromTheNextFolder) {
  FakeSound sound;
  FakeFiles files;
  // OK.wav here competes with ok.wav in the second folder and wins: the order of folders comes
  // first, and the preference for lower case decides only within one folder.
  for (const char* name : {"delay.wav", "OK.wav"})
    files.files[std::string("wave/") + name] = "RIFF";
  for (const char* name : {"delay.wav", "ok.wav", "on.wav", "veltra.wav"})
    files.files[std::string("/usr/share/veltra/wave/") + name] = "RIFF";
  // Also present in the second folder, which comes earlier, so this copy must stay unheard. Only
  // nc.wav is taken from the third folder.
  files.files["/opt/wave/on.wav"] = "RIFF";
  files.files["/opt/wave/nc.wav"] = "RIFF";
  WordPlayer words(sound, files, {"wave/", "/usr/share/veltra/wave/", "/opt/wave/"}, "speech.log");
  // From now on a log line is the word, a tab and the path played; a word without a recording
  // stays bare, as "nosuch" does.
  words.log_recording_paths();
  for (const char* word : {"veltra", "delay", "ok", "on.wav", "nc", "nosuch"})
    words.speak_word(word);
  std::vector<std::string> paths;
  for (const auto& play : sound.played) paths.push_back(play.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/usr/share/veltra/wave/veltra.wav", "wave/delay.wav",
                                             "wave/OK.wav", "/usr/share/veltra/wave/on.wav",
                                             "/opt/wave/nc.wav"}));
  EXPECT_EQ(
      split_lines(files.files["speech.log"]),
      (std::vector<std::string>{
          "veltra\t/usr/share/veltra/wave/veltra.wav", "delay\twave/delay.wav", "ok\twave/OK.wav",
          "on.wav\t/usr/share/veltra/wave/on.wav", "nc\t/opt/wave/nc.wav", "nosuch"}));
}

// The names of the vocabulary's recordings, as the voice is built from it.
std::vector<std::string> vocabulary_names() {
  // A table that cannot be opened gives an empty list instead of an error, so callers have to
  // check that known names are in it.
  std::ifstream table(VELTRA_VOCABULARY);
  std::vector<std::string> names;
  for (std::string line; std::getline(table, line);) {
    // Without a tab, find gives npos and the whole line is taken as the name.
    const std::string name = line.substr(0, line.find('\t'));
    if (!name.empty() && name[0] != '#' && name != "name") names.push_back(name);
  }
  return names;
}

// The test voice made by the build has a recording for every word of the vocabulary.
TEST(WordPlayer, TheBuiltVoiceHoldsTheWholeVocabulary) {
  const std::filesystem::path voice = std::filesystem::path(VELTRA_BUILD_DIR) / "test-wave";
  // The voice is a product of the build, so its absence skips the test instead of failing it.
  if (!std::filesystem::is_directory(voice)) GTEST_SKIP() << "no test voice at " << voice;
  FakeSound sound;
  FakeFiles files;
  // Only the file names are copied into the fake, so this checks that each recording exists and
  // not how it sounds.
  for (const auto& entry : std::filesystem::directory_iterator(voice))
    files.files["wave/" + entry.path().filename().string()] = "RIFF";
  WordPlayer words(sound, files, "wave/");
  const std::vector<std::string> vocabulary = vocabulary_names();
  // Without this an empty table would pass, as the loop below would have nothing to check.
  ASSERT_THAT(vocabulary, IsSupersetOf({"0.wav", "9.wav", "delay.wav", "cfuef.wav"}));
  for (const std::string& word : vocabulary) {
    // Counting before and after each word ties a missing recording to the word that lacks it.
    const auto before = sound.played.size();
    words.speak_word(word);
    EXPECT_EQ(sound.played.size(), before + 1) << "no recording for \"" << word << "\"";
  }
}

// A word as the player finds its recording: without regard to case, with or without ".wav".
std::string recording_of(std::string word) {
  // tolower is undefined for negative values, which a plain char above 127 can have, hence the
  // cast to unsigned char.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Done after lowering, so that ".WAV" is removed as well: "Metres.WAV" becomes "metres".
  if (word.ends_with(".wav")) word.resize(word.size() - 4);
  return word;
}

// Every word the sources hand to the word player as it stands (the argument itself, a branch
// of a choice, or an entry of a list) has its recording in the vocabulary.
TEST(WordPlayer, EveryWordTheProgramsSayIsInTheVocabulary) {
  std::set<std::string> vocabulary;
  for (const std::string& name : vocabulary_names()) vocabulary.insert(recording_of(name));
  // The closing character is only looked at and not consumed, so one comma can end a word and also
  // open the next: {"on", "off"} gives both. A literal followed by + is part of a longer text and
  // does not match.
  const std::regex word(R"re([({,?:]\s*"([\w.]+)"(?=\s*[)},:]))re");
  std::set<std::string> said;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VELTRA_SOURCE_DIR)) {
    std::ifstream source(entry.path());
    for (std::string line; std::getline(source, line);) {
      // Lines are searched one by one, so a word counts when it stands on the same line as the
      // call.
      if (line.find("speak_word(") == std::string::npos &&
          line.find("start_word(") == std::string::npos)
        continue;
      for (std::sregex_iterator m(line.begin(), line.end(), word), end; m != end; ++m) {
        said.insert(recording_of((*m)[1]));
        EXPECT_TRUE(vocabulary.contains(recording_of((*m)[1])))
            << "\"" << (*m)[1] << "\" in " << entry.path() << " has no recording";
      }
    }
  }
  // Guards the search itself: a pattern or path that found nothing would otherwise pass without
  // checking a word.
  EXPECT_THAT(said, IsSupersetOf({"connected", "cfuef", "dcs", "veltra", "usb"}));
}

}  // namespace
}  // namespace veltra

namespace veltra {
namespace {

// A PCM WAV of the given length at 22050 Hz, 16-bit mono, with an extra chunk before "data".
std::string wav_of_ms(int ms) {
  // Lowest byte first, as WAV fields are stored: 22050 is 0x5622 and becomes 22 56 00 00.
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
    return out;
  };
  const std::uint32_t rate = 22050, byte_rate = rate * 2;
  // At 44100 bytes a second, 60 ms are 2646 bytes of silence.
  const std::string samples(std::size_t(byte_rate) * ms / 1000, '\0');
  const std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
                          le(byte_rate, 4) + le(2, 2) + le(16, 2);
  // The size field says 3 although 4 bytes follow, so a reader that forgets the pad byte would
  // look for "data" one byte too early.
  const std::string list = "LIST" + le(3, 4) + "abc" + std::string(1, '\0');  // odd: padded
  const std::string data = "data" + le(std::uint32_t(samples.size()), 4) + samples;
  // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size itself.
  return "RIFF" + le(std::uint32_t(4 + fmt.size() + list.size() + data.size()), 4) + "WAVE" + fmt +
         list + data;
}

TEST(WordPlayer, WavDurationReadsTheDataChunkAtTheByteRate) {
  EXPECT_EQ(wav_duration_ms(wav_of_ms(60)), 60);
  EXPECT_EQ(wav_duration_ms(wav_of_ms(0)), 0);
  const std::string whole = wav_of_ms(100);
  // 100 ms are 4410 bytes, and half of them are cut off. The answer of 50 shows that the bytes
  // present count, not the size the header claims.
  EXPECT_EQ(wav_duration_ms(whole.substr(0, whole.size() - 2205)), 50);  // cut short
  // The 40-byte piece ends inside the header of the LIST chunk, before any "data". The -1 keeps
  // such files apart from a valid one of length 0.
  for (const std::string& bad : {std::string(""), std::string("RIFF"), std::string("RIFFxxxxWAVE"),
                                 whole.substr(0, 40), std::string(64, 'x')})
    EXPECT_EQ(wav_duration_ms(bad), -1) << bad.size();
}

// Plays nothing, but lets a given time pass on the clock, as a device that did play would.
struct TimedSound : SoundDevice {
  // Shared with the player by reference, so that the time the sound takes and the rest of the
  // pause add up on one clock.
  FakeClock& clock;
  int takes_ms;
  bool works;
  TimedSound(FakeClock& c, int ms, bool ok) : clock(c), takes_ms(ms), works(ok) {}
  bool play_file(const std::string&, bool) override {
    clock.ms += takes_ms;
    return works;
  }
};

TEST(WordPlayer, APauseLastsItsFullLengthWhateverTheSoundDid) {
  struct Case {
    const char* what;
    bool has_delay;  // the voice holds delay.wav (60 ms)
    int sound_ms;    // how long the sound device took
    bool sound_works;
    int expected_ms;  // the pause as measured on the clock
  };
  // The expected time is the longer of the sound and delay.wav: after 25 ms the player waits 35
  // more to reach 60, while 80 ms already spent stay 80.
  const Case cases[] = {
      {"played in full", true, 60, true, 60},
      {"no sound device", true, 0, false, 60},
      {"device returned early", true, 25, true, 60},
      {"device took longer", true, 80, true, 80},
      {"no delay.wav", false, 0, true, WordPlayer::kDefaultPauseMs},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    TimedSound sound(clock, c.sound_ms, c.sound_works);
    FakeFiles files;
    // Much longer than the sound times in the table, so a word stretched to the length of its
    // recording would show as well.
    files.files["wave/ok.wav"] = wav_of_ms(300);
    if (c.has_delay) files.files["wave/delay.wav"] = wav_of_ms(60);
    WordPlayer words(sound, files, "wave/");
    words.keep_pauses_on(clock);
    words.speak_pause();
    EXPECT_EQ(clock.ms, c.expected_ms) << c.what;
    // A spoken word is never stretched to a pause's length.
    const int64_t before = clock.ms;
    words.speak_word("ok");
    EXPECT_EQ(clock.ms - before, c.sound_ms) << c.what;
  }
}

// A voice made into the working folder while the program runs is heard from then on, its pause
// length too; a word it no longer holds comes from the installed voice again.
TEST(WordPlayer, AVoiceMadeWhileRunningIsHeardWithinTheRescanTime) {
  FakeSound sound;
  FakeFiles files;
  FakeClock clock;
  files.files["/usr/share/veltra/wave/ok.wav"] = "RIFF";
  files.files["/usr/share/veltra/wave/on.wav"] = "RIFF";
  WordPlayer words(sound, files, std::vector<std::string>{"wave/", "/usr/share/veltra/wave/"});
  words.keep_pauses_on(clock);
  auto last_played = [&](const char* word) {
    words.speak_word(word);
    return sound.played.back().path;
  };
  EXPECT_EQ(last_played("ok"), "/usr/share/veltra/wave/ok.wav");
  EXPECT_EQ(words.pause_ms(), WordPlayer::kDefaultPauseMs);
  files.files["wave/ok.wav"] = "RIFF";
  files.files["wave/delay.wav"] = wav_of_ms(400);
  // One millisecond short of the rescan time, so the player must still use what it knew. The
  // single millisecond added next makes the new files count.
  clock.ms += WordPlayer::kRescanMs - 1;
  EXPECT_EQ(last_played("ok"), "/usr/share/veltra/wave/ok.wav");  // not looked at every word
  clock.ms += 1;
  EXPECT_EQ(last_played("ok"), "wave/ok.wav");
  EXPECT_EQ(last_played("on"), "/usr/share/veltra/wave/on.wav");
  EXPECT_EQ(words.pause_ms(), 400);
  // Removing the file must bring back the installed recording and not leave the word silent.
  files.files.erase("wave/ok.wav");
  clock.ms += WordPlayer::kRescanMs;
  EXPECT_EQ(last_played("ok"), "/usr/share/veltra/wave/ok.wav");
}

}  // namespace
}  // namespace veltra
