#include "poll/radio_poll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cat/cat_link.h"
#include "cat/simulated_answers.h"
#include "cat/traffic_log.h"
#include "controls/frequency_follow.h"
#include "display/meter_display.h"
#include "keys/panel_rig.h"
#include "memory/channel_record.h"
#include "poll/poll_answers.h"
#include "poll/poll_questions.h"

namespace veltra {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RadioPoll, SilentRadioQuestionsAlternateEveryOtherTick) {
  PanelRig rig(RadioModel::ts2000);
  std::vector<std::string> per_tick;
  for (int i = 0; i < 6; ++i) {
    rig.forget_written();
    rig.tick();
    per_tick.push_back(rig.written());
  }
  EXPECT_THAT(per_tick, ElementsAre("FA;", "", "SM0;", "", "FA;", ""));
  EXPECT_EQ(rig.s.poll_misses, 3);
}

TEST(RadioPoll, AnswerIsFollowedByTheNextQuestionOnTheSameTick) {
  PanelRig rig(RadioModel::ts2000);
  rig.tick();  // FA;
  rig.serial.feed(rig.radio_port, "FA00014200000;");
  rig.forget_written();
  rig.tick();  // answer taken, meter asked at once
  EXPECT_EQ(rig.written(), "SM0;");
  EXPECT_EQ(rig.s.poll_pending, 1);
  rig.serial.feed(rig.radio_port, "SM00015;");
  rig.forget_written();
  rig.tick();
  EXPECT_EQ(rig.written(), "FA;");
  EXPECT_EQ(rig.s.s_meter, 9);
  EXPECT_EQ(rig.s.poll_misses, 0);
}

// A radio that never answered a set's read-back: once the poll's later question is answered,
// the next set of the same value takes its own answer again.
TEST(RadioPoll, AnAnswerAfterALostReadBackLetsTheNextSetTakeItsOwn) {
  PanelRig rig;
  rig.s.rf_gain = 100;
  rig.s.entry_state = EntryState::rf_gain;
  rig.press(vk::up);  // RG120; RG; and no answer
  EXPECT_EQ(rig.s.rf_gain, 120);
  rig.tick();  // FA;
  rig.serial.feed(rig.radio_port, "FA00014200000;");
  rig.tick();
  rig.answers["RG"] = "RG130;";  // the radio answers the next read-back with its own value
  rig.s.entry_state = EntryState::rf_gain;
  rig.press(vk::up);
  EXPECT_EQ(rig.s.rf_gain, 130);
}

TEST(RadioPoll, TwentyMissesDropTheConnectionAndTheNextAnswerRegainsIt) {
  PanelRig rig;
  rig.s.log_traffic = 1;
  open_traffic_log(rig.p);
  int misses_seen = 0;
  for (int tick = 0; tick < 60; ++tick) {
    rig.tick();
    ASSERT_LE(rig.s.poll_misses, 19);
    if (rig.s.poll_misses == 19 && misses_seen < 19) {
      EXPECT_EQ(rig.s.connected, 1) << "after 19 misses";
    }
    misses_seen = std::max(misses_seen, rig.s.poll_misses);
  }
  EXPECT_EQ(rig.s.connected, 0);
  EXPECT_EQ(rig.s.poll_misses, 19);

  // Ask the frequency, then answer it.
  while (rig.s.poll_pending == 1 || rig.s.poll_meter_turn != 0) rig.tick();
  rig.tick();
  rig.serial.feed(rig.radio_port, "FA00014200000;");
  rig.tick();
  EXPECT_EQ(rig.s.poll_misses, 0);
  EXPECT_EQ(rig.s.connected, 1);
  EXPECT_THAT(rig.spoken(), Contains("connected"));
  // The log marks both, once each, where they happened.
  std::vector<std::string> marks;
  for (const auto& l : rig.log_lines())
    if (l.rfind("***", 0) == 0) marks.push_back(l);
  EXPECT_THAT(marks, ElementsAre("***NC=no answer to 20 questions", "***CONNECTED"));
}

