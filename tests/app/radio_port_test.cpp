#include "app/radio_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/panel_run.h"
#include "app/run_panel.h"
#include "controls/radio_fixture.h"
#include "core/command_forms.h"

namespace veltra {
namespace {

TEST(RadioPort, AnAnswerIsTakenWhenItArrivesAndTheQuestionsKeepToTheTicks) {
  PanelRun f;
  std::size_t questions_after_answer = 0;
  bool connected_before_next_tick = false;
  f.steps = {
      PanelRun::tick,  // asks "FA"
      PanelRun::input,
      [&] {  // before the next tick: the answer was shown, and nothing more was asked
        connected_before_next_tick = f.s.connected == 1;
        questions_after_answer = f.received.size();
        return PanelRun::tick();  // asks the meter
      },
      [&] {  // the meter's answer comes in two parts: the first waits for the rest
        f.serial.ports[RadioFixture::kPort].incoming = "SM00";
        return PanelRun::input();
      },
      [&] {
        EXPECT_EQ(f.s.poll_pending, 1);
        f.serial.ports[RadioFixture::kPort].incoming += "05;";
        return PanelRun::input();
      },
      [&] {
        EXPECT_EQ(f.s.poll_pending, 0);
        EXPECT_TRUE(f.serial.ports[RadioFixture::kPort].incoming.empty());
        return WindowEvent{EventKind::close, 0};
      },
  };
  f.answers.erase("SM");
  f.run();
  EXPECT_TRUE(connected_before_next_tick);
  // The settings read followed the answer; the meter question came only with the next tick.
  const auto sent = f.commands();
  EXPECT_EQ(sent[questions_after_answer - 1], "RX");  // the TS-890's receive, last of the read
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "FA"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "SM"), 1);
  // The port is watched only while an answer is awaited.
  ASSERT_GE(f.watched.size(), 6u);
  EXPECT_EQ(f.watched[0], std::vector<int>{});         // before the first question
  EXPECT_EQ(f.watched[1], std::vector<int>{kHandle});  // "FA" outstanding
  EXPECT_EQ(f.watched[2], std::vector<int>{});         // answered
  EXPECT_EQ(f.watched[4], std::vector<int>{kHandle});  // half an answer: still awaited
  EXPECT_EQ(f.watched[5], std::vector<int>{});
}

TEST(RadioPort, AStrayAnswerIsNotTakenForTheOneAwaitedButReadWithItOnArrival) {
  PanelRun f;
  auto& line = f.serial.ports[RadioFixture::kPort].incoming;
  f.answers.erase("FA");
  std::string stray_left;
  f.steps = {
      PanelRun::tick,  // asks "FA"
      [&] {
        line = "?;";  // the radio's answer to something else comes first
        return PanelRun::input();
      },
      [&] {
        stray_left = line;
        line += "FA00007100000;";
        return PanelRun::input();
      },
      [] {
        return WindowEvent{EventKind::close, 0};
      },
  };
  f.run();
  EXPECT_EQ(stray_left, "?;");
  EXPECT_EQ(f.s.poll_misses, 0);
  EXPECT_TRUE(line.empty());  // both were read when the awaited one came
}

TEST(RadioPort, ARelayedAnswerGoesBackToTheProgramWhenItArrives) {
  constexpr int kRelay = 7;
  PanelRun f;
  std::string config = kConfig;
  config.replace(config.find("Relays=0"), 8, "Relays=7");
  f.files.files["veltra.cfg"] = config;
  f.serial.present.insert(kRelay);
  auto& radio = f.serial.ports[RadioFixture::kPort].incoming;
  std::string back_before_tick, back_on_partial;
  std::vector<int> watched_in_turn;
  f.steps = {
      PanelRun::tick,   // asks "FA"
      PanelRun::input,  // connected
      [&] {
        f.serial.feed(kRelay, "PC;");
        return PanelRun::tick();  // the program's turn instead of the meter's question
      },
      [&] {
        watched_in_turn = f.window.watched;
        radio += "PC0";  // half the answer: the turn goes on
        return PanelRun::input();
      },
      [&] {
        back_on_partial = f.serial.written(kRelay);
        radio += "50;";
        return PanelRun::input();
      },
      [&] {
        back_before_tick = f.serial.written(kRelay);
        return PanelRun::tick();  // the poll again
      },
      [] {
        return WindowEvent{EventKind::close, 0};
      },
  };
  f.run();
  EXPECT_EQ(watched_in_turn, std::vector<int>{kHandle});
  EXPECT_EQ(back_on_partial, "");
  EXPECT_EQ(back_before_tick, "PC050;");
  const auto sent = f.commands();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], "PC");
  EXPECT_EQ(sent.back(), "SM");  // the tick after the turn asks the poll's next question
}

