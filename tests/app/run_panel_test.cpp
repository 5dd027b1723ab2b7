#include "app/run_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "controls/radio_fixture.h"
#include "memory/memory_fixture.h"
#include "platform/fakes/fake_text_speech.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;

// Port 3 at 9600 baud, 100 W, power switching and the traffic log on.
constexpr const char* kConfig =
    "com=3\r\nspeed=9600\r\nPower=100\r\nSWR=0\r\nTUN=0\r\nBandopt=7\r\nPowCtl=1\r\nRelays=0\r\n"
    "Debug=1\r\n";

// What the panel looked like when the radio got "PS0".
struct AtPowerOff {
  bool seen = false;
  bool window_open = true;
  std::string last_window_call;
  std::string memory_file;
  std::size_t words_before = 0;
};

TEST(RunPanel, ShutdownBeforeAnyFrequencyReplySavesClosesSwitchesOffThenPauses) {
  RadioFixture f;
  f.files.files["veltra.cfg"] = kConfig;
  AtPowerOff at;
  const auto radio = f.serial.on_write;
  f.serial.on_write = [&](int port, const std::string& bytes, FakeSerial::Port& line) {
    radio(port, bytes, line);
    if (bytes != "PS0;") return;
    at = {true, f.window.is_open, f.window.calls.back(), f.files.files["savmem.dat"],
          f.spoken().size()};
  };
  // No events scripted: the window's first event is a close.
  EXPECT_EQ(run_panel(f.p), 0);

  ASSERT_TRUE(at.seen);
  EXPECT_EQ(f.commands().back(), "PS0");
  EXPECT_FALSE(at.window_open);
  EXPECT_EQ(at.last_window_call, "close");
  // No frequency reply ever came, so the band row stayed as it was; the file is the defaults.
  EXPECT_EQ(at.memory_file, default_memory_file());
  // The pause word comes after the power-off command, and is the last word.
  EXPECT_EQ(f.spoken().size(), at.words_before + 1);
  EXPECT_EQ(f.spoken().back(), "delay");
  // Then the port and the log are closed; "TX=PS0;" is the log's last line.
  EXPECT_FALSE(f.serial.ports[RadioFixture::kPort].open);
  EXPECT_EQ(f.s.log_file, 0);
  for (const auto& [handle, path] : f.files.logs) EXPECT_NE(path, "debug.dat");
  EXPECT_EQ(split_lines(f.files.files["debug.dat"]).back(), "TX=PS0;");

  const std::vector<std::string>& calls = f.window.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "open 250 100 950 500 *** Veltra Front Panel v3.5a ***");
  std::vector<std::string> timer_and_close;
  for (const std::string& c : calls)
    if (c.find("timer") != std::string::npos || c == "close") timer_and_close.push_back(c);
  EXPECT_THAT(timer_and_close, ElementsAre("timer 1 50", "stop timer 1", "close"));
}

// Once the radio has answered, Space puts it on the air; the window then closes (the close
// button, or a signal).
void transmit_then_close(RadioFixture& f) {
  f.answers = {{"ID", "ID023;"}, {"FA", "FA00007100000;"}};
  f.window.events.assign(6, {EventKind::timer_tick, 1});
  f.window.events.insert(
      f.window.events.end(),
      {{EventKind::key_down, 32}, {EventKind::key_up, 32}, {EventKind::close, 0}});
}

std::ptrdiff_t place(const std::vector<std::string>& sent, const std::string& command,
                     std::ptrdiff_t from = 0) {
  const auto it = std::find(sent.begin() + std::max<std::ptrdiff_t>(from, 0), sent.end(), command);
  return it == sent.end() ? -1 : it - sent.begin();
}

// Where the receive command stands after the radio was keyed (the set-up sends one first to a
// radio that does not say whether it is on the air).
std::ptrdiff_t receive_after_transmit(const std::vector<std::string>& sent) {
  return place(sent, "RX", place(sent, "TX"));
}