TEST(RadioPoll, ConnectionDropsOnTheTwentiethMiss) {
  PanelRig rig;
  rig.tick();
  for (int miss = 1; miss <= 20; ++miss) {
    rig.tick();  // miss
    EXPECT_EQ(rig.s.connected, miss < 20 ? 1 : 0) << miss;
    rig.tick();  // next question
  }
}

TEST(RadioPoll, OddAnswersChangeNothingAndThePollGoesOn) {
  const std::string odd[] = {"FA;", "FA0001420", "F", "\x01\xff;;", "FAxx;SM", "RM1", "MR1"};
  for (const std::string& answer : odd) {
    PanelRig rig(RadioModel::ts2000);
    rig.tick();  // FA;
    rig.serial.feed(rig.radio_port, answer);
    rig.forget_written();
    rig.tick();
    EXPECT_EQ(rig.written(), "SM0;") << answer;
    EXPECT_EQ(rig.s.frequency_hz, 14200000) << answer;
    EXPECT_EQ(rig.s.connected, 1) << answer;
  }
}

TEST(RadioPoll, ATickTakesAllTheLineHoldsAndTheNextAnswerIsShown) {
  PanelRig rig;
  rig.s.log_traffic = 1;
  open_traffic_log(rig.p);
  rig.tick();                                                 // FA;
  rig.serial.feed(rig.radio_port, std::string(100000, 'S'));  // a flood, more than a tick ever took
  rig.tick();  // taken whole, the newest 255 kept; SM0;
  EXPECT_NE(rig.files.files["debug.dat"].find(
                "RX dropped 99745 older bytes\r\nRX=" + std::string(255, 'S') + "\r\n"),
            std::string::npos);
  EXPECT_EQ(rig.serial.ports[rig.radio_port].incoming.size(), 0u);
  EXPECT_EQ(rig.s.poll_pending, 1);
  rig.serial.feed(rig.radio_port, "SM00005;");
  rig.tick();  // FA;
  rig.serial.feed(rig.radio_port, "FA00007100000;");
  rig.tick();
  EXPECT_EQ(rig.s.frequency_hz, 7100000);
}

TEST(RadioPoll, PausedTicksDoNothing) {
  PanelRig rig;
  rig.s.poll_paused = 1;
  rig.s.settle_ticks = 5;
  for (int i = 0; i < 4; ++i) rig.tick();
  EXPECT_THAT(rig.written(), IsEmpty());
  EXPECT_EQ(rig.s.settle_ticks, 5);
  EXPECT_EQ(rig.s.poll_misses, 0);
}

TEST(RadioPoll, SettleTicksCountUpTo20) {
  PanelRig rig;
  for (int i = 0; i < 30; ++i) rig.tick();
  EXPECT_EQ(rig.s.settle_ticks, 20);
}

TEST(RadioPoll, LogsAnswersItReads) {
  PanelRig rig;
  rig.s.log_traffic = 1;
  open_traffic_log(rig.p);
  rig.tick();
  rig.tick();  // silent: no RX line
  rig.tick();
  rig.serial.feed(rig.radio_port, "SM00014;");
  rig.tick();
  std::vector<std::string> rx;
  for (const auto& l : rig.log_lines())
    if (l.rfind("RX=", 0) == 0) rx.push_back(l);
  EXPECT_THAT(rx, ElementsAre("RX=SM00014;"));
}

