#include "platform/linux/sdl_sound.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace veltra {
namespace {

namespace fs = std::filesystem;

// Seconds a call takes.
template <typename F>
double timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

// A PCM WAV file of a tone: rate samples a second, 8 or 16 bits, 1 or 2 channels.
void write_wav(const fs::path& path, double seconds, int rate, int bits, int channels) {
  const auto frames = std::uint32_t(seconds * rate);
  const std::uint32_t bytes = frames * std::uint32_t(channels * bits / 8);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, std::uint32_t(channels), 2);
  put(out, std::uint32_t(rate), 4);
  put(out, std::uint32_t(rate * channels * bits / 8), 4);
  put(out, std::uint32_t(channels * bits / 8), 2);
  put(out, std::uint32_t(bits), 2);
  out.write("data", 4);
  put(out, bytes, 4);
  for (std::uint32_t i = 0; i < frames * std::uint32_t(channels); ++i) {
    const int level = (i / 20) % 2 ? 1 : -1;
    if (bits == 8)
      put(out, std::uint32_t(128 + 60 * level), 1);
    else
      put(out, std::uint32_t(std::uint16_t(8000 * level)), 2);
  }
}

class SdlSoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The dummy driver takes queued sound at the real rate, so waits last as long as on a
    // sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = fs::temp_directory_path() / ("sdl-sound-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    write_wav(folder / "long.wav", 2.0, 22050, 16, 1);
    write_wav(folder / "short.wav", 0.4, 22050, 16, 1);
    write_wav(folder / "slow.wav", 0.5, 8000, 8, 1);
    write_wav(folder / "fast.wav", 0.5, 48000, 16, 2);
    write_wav(folder / "empty.wav", 0.0, 22050, 16, 1);
    std::ofstream(folder / "garbage.wav") << "this is not a recording";
    write_wav(folder / "cut.wav", 0.5, 22050, 16, 1);
    fs::resize_file(folder / "cut.wav", 30);  // the header ends in the middle of "fmt "
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }
  static std::string file(const char* name) { return (folder / name).string(); }

  static fs::path folder;
  SdlSound sound;
};

fs::path SdlSoundTest::folder;

TEST_F(SdlSoundTest, WaitLastsAsLongAsTheRecordingWhateverItsFormat) {
  struct Case {
    const char* name;
    double seconds;
  } cases[] = {{"short.wav", 0.4}, {"slow.wav", 0.5}, {"fast.wav", 0.5}, {"short.wav", 0.4}};
  for (const Case& c : cases) {
    bool played = false;
    const double took = timed([&] { played = sound.play_file(file(c.name), true); });
    EXPECT_TRUE(played) << c.name;
    // It returns while the device plays its last buffer (512 samples at 22050 Hz), so that
    // the next recording can follow without a gap.
    EXPECT_GE(took, c.seconds - 0.03) << c.name;
    EXPECT_LT(took, c.seconds + 0.4) << c.name;
  }
}

TEST_F(SdlSoundTest, StartingReturnsAtOnceAndTheNextPlayCutsItOff) {
  EXPECT_LT(timed([&] { EXPECT_TRUE(sound.play_file(file("long.wav"), false)); }), 0.1);
  // Had the long recording been left in the queue, this wait would last over two seconds.
  const double took = timed([&] { EXPECT_TRUE(sound.play_file(file("short.wav"), true)); });
  EXPECT_GE(took, 0.37);
  EXPECT_LT(took, 1.0);
}

TEST_F(SdlSoundTest, AWaitThatIsCutEndsSoonAndDropsTheRestOfTheRecording) {
  const auto start = std::chrono::steady_clock::now();
  auto after = [&](double seconds) {
    return [&start, seconds] {
      return std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds);
    };
  };
  // Cut 0.2 s into a 2 s recording: it returns then, not at the recording's end.
  const double took =
      timed([&] { EXPECT_TRUE(sound.play_file_until(file("long.wav"), after(0.2))); });
  EXPECT_GE(took, 0.19);
  EXPECT_LT(took, 1.0);
  // Nothing of it is left queued: the next recording is heard at once, in its own length.
  const double next = timed([&] { EXPECT_TRUE(sound.play_file(file("short.wav"), true)); });
  EXPECT_GE(next, 0.37);
  EXPECT_LT(next, 1.0);
  // A cut that never comes leaves the wait as long as the recording.
  const double whole =
      timed([&] { EXPECT_TRUE(sound.play_file_until(file("short.wav"), [] { return false; })); });
  EXPECT_GE(whole, 0.37);
}