TEST(RunPanel, ClosedWhileTransmittingTheRadioIsPutBackToReceiveFirst) {
  RadioFixture f;
  f.files.files["veltra.cfg"] = kConfig;
  transmit_then_close(f);
  EXPECT_EQ(run_panel(f.p), 0);
  const std::vector<std::string> sent = f.commands();
  ASSERT_GE(place(sent, "TX"), 0);
  EXPECT_GT(receive_after_transmit(sent), place(sent, "TX"));
  EXPECT_LT(receive_after_transmit(sent), place(sent, "PS0"));
  EXPECT_FALSE(f.serial.ports[RadioFixture::kPort].open);
}

TEST(RunPanel, ClosedWhileTuningTheCarrierEndsWithTheModeThenThePower) {
  RadioFixture f;
  std::string config = kConfig;
  config.replace(config.find("TUN=0"), 5, "TUN=1");  // a carrier for an outside tuner
  f.files.files["veltra.cfg"] = config;
  f.answers = {{"ID", "ID023;"}, {"FA", "FA00007100000;"}};
  // Ticks until the radio has answered (T needs it), then T, then the close.
  f.window.events.assign(6, {EventKind::timer_tick, 1});
  f.window.events.insert(
      f.window.events.end(),
      {{EventKind::key_down, 'T'}, {EventKind::key_up, 'T'}, {EventKind::close, 0}});
  EXPECT_EQ(run_panel(f.p), 0);
  const std::vector<std::string> sent = f.commands();
  const std::ptrdiff_t carrier = place(sent, "TX2");
  ASSERT_GE(carrier, 0);
  // The 40 m row's LSB, then the configured 100 W, after the carrier's AM at 5 W.
  const std::vector<std::string> after(sent.begin() + carrier, sent.end());
  EXPECT_EQ(after.front(), "TX2");
  EXPECT_EQ(after[1], "RX");
  EXPECT_EQ(after[2], "MD1");
  EXPECT_GT(place(after, "PC100"), 2);
  EXPECT_LT(place(after, "PC100"), place(after, "PS0"));
  EXPECT_EQ(f.s.tune_active, 0);
}

TEST(RunPanel, AFailureInsideAnEventStillReleasesTheTransmitterAndShutsDown) {
  RadioFixture f;
  f.files.files["veltra.cfg"] = kConfig;
  transmit_then_close(f);
  const auto radio = f.serial.on_write;
  f.serial.on_write = [&](int port, const std::string& bytes, FakeSerial::Port& line) {
    radio(port, bytes, line);
    if (bytes == "TX;") throw std::runtime_error("device gone");
  };
  EXPECT_EQ(run_panel(f.p), kExitFailure);
  EXPECT_THAT(f.files.reports, ::testing::Contains("stopped by an internal failure (device gone)"));
  const std::vector<std::string> sent = f.commands();
  EXPECT_GT(receive_after_transmit(sent), place(sent, "TX"));
  EXPECT_EQ(sent.back(), "PS0");
  EXPECT_FALSE(f.serial.ports[RadioFixture::kPort].open);
  EXPECT_THAT(f.files.files["savmem.dat"], ::testing::Not(::testing::IsEmpty()));
}

TEST(RunPanel, QuitWhileTransmittingSendsRxOnce) {
  RadioFixture f;
  f.files.files["veltra.cfg"] = kConfig;
  transmit_then_close(f);
  f.window.events.back() = {EventKind::key_down, 'Q'};
  EXPECT_EQ(run_panel(f.p), 0);
  const std::vector<std::string> sent = f.commands();
  const std::ptrdiff_t keyed = place(sent, "TX");
  ASSERT_GE(keyed, 0);
  EXPECT_EQ(std::count(sent.begin() + keyed, sent.end(), "RX"), 1);
}