TEST(PollQuestion, ByTurnAndMeterState) {
  struct Case {
    int turn;
    Split split;
    int tune, alc, radio_id, newer;
    std::string question;
  } cases[] = {
      {0, Split::off, 0, 0, 19, 0, "FA"},   {0, Split::unsaid, 0, 0, 19, 0, "FB"},
      {0, Split::said, 1, 1, 19, 0, "FB"},  {1, Split::off, 0, 0, 19, 0, "SM0"},
      {1, Split::off, 0, 0, 24, 1, "SM"},   {1, Split::off, 0, 0, 100, 0, "SM"},
      {1, Split::off, 1, 0, 19, 0, "RM"},   {1, Split::off, 1, 0, 100, 0, "SW"},
      {1, Split::off, 1, 1, 100, 0, "RM"},  {1, Split::off, 0, 2, 24, 1, "RM"},
      {1, Split::off, 0, -1, 19, 0, "SM0"}, {1, Split::off, 0, 0, 22, 1, "SM0"},
      {1, Split::off, 0, 0, 20, 0, "SM0"},
  };
  for (const auto& c : cases) {
    RadioState s;
    s.radio_identified = 1;
    s.poll_meter_turn = c.turn;
    s.split = c.split;
    s.tune_active = c.tune;
    s.alc_metering = c.alc;
    s.radio_id = c.radio_id;
    s.newer_family = c.newer;
    EXPECT_EQ(poll_question(s), c.question) << c.turn << c.split << c.tune << c.alc << c.radio_id;
  }
}

TEST(PollQuestion, TransmittingBySpaceReadsTheSwr) {
  RadioState s;
  s.radio_identified = 1;
  s.poll_meter_turn = 1;
  s.tx_state = 10;
  s.radio_id = 21;
  EXPECT_EQ(poll_question(s), "RM");
  s.radio_id = 100;
  EXPECT_EQ(poll_question(s), "SW");
  s.poll_meter_turn = 0;
  EXPECT_EQ(poll_question(s), "FA");
}

// Until the radio has said which model it is, or the first contact has settled on one, the
// meter turn asks for the frequency: the meter questions differ between models.
TEST(PollQuestion, MeterTurnWaitsForTheModel) {
  const struct {
    int identified, connected, tx;
    const char* question;
  } cases[] = {{0, 0, 0, "FA"}, {0, 0, 10, "FA"}, {1, 0, 0, "SM"}, {0, 1, 0, "SM"}};
  for (const auto& c : cases) {
    RadioState s;
    s.radio_id = 24;
    s.newer_family = 1;
    s.poll_meter_turn = 1;
    s.radio_identified = c.identified;
    s.connected = c.connected;
    s.tx_state = c.tx;
    EXPECT_EQ(poll_question(s), c.question) << c.identified << c.connected << c.tx;
  }
}

// Each radio's S9 point is spoken as S9, its top as +40 dB (the panel's highest step).
// A round of ten meter turns asks the mode, the split and the transmit state once each in the
// model's own questions; the rest read the S-meter, and the frequency turns stay as they were.
TEST(PollQuestion, StateQuestionsTakeOneMeterTurnEachInARound) {
  const struct {
    int radio_id;
    std::vector<std::string> state_questions;
    std::string meter;
  } cases[] = {
      {19, {"MD", "FT", "IF"}, "SM0"},  {21, {"MD", "FT", "IF"}, "SM0"},
      {22, {"OM0", "TB", "IF"}, "SM0"}, {24, {"OM0", "FT", "IF"}, "SM"},
      {100, {"MD", "FT"}, "SM"},  // no IF on the reduced set
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio_id);
    RadioState s;
    s.radio_identified = 1;
    apply_radio_identity(s, c.radio_id);
    std::vector<std::string> state_asked;
    int meters = 0;
    for (int turn = 0; turn < 20; ++turn) {
      const std::string q = poll_question(s);
      if (s.poll_meter_turn == 0) {
        EXPECT_EQ(q, "FA");
      }
      s.poll_meter_turn = 1 - s.poll_meter_turn;
      note_question_asked(s, q);
      if (s.poll_meter_turn == 1) continue;
      if (q == c.meter)
        ++meters;
      else
        state_asked.push_back(q);
    }
    EXPECT_THAT(state_asked, ::testing::UnorderedElementsAreArray(c.state_questions));
    EXPECT_EQ(meters, 10 - static_cast<int>(c.state_questions.size()));
  }
}