// A voice made anew while the panel runs is renamed over the old files: it is heard at once.
TEST_F(SdlSoundTest, ARecordingReplacedUnderItsNameIsReadAgain) {
  write_wav(folder / "word.wav", 0.1, 22050, 16, 1);
  EXPECT_LT(timed([&] { EXPECT_TRUE(sound.play_file(file("word.wav"), true)); }), 0.35);
  write_wav(folder / "word.new", 0.6, 22050, 16, 1);
  fs::rename(folder / "word.new", folder / "word.wav");
  EXPECT_GE(timed([&] { EXPECT_TRUE(sound.play_file(file("word.wav"), true)); }), 0.57);
  fs::remove(folder / "word.wav");
  EXPECT_FALSE(sound.play_file(file("word.wav"), true));  // gone: skipped, not the old one
}

TEST_F(SdlSoundTest, UnplayableFilesFailAtOnce) {
  ASSERT_TRUE(sound.play_file(file("long.wav"), false));
  for (const char* name : {"missing.wav", "garbage.wav", "cut.wav"}) {
    bool played = true;
    EXPECT_LT(timed([&] { played = sound.play_file(file(name), true); }), 0.05) << name;
    EXPECT_FALSE(played) << name;
  }
  // An empty recording is heard at once.
  EXPECT_LT(timed([&] { EXPECT_TRUE(sound.play_file(file("empty.wav"), true)); }), 0.1);
}

// Without a window nothing reads SDL's quit event, so a stop signal must keep its own effect.
TEST_F(SdlSoundTest, PlayingLeavesStopSignalsAsTheyWere) {
  for (int sig : {SIGINT, SIGTERM}) std::signal(sig, SIG_DFL);
  ASSERT_TRUE(sound.play_file(file("short.wav"), false));
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << sig;
  }
}

// Threads of this process whose name marks them as SDL's audio thread.
int audio_threads() {
  int n = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    n += name.rfind("SDLAudio", 0) == 0;
  }
  return n;
}

// The audio threads once their number is the one expected, or after a few seconds: a thread
// names itself only once it runs, which on a busy machine may take a while.
int audio_threads_becoming(int expected) {
  for (int i = 0; i < 300 && audio_threads() != expected; ++i) usleep(10 * 1000);
  return audio_threads();
}

TEST_F(SdlSoundTest, AnIdleDeviceIsLetGoAndTakenAgainForTheNextWord) {
  ASSERT_TRUE(sound.play_file(file("long.wav"), false));
  ASSERT_EQ(audio_threads_becoming(1), 1);
  sound.release_if_idle();  // still playing
  EXPECT_EQ(audio_threads(), 1);
  ASSERT_TRUE(sound.play_file(file("short.wav"), true));
  sound.release_if_idle();  // just ended: a sentence may go on
  EXPECT_EQ(audio_threads(), 1);
  usleep(2100 * 1000);
  sound.release_if_idle();
  EXPECT_EQ(audio_threads_becoming(0), 0);
  const double took = timed([&] { EXPECT_TRUE(sound.play_file(file("short.wav"), true)); });
  EXPECT_GE(took, 0.37);
}

TEST_F(SdlSoundTest, ADeviceThatFailedToOpenIsTriedAgainLater) {
  SdlSound late(300);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // the sound server is not up yet
  EXPECT_FALSE(late.play_file(file("short.wav"), true));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(late.play_file(file("short.wav"), true));  // not again at once, every word
  usleep(400 * 1000);
  EXPECT_TRUE(late.play_file(file("short.wav"), true));
}

// Without a sound card ALSA has several lines of its own for every open; all the operator
// gets is one line, however often the device is tried.
TEST_F(SdlSoundTest, AMissingSoundCardIsOneLineOnStandardError) {
  SdlSound tried_often(1);
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::testing::internal::CaptureStderr();
  bool played = false;
  for (int i = 0; i < 4; ++i) {
    usleep(20 * 1000);
    played = tried_often.play_file(file("short.wav"), false) || played;
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (played) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("running without sound"), std::string::npos) << err;
}

}  // namespace
}  // namespace veltra