// The shutdown save that did not reach the disk is heard after "quit", while the panel still
// speaks; a save that did is not mentioned.
TEST(RunPanel, AShutdownSaveThatFailedSaysNotSaved) {
  for (const bool protect : {true, false}) {
    RadioFixture f;
    f.files.files["veltra.cfg"] = kConfig;
    if (protect) f.files.read_only = {"savmem.dat"};
    f.window.events = {{EventKind::key_down, 'Q'}};
    EXPECT_EQ(run_panel(f.p), 0);
    std::vector<std::string> words = f.spoken();
    const auto quit = std::find(words.begin(), words.end(), "quit");
    ASSERT_NE(quit, words.end()) << protect;
    words.erase(words.begin(), quit + 1);
    const std::vector<std::string> after_quit =
        protect ? std::vector<std::string>{"notsaved", "delay"} : std::vector<std::string>{"delay"};
    EXPECT_EQ(words, after_quit);
  }
}

TEST(RunPanel, WithoutConfigurationItAnnouncesItselfAndEndsTouchingNothing) {
  RadioFixture f;
  EXPECT_EQ(run_panel(f.p), kExitNoConfiguration);
  EXPECT_EQ(f.said(), "veltra 3 point 5 cfgnf");
  ASSERT_EQ(f.files.reports.size(), 1u);
  EXPECT_THAT(f.files.reports[0], ::testing::StartsWith("configuration file not found"));
  EXPECT_EQ(f.serial.ports[RadioFixture::kPort].opens, 0);
  EXPECT_TRUE(f.received.empty());
  f.files.files.erase("speech.log");
  EXPECT_TRUE(f.files.files.empty());
}

TEST(RunPanel, AKeyPressedWhileItSpeaksCutsTheWordsOffButShiftDoesNot) {
  struct Case {
    int key;  // waiting in the window from the start; 0 none
    const char* said;
  };
  const Case cases[] = {
      {0, "veltra 3 point 5 cfgnf"},
      {16, "veltra 3 point 5 cfgnf"},  // Shift
      {'O', ""},
      {17, ""},  // Ctrl: the panel ignores it, but it still silences
  };
  for (const Case& c : cases) {
    RadioFixture f;
    f.window.key_typed_ahead = c.key;
    EXPECT_EQ(run_panel(f.p), kExitNoConfiguration);
    EXPECT_EQ(f.said(), c.said) << c.key;
  }
}

TEST(RunPanel, WithTheSpeechServiceEachEventIsOneTextAndANewKeyButShiftCancels) {
  for (const bool reachable : {true, false}) {
    RadioFixture f;
    FakeTextSpeech speech;
    speech.reachable = reachable;
    f.os.speech = &speech;
    f.files.files["veltra.cfg"] = std::string(kConfig) + "Speech=dispatcher\r\n";
    f.files.files["vocabulary.tsv"] =
        "name\ten\noptions.wav\toptions\ntuner.wav\ttuner\nis.wav\tis\noff.wav\toff\n"
        "noshift.wav\tno shift\nquit.wav\tgoodbye\n";
    f.window.events = {{EventKind::key_down, 16},
                       {EventKind::key_up, 16},
                       {EventKind::key_down, 'O'},
                       {EventKind::key_up, 'O'},
                       {EventKind::key_down, 'Q'}};
    EXPECT_EQ(run_panel(f.p), 0);
    if (!reachable) {
      // Said on standard error; the words go to the word player's recordings as before.
      EXPECT_THAT(
          f.files.reports,
          ::testing::Contains("speech-dispatcher: no service; the recorded words are played"));
      EXPECT_TRUE(speech.said.empty());
      continue;
    }
    // What set-up said comes before; the keys' own announcements end the list.
    ASSERT_GE(speech.said.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(speech.said.end() - 5, speech.said.end()),
                ElementsAre("no shift", "(cancel)", "options tuner is off", "(cancel)", "goodbye"));
  }
}

}  // namespace
}  // namespace veltra