// A band change the panel did not make owes the mode question: the next meter turn asks it.
TEST(PollQuestion, ABandChangeAsksTheModeAtTheNextMeterTurn) {
  PanelRig rig(RadioModel::ts2000);
  show_frequency(rig.p, "FA00007074000;");
  EXPECT_EQ(rig.s.band, 4);
  rig.s.poll_meter_turn = 1;
  EXPECT_EQ(poll_question(rig.s), "MD");
  note_question_asked(rig.s, "MD");
  rig.s.poll_meter_turn = 1;
  EXPECT_EQ(poll_question(rig.s), "SM0");
}

// What the radio reports of its own state is taken over where it differs from the panel's.
TEST(RadioPoll, StateAnswersTakeOverWhatChangedAtTheRadio) {
  // The "IF" answer: frequency, blanks, RIT, memory; the transmit digit 29th; mode, VFO...
  const std::string if_head = "IF00014200000     +000000000";
  const std::string if_receiving = if_head + "0" + "20000000;";
  const std::string if_sending = if_head + "1" + "20000000;";
  const struct {
    const char* what;
    int radio_id;
    Mode mode;
    Split split;
    int vox, tune;
    std::string answer;
    Mode want_mode;
    Split want_split;
    bool want_tx;
    std::string words;
  } cases[] = {
      {"mode at the radio", 19, Mode::usb, Split::off, 0, 0, "MD3;", Mode::cw, Split::off, false,
       "cw.wav"},
      {"newer family", 24, Mode::usb, Split::off, 0, 0, "OM01;", Mode::lsb, Split::off, false,
       "lsb.wav"},
      {"data mode on its base", 24, Mode::lsb, Split::off, 0, 0, "OM0D;", Mode::usb, Split::off,
       false, "usb.wav data.wav"},
      {"FM stays narrow", 19, Mode::fm_narrow, Split::off, 0, 0, "MD4;", Mode::fm_narrow,
       Split::off, false, ""},
      {"same mode", 19, Mode::usb, Split::off, 0, 0, "MD2;", Mode::usb, Split::off, false, ""},
      // FSK and PSK are said as they are; the band row, which cannot store them, keeps USB.
      {"FSK", 19, Mode::usb, Split::off, 0, 0, "MD6;", mode_of(8), Split::off, false, "fsk.wav"},
      {"FSK reverse", 24, Mode::usb, Split::off, 0, 0, "OM09;", mode_of(8), Split::off, false,
       "fsk.wav reverse.wav"},
      {"PSK", 24, Mode::usb, Split::off, 0, 0, "OM0A;", mode_of(9), Split::off, false, "psk.wav"},
      {"CW reverse", 19, Mode::cw, Split::off, 0, 0, "MD7;", Mode::cw, Split::off, false,
       "cw.wav reverse.wav"},
      {"cut short", 19, Mode::usb, Split::off, 0, 0, "MD3", Mode::usb, Split::off, false, ""},
      {"split at the radio", 19, Mode::usb, Split::off, 0, 0, "FT1;", Mode::usb, Split::unsaid,
       false, ""},
      {"split ended", 19, Mode::usb, Split::said, 0, 0, "FT0;", Mode::usb, Split::off, false,
       "split off"},
      {"TS-990 split", 22, Mode::usb, Split::off, 0, 0, "TB1;", Mode::usb, Split::unsaid, false,
       ""},
      {"keyed by another hand", 21, Mode::usb, Split::off, 0, 0, if_sending, Mode::usb, Split::off,
       true, "tx on"},
      {"VOX keys it", 21, Mode::usb, Split::off, 1, 0, if_sending, Mode::usb, Split::off, false,
       ""},
      {"receiving", 21, Mode::usb, Split::off, 0, 0, if_receiving, Mode::usb, Split::off, false,
       ""},
      {"the tune carrier's AM", 19, Mode::usb, Split::off, 0, 1, "MD5;", Mode::usb, Split::off,
       false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PanelRig rig(c.radio_id);
    rig.s.mode = c.mode;
    rig.s.split = c.split;
    rig.s.vox_on = c.vox;
    rig.s.tune_active = c.tune;
    rig.s.band_rows[6] = row_with_split_and_mode(rig.s.band_rows[6], c.split, c.mode);
    rig.s.poll_asked_after = rig.s.commands_sent;
    rig.forget_spoken();
    take_state_answer(rig.p, c.answer);
    EXPECT_EQ(rig.s.mode, c.want_mode);
    EXPECT_EQ(rig.s.split, c.want_split);
    EXPECT_EQ(rig.s.tx_state > 0, c.want_tx);
    EXPECT_EQ(rig.said(), c.words);
    // The band row holds the radio's mode, as the panel's own mode key would leave it.
    const Mode row_mode = is_known(c.want_mode) ? c.want_mode : c.mode;
    EXPECT_EQ(rig.s.band_rows[6][1], static_cast<char>('0' + number_of(row_mode)));
  }
}

// An answer to a question asked before the panel's own command may predate it: not taken.
TEST(RadioPoll, AStateAnswerOlderThanThePanelsCommandIsLeft) {
  PanelRig rig;
  rig.s.poll_asked_after = rig.s.commands_sent;
  send_command(rig.p, "MD2");
  take_state_answer(rig.p, "MD3;");
  EXPECT_EQ(rig.s.mode, Mode::usb);
}

TEST(SMeter, ScaledByRadio) {
  struct Case {
    int radio_id;
    std::string reply;
    int s_meter;
  } cases[] = {
      // 0 to 30, S9 at 15, +20 dB at 20, +40 dB at 25.
      {19, "SM00015;", 9},
      {21, "SM00015;", 9},
      {23, "SM00015;", 9},
      {23, "SM00003;", 1},
      {23, "SM00012;", 7},
      {23, "SM00017;", 10},
      {23, "SM00020;", 13},
      {23, "SM00030;", 15},
      {23, "SM00000;", 0},
      // TS-480: 0 to 20, S9 at 11.
      {20, "SM00011;", 9},
      {20, "SM00009;", 7},
      {20, "SM00014;", 13},
      {20, "SM00020;", 15},
      // TS-990: the main receiver's 0 to 70, S9 at 35.
      {22, "SM00035;", 9},
      {22, "SM00004;", 1},
      {22, "SM00070;", 15},
      // TS-890: "SM" and four digits, 0 to 70, S9 at 35.
      {24, "SM0035;", 9},
      {24, "SM0027;", 7},
      {24, "SM0048;", 13},
      {24, "SM0070;", 15},
      // The reduced set: two of three digits, in thirds.
      {100, "SM048;", 16},
      {100, "SM084;", 27},
      {100, "SM093;", 27},
      {100, "SM096;", 32},
      // No number.
      {19, "SM000x4;", 0},
      {19, "SM000-4;", 0},
      {19, "SM;", 0},
  };
  for (const auto& c : cases) {
    RadioState s;
    s.radio_id = c.radio_id;
    s.newer_family = c.radio_id == 22 || c.radio_id == 24 ? 1 : 0;
    EXPECT_EQ(s_meter_of(s, c.reply), c.s_meter) << c.radio_id << " " << c.reply;
  }
}

TEST(SMeter, DrawnWithSmallTypeAboveS9) {
  const std::string start[] = {"pen 750 45", "erase to 950", "print S"};
  struct Case {
    int value;
    std::vector<std::string> rest;
  } cases[] = {
      {9, {"print 9  "}},
      {0, {"print 0  "}},
      {10, {"print 9", "font Ariel 20 20", "print +5db", "font Ariel 50 700"}},
      {15, {"print 9", "font Ariel 20 20", "print +40db", "font Ariel 50 700"}},
      {16, {"print 9", "font Ariel 20 20", "font Ariel 50 700"}},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.s_meter = c.value;
    draw_s_meter(rig.p);
    std::vector<std::string> calls(std::begin(start), std::end(start));
    calls.insert(calls.end(), c.rest.begin(), c.rest.end());
    EXPECT_EQ(rig.window.calls, calls) << c.value;
  }
}

// Readings drawn in turn: the field shows the last one alone, nothing of a longer one before.
TEST(SMeter, ShorterReadingLeavesNoInkOfALongerOne) {
  struct Case {
    int value;
    std::vector<std::string> shows;
  } cases[] = {
      {15, {"S", "9", "+40db"}}, {5, {"S", "5  "}},         {13, {"S", "9", "+20db"}},
      {10, {"S", "9", "+5db"}},  {16, {"S", "9"}},          {14, {"S", "9", "+30db"}},
      {0, {"S", "0  "}},         {12, {"S", "9", "+15db"}}, {9, {"S", "9  "}},
  };
  PanelRig rig;
  for (const auto& c : cases) {
    rig.s.s_meter = c.value;
    draw_s_meter(rig.p);
    EXPECT_EQ(rig.window.ink_in(45, 750, 950), c.shows) << c.value;
  }
}

TEST(SMeter, NotDrawnWhileTuning) {
  PanelRig rig;
  rig.s.tune_active = 1;
  rig.s.s_meter = 3;
  take_s_meter_reading(rig.p, "SM00014;");
  EXPECT_EQ(rig.s.s_meter, 3);
  EXPECT_THAT(rig.window.calls, IsEmpty());
}

TEST(SwrReading, ValueFamilyAndPeakHold) {
  struct Case {
    int newer, tx_state, settle, before;
    std::string reply;
    int reading, settle_after;
  } cases[] = {
      {0, 0, 0, 20, "RM10012;", 12, 0},   // receiving: follows the meter
      {1, 0, 0, 0, "RM20012;", 12, 0},    // newer family: its own 70-dot scale
      {1, 0, 0, 0, "RM10012;", 0, 0},     // newer family's SWR field is RM2
      {0, 10, 0, 20, "RM10012;", 20, 0},  // transmitting: peak held
      {1, 10, 0, 15, "RM20012;", 15, 0},  // transmitting: peak held
      {0, 10, 2, 20, "RM10012;", 12, 1},  // still settling: follows, counts down
      {0, 0, 0, 4, "SM00014;", 4, 0},     // no SWR field
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.newer_family = c.newer;
    rig.s.radio_id = c.newer == 1 ? 24 : 19;
    rig.s.tx_state = c.tx_state;
    rig.s.tx_settle_polls = c.settle;
    rig.s.swr_reading = c.before;
    rig.s.swr_text = digits(c.before);
    take_swr_reading(rig.p, c.reply);
    EXPECT_EQ(rig.s.swr_reading, c.reading) << c.reply;
    EXPECT_EQ(rig.s.swr_text, digits(c.reading)) << c.reply;
    EXPECT_EQ(rig.s.tx_settle_polls, c.settle_after) << c.reply;
    EXPECT_THAT(rig.spoken(), IsEmpty()) << "swr_announce 0 keeps quiet";
  }
}

TEST(SwrReading, Radio100AnnouncesTheMeterDigitsOnceWithLeadIn) {
  PanelRig rig;
  rig.s.radio_id = 100;
  rig.s.swr_announce = 1;
  rig.s.tuner_on = false;
  // Its answer to "SW;" is the SWR in tenths.
  take_swr_reading(rig.p, "SW10;");
  EXPECT_THAT(rig.spoken(), ElementsAre("swr", "1", "point", "0", "21"));
  EXPECT_EQ(rig.s.swr_lead_in_said, 1);
  EXPECT_FALSE(rig.s.tuner_on);
  rig.forget_spoken();
  take_swr_reading(rig.p, "SW10;");
  EXPECT_THAT(rig.spoken(), ElementsAre("1", "point", "0"));
}

TEST(AlcReading, PeakKeptOnlyWhileMetering) {
  PanelRig rig(RadioModel::ts2000);
  rig.s.settle_ticks = 3;
  take_alc_reading(rig.p, "RM10050;RM30012;");
  EXPECT_EQ(rig.s.alc_peak, -1);  // not metering: as it starts
  rig.s.alc_metering = 1;
  take_alc_reading(rig.p, "RM10050;RM30012;");
  EXPECT_EQ(rig.s.alc_peak, 12);
  take_alc_reading(rig.p, "RM10050;RM30007;");
  EXPECT_EQ(rig.s.alc_peak, 12);
  EXPECT_THAT(rig.spoken(), IsEmpty());  // settle_ticks not above 10
  // The newer family numbers the ALC meter 1 and reports every meter in one answer.
  rig.s.newer_family = 1;
  rig.s.radio_id = 24;
  take_alc_reading(rig.p, "RM10040;RM20012;RM30000;");
  EXPECT_EQ(rig.s.alc_peak, 20);
}

TEST(AlcReading, SpokenOnceTicksHaveSettled) {
  PanelRig rig(RadioModel::ts2000);
  rig.s.alc_metering = 2;
  rig.s.alc_peak = 20;
  rig.s.settle_ticks = 11;
  take_alc_reading(rig.p, "RM30005;");  // below the peak: the peak is spoken again
  EXPECT_EQ(rig.s.alc_peak, 20);
  EXPECT_THAT(rig.spoken(), ElementsAre("2", "0"));
  EXPECT_EQ(rig.s.settle_ticks, 0);
}

TEST(Simulation, AnswersItselfAndNeverMisses) {
  PanelRig rig(RadioModel::ts2000);
  rig.s.simulation = 1;
  rig.s.last_set_command = "FA00007100000;";
  for (int i = 0; i < 50; ++i) rig.tick();
  EXPECT_EQ(rig.s.poll_misses, 0);
  EXPECT_EQ(rig.s.connected, 1);
  EXPECT_EQ(rig.s.s_meter, 8);  // "SM00014" on the 0 to 30 scale
  EXPECT_EQ(rig.s.frequency_hz, 7100000);
}

TEST(Simulation, MadeUpMeterAnswers) {
  struct Case {
    int radio_id, newer, tune, alc;
    std::deque<int> random;
    std::string answer;
  } cases[] = {
      {19, 0, 0, 0, {}, "SM00014"},
      {100, 0, 0, 0, {}, "SM048"},
      {24, 1, 0, 0, {}, "SM0070"},
      {19, 0, 1, 0, {}, "RM10050"},
      {19, 0, 1, 1, {12}, "RM10050;RM30012"},
      {19, 0, 0, 1, {31 + 7}, "RM10050;RM30007"},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.poll_meter_turn = 0;  // the meter was asked last
    rig.s.radio_id = c.radio_id;
    rig.s.newer_family = c.newer;
    rig.s.tune_active = c.tune;
    rig.s.alc_metering = c.alc;
    rig.random.values = c.random;
    EXPECT_EQ(simulated_poll_answer(rig.p), c.answer) << c.answer;
  }
  PanelRig freq;
  freq.s.poll_meter_turn = 1;
  freq.s.last_set_command = "FB00014200000;";
  EXPECT_EQ(simulated_poll_answer(freq.p), "FB00014200000;");
}

TEST(Simulation, NewerFamilyShowsS9Plus40) {
  PanelRig rig;
  rig.s.simulation = 1;
  rig.s.radio_id = 24;
  rig.s.newer_family = 1;
  for (int i = 0; i < 4; ++i) rig.tick();
  EXPECT_EQ(rig.s.s_meter, 15);  // "SM0070": the top of the 0 to 70 scale
  EXPECT_THAT(rig.window.printed(), Contains("+40db"));
}

}  // namespace
}  // namespace veltra