TEST(RadioPort, APulledCableSaysNcOnceIsTriedEverySecondAndReconnectsAsAtFirstContact) {
  PanelRun f;
  std::string config = kConfig;
  config.replace(config.find("Debug=0"), 7, "Debug=1");
  f.files.files["veltra.cfg"] = config;
  auto& port = f.serial.ports[RadioFixture::kPort];
  int pulled_at = 0, back_at = 0;
  std::vector<int> opens_per_step;  // open_port calls so far, at each step
  for (int i = 0; i < 200; ++i)
    f.steps.push_back([&, i] {
      opens_per_step.push_back(f.serial.open_calls);
      if (i == 10) {  // connected by now: the cable goes
        EXPECT_EQ(f.s.connected, 1);
        f.forget();
        port.failed = true;
        f.serial.present.erase(RadioFixture::kPort);
        pulled_at = i;
      }
      if (i == 80) {  // plugged in again
        f.serial.present.insert(RadioFixture::kPort);
        back_at = i;
      }
      return i % 2 ? PanelRun::input() : PanelRun::tick();
    });
  f.run();
  ASSERT_EQ(pulled_at, 10);
  const std::vector<std::string> words = f.spoken();
  EXPECT_EQ(std::count(words.begin(), words.end(), "nc"), 1);
  EXPECT_EQ(words.front(), "nc");
  EXPECT_EQ(std::count(words.begin(), words.end(), "connected"), 1);
  // While it was out the port was tried once a second (20 waits of 50 ms), no more often.
  const int tries = opens_per_step[back_at] - opens_per_step[pulled_at];
  EXPECT_GE(tries, 2);
  EXPECT_LE(tries, 4);
  EXPECT_EQ(port.opens, 2);  // at start and once back
  // Back: who is there is asked first, then the settings read of first contact.
  const auto sent = f.commands();
  const auto id = std::find(sent.begin(), sent.end(), "ID");
  ASSERT_NE(id, sent.end());
  const auto read = std::find(id, sent.end(), "AG");  // the TS-890's AF gain question
  EXPECT_NE(read, sent.end());
  EXPECT_EQ(f.s.newer_family, 1);
  // The traffic log marks the first contact, the loss and the contact again.
  std::vector<std::string> marks;
  for (const auto& line : split_lines(f.files.files["debug.dat"]))
    if (line.rfind("***", 0) == 0) marks.push_back(line);
  EXPECT_EQ(marks, (std::vector<std::string>{"***CONNECTED", "***NC=com3 gone", "***CONNECTED"}));
}

TEST(RadioPort, TheControlLinesAreSetAtEveryOpenOfTheRadiosPortOnly) {
  PanelRun f;
  f.files.files["veltra.cfg"] = std::string(kConfig) + "RTS=off\r\n";
  f.files.files["veltra.cfg"].replace(f.files.files["veltra.cfg"].find("Relays=0"), 8, "Relays=5");
  f.serial.present.insert(5);
  auto& radio = f.serial.ports[RadioFixture::kPort];
  for (int i = 0; i < 120; ++i)
    f.steps.push_back([&, i] {
      if (i == 10) {  // pulled
        radio.failed = true;
        f.serial.present.erase(RadioFixture::kPort);
      }
      if (i == 12) {
        EXPECT_FALSE(radio.open);
        f.serial.present.insert(RadioFixture::kPort);
      }
      return i % 2 ? PanelRun::input() : PanelRun::tick();
    });
  f.run();
  EXPECT_EQ(radio.opens, 2);
  EXPECT_EQ(radio.dtr, kLineOff) << "set again after the reopen";
  EXPECT_EQ(radio.rts, kLineOff);
  // The relay port's partner may wait for its DSR and CTS: its lines stay as opening left them,
  // also when it is opened again at the reconnection.
  EXPECT_GE(f.serial.ports[5].opens, 1);
  EXPECT_EQ(f.serial.ports[5].dtr, kLineOn);
  EXPECT_EQ(f.serial.ports[5].rts, kLineOn);
}

TEST(RadioPort, ACrashSendsTheReceiveCommandOfTheModelOnceItIsKnown) {
  struct Case {
    const char* identity;  // the answer to "ID", "" for none
    const char* receive;
  } cases[] = {
      {"ID024;", ";RX;"},
      {"ID021;", ";RX;"},
      {"ID019;", ";RX;"},  // the TS-2000 too: "RX0" is not a form every source gives it
      {"", ";RX;"},        // unknown: the form every model takes, not the older family's default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identity);
    PanelRun f;
    f.answers["ID"] = c.identity;
    f.steps = {PanelRun::tick, PanelRun::tick, PanelRun::tick};
    f.run();
    EXPECT_EQ(f.serial.crash_port, RadioFixture::kPort);
    EXPECT_EQ(f.serial.crash_bytes, c.receive);
  }
}

TEST(RadioPort, APulledCableWhileTransmittingSaysTxNcAndSendsRxFirstWhenBack) {
  PanelRun f;
  auto& port = f.serial.ports[RadioFixture::kPort];
  std::size_t words_at_pull = 0;
  for (int i = 0; i < 200; ++i)
    f.steps.push_back([&, i] {
      if (i == 20) return WindowEvent{EventKind::key_down, 32};
      if (i == 21) return WindowEvent{EventKind::key_up, 32};
      if (i == 30) {
        EXPECT_GT(f.s.tx_state, 0);
        f.forget();
        words_at_pull = f.spoken().size();
        port.failed = true;
        f.serial.present.erase(RadioFixture::kPort);
      }
      if (i == 60) {
        // Still on the air as far as anyone knows: the panel says so until RX has gone.
        EXPECT_GT(f.s.tx_state, 0);
        f.serial.present.insert(RadioFixture::kPort);
      }
      return i % 2 ? PanelRun::input() : PanelRun::tick();
    });
  f.run();
  const std::vector<std::string> words = f.spoken();
  ASSERT_GE(words.size(), words_at_pull + 2);
  EXPECT_EQ(words[words_at_pull], "tx");
  EXPECT_EQ(words[words_at_pull + 1], "nc");
  // Back: RX before the settings read, and the panel receives.
  const auto sent = f.commands();
  const auto id = std::find(sent.begin(), sent.end(), "ID");
  const auto rx = std::find(id, sent.end(), "RX");
  ASSERT_NE(rx, sent.end());
  EXPECT_LT(rx, std::find(id, sent.end(), command_forms(f.s).af_gain_query));
  EXPECT_EQ(f.s.tx_state, 0);
  EXPECT_EQ(f.s.receive_owed, 0);
}

}  // namespace
}  // namespace veltra
