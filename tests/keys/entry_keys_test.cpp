#include "keys/entry_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "panel_rig.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(FrequencyEntry, TypedFrequenciesTuneInTheRowsModeAndPreamplifier) {
  // The digits after the point are padded to six to make hertz: 14.074 is 14,000,000 + 074,000,
  // sent as eleven digits, FA00014074000. Mode and preamplifier come from the band's row, so E7
  // moves USB to LSB.
  struct Case {
    Mode mode_before;
    std::string keys, command;
    int band;
    Mode mode;
    std::string mode_command, preamp_command;
  } cases[] = {
      {Mode::usb, "E14.074\n", "FA00014074000", 6, Mode::usb, "MD2", "PA1"},
      {Mode::usb, "E7\n", "FA00007000000", 4, Mode::lsb, "MD1", "PA0"},
      {Mode::fm_narrow, "E145.5\n", "FA00145500000", 12, Mode::fm_narrow, "MD4",
       "PA0"},  // the 2 m row holds FM
      {Mode::usb, "E14.007\n", "FA00014007000", 6, Mode::usb, "MD2",
       "PA1"},  // zeros after the point stay
      {Mode::usb, "E14.050\n", "FA00014050000", 6, Mode::usb, "MD2", "PA1"},
      {Mode::usb, "E432.1\n", "FA00432100000", 13, Mode::fm_narrow, "MD4", "PA0"},
  };
  for (const auto& c : cases) {
    PanelRig r(RadioModel::ts590s);
    r.s.mode = c.mode_before;
    r.type(c.keys);
    const std::string line = r.written();
    // The frequency before the mode: a radio with band memories recalls its own mode on the
    // band change, and the mode command after it puts the row's mode back.
    EXPECT_TRUE(in_order(line, {c.command, c.mode_command, c.preamp_command})) << c.keys << line;
    EXPECT_EQ(r.s.band, c.band) << c.keys;
    EXPECT_EQ(r.s.mode, c.mode) << c.keys;
    EXPECT_EQ(r.words().back(), "ok") << c.keys;
  }
}

TEST(FrequencyEntry, WordsOfATypedFrequency) {
  PanelRig r;
  r.type("E14.074\n");
  EXPECT_THAT(r.words(), ElementsAre("EF", "1", "4", "point", "0", "7", "4", "preamp", "on", "ok"));
}

TEST(FrequencyEntry, OutOfRangeMegahertzCloseTheEntryAndEnterSendsNothing) {
  // No digits at all (E, Enter) would be 0 Hz.
  for (const std::string keys : {"E0\n", "E440\n", "E1000\n", "E\n", "E.\n"}) {
    PanelRig r;
    // The row and mode are given values that a valid entry could change; a refused entry must
    // leave both as they were.
    const std::string fm_row = "05A00014200000B000142000009990";
    r.s.band_rows[6] = fm_row;
    r.s.mode = Mode::fm_narrow;
    r.type(keys);
    EXPECT_THAT(r.words(), ::testing::Contains("invalid")) << keys;
    // Only E's own pass through the tuning rule, which re-sends the frequency in use.
    EXPECT_EQ(r.written(), "FA00014200000;") << keys;
    EXPECT_EQ(r.s.freq_entry_active, 0);
    EXPECT_EQ(r.s.mode, Mode::fm_narrow) << keys;
    EXPECT_EQ(r.s.band_rows[6].str(), fm_row) << keys;
  }
}

TEST(FrequencyEntry, FinerThanAHertzIsRefusedNotSent) {
  PanelRig r;
  // Seven digits after the point, then more than an int could hold.
  r.type("E14.1234567\n");
  EXPECT_EQ(r.words().back(), "invalid");
  r.forget();
  r.type("E14.123456789012345\n");
  EXPECT_EQ(r.words().back(), "invalid");
  // Not even a cut-off value may go out: 14.1234567 shortened to whole hertz would begin
  // FA000141234.
  EXPECT_THAT(r.written(), Not(HasSubstr("FA000141234"))) << r.written();
  // Six digits are whole hertz and go through.
  r.type("E14.123456\n");
  EXPECT_THAT(r.written(), HasSubstr("FA00014123456;"));
}

TEST(FrequencyEntry, FmNarrowRowBelow25MegahertzGivesAm) {
  PanelRig r(RadioModel::ts590s);
  // 7.1 MHz falls in row 4, which now holds narrow FM; this low the entry switches to AM instead,
  // hence MD5.
  r.s.band_rows[4] = "05A00007100000B000071000009990";
  r.type("E7.1\n");
  EXPECT_EQ(r.s.mode, Mode::am);
  EXPECT_TRUE(in_order(r.written(), {"FA00007100000", "MD5"})) << r.written();
}

TEST(FrequencyEntry, OutsideEveryRowKeepsTheModeEndsSplitAndSwitchesThePreampOff) {
  PanelRig r(RadioModel::ts590s);
  r.s.split = Split::said;
  r.s.preamp_on = 1;
  // 12 MHz is in no band row, so band becomes 99. With no row to take a mode from, USB is sent
  // again as MD2, and the preamplifier goes off.
  r.type("E12\n");
  EXPECT_EQ(r.s.band, 99);
  EXPECT_EQ(r.s.mode, Mode::usb);
  EXPECT_EQ(r.s.split, Split::off);
  EXPECT_EQ(r.s.preamp_on, 0);
  // The radio leaves split too, before the frequency goes to VFO A.
  EXPECT_TRUE(in_order(r.written(), {"FT0", "FR0", "FA00012000000", "MD2", "PA0"})) << r.written();
  EXPECT_THAT(r.words(), ::testing::IsSupersetOf({"split", "off", "ok"}));
}

TEST(FrequencyEntry, EnterWithoutAnOpenEntryDoesNothingOnceEWasUsed) {
  PanelRig r;
  // After a finished entry Enter still belongs to the frequency rule and stays silent; on a rig
  // where E was never used it goes on to the tuning rule, which re-sends the frequency.
  r.type("E7\n");
  r.forget();
  r.press(vk::enter);
  EXPECT_THAT(r.commands(), IsEmpty());
  EXPECT_THAT(r.words(), IsEmpty());
}

TEST(ToneEntry, TypedTonesAndTheirCommands) {
  // Exactly two digits are needed, so 8 and 123 are refused. Tones with a CTCSS number also send
  // CN; 42, like 39 on the TS-2000, goes without it. The last command, CT1 or TO1, depends on the
  // model.
  struct Case {
    int radio_id;
    std::string keys, line;
    std::vector<std::string> words;
  } cases[] = {
      // The tone number is read back ("TN;") before the rest of the tone follows.
      {21, "I08\n", "TN08;TN;CN08;CT1;", {"ec", "0", "8", "ctcss", "on"}},
      {24, "I08\n", "TN08;TN;CN08;TO1;", {"ec", "0", "8", "ctcss", "on"}},
      // The TS-990's tones name the main receiver.
      {22, "I08\n", "TN008;TN0;CN008;TO1;", {"ec", "0", "8", "ctcss", "on"}},
      {21, "I42\n", "TN42;TN;CT1;", {"ec", "4", "2", "ctcss", "on"}},
      // The TS-2000 has tones 01 to 39 (39 the 1750 Hz burst, without a CTCSS number).
      {19, "I39\n", "TN39;TN;CT1;", {"ec", "3", "9", "ctcss", "on"}},
      {19, "I40\n", "", {"ec", "4", "0", "invalid"}},
      {19, "I00\n", "", {"ec", "0", "0", "invalid"}},
      {21, "I8\n", "", {"ec", "8", "invalid"}},
      {21, "I43\n", "", {"ec", "4", "3", "invalid"}},
      {21, "I123\n", "", {"ec", "1", "2", "3", "invalid"}},
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    r.s.mode = Mode::fm_narrow;
    r.type(c.keys);
    EXPECT_EQ(r.written(), c.line) << c.keys;
    EXPECT_EQ(r.words(), c.words) << c.keys;
  }
}

TEST(ToneEntry, IWithATone0nSwitchesItOff) {
  PanelRig r(RadioModel::ts590s);
  r.s.mode = Mode::fm_wide;
  r.type("I08\n");
  r.forget();
  r.type("I");
  EXPECT_EQ(r.written(), "CT0;");
  EXPECT_THAT(r.words(), ElementsAre("ctcss", "off"));
  EXPECT_EQ(r.s.tone_text, "999");
  EXPECT_EQ(r.s.tone_active, 0);
}

TEST(ToneEntry, WithAToneSetEnterAndDigitsBelongToTheOtherEntries) {
  PanelRig r(RadioModel::ts590s);
  r.s.mode = Mode::fm_narrow;
  r.type("I08\n");
  // Answers are keyed by the command without its semicolon. The value is what follows EX0310000,
  // so 050 is spoken.
  r.answers["EX0310000"] = "EX0310000050;";
  r.forget();
  // The first Enter ends the menu number; a second with no digits asks for the value, while digits
  // before it set one.
  r.type("N031\n\n");
  EXPECT_THAT(r.words(), ElementsAre("mn", "0", "3", "1", "mp", "0", "5", "0"));
  r.type("N031\n060\n");
  EXPECT_EQ(r.words().back(), "ok");
  r.type("7\n");  // stray keys
  EXPECT_THAT(r.words(), IsEmpty());
  EXPECT_EQ(r.s.tone_text, "008");
  EXPECT_EQ(r.s.tone_active, 1);
  EXPECT_THAT(r.written(), Not(HasSubstr("CT0")));
}

TEST(ToneEntry, AMenuEntryOpenedMeanwhileKeepsItsEnterAndDigits) {
  PanelRig r(RadioModel::ts590s);
  r.s.mode = Mode::fm_narrow;
  // N is pressed before the tone's Enter, so both entries are open and the menu takes the keys.
  // The tone keeps its typed 08 until an Enter of its own.
  r.type("I08N031\n060\n");
  EXPECT_EQ(r.written(), "EX0310000060;");
  EXPECT_EQ(r.s.tone_text, "08");
  r.forget();
  r.press(vk::enter);  // the tone's own Enter, once the menu is done
  EXPECT_EQ(r.written(), "TN08;TN;CN08;CT1;");
}

TEST(ToneEntry, AnotherKeyBeforeTheFirstDigitAbandonsIt) {
  PanelRig r;
  r.s.mode = Mode::fm_narrow;
  r.type("IF");
  EXPECT_EQ(r.s.tone_active, 0);
  EXPECT_EQ(r.words().front(), "ec");
  r.forget();
  r.press(vk::enter);  // nothing left to confirm
  EXPECT_THAT(r.written(), Not(HasSubstr("TN")));
}

TEST(ToneEntry, NotAvailableOnTheReducedRadio) {
  PanelRig r(100);
  r.s.mode = Mode::fm_narrow;
  r.type("I");
  EXPECT_THAT(r.words(), ElementsAre("na"));
  EXPECT_EQ(r.s.tone_active, 0);
}

// The radio's menu: read and set in each family's form.
TEST(MenuEntry, ReadSpeaksTheValueFromTheAnswer) {
  // The question is EX, the menu number and, on radios 21 and 19, four zeros; 24 and 22 take
  // five-digit numbers without them. An empty answer means the radio stays silent.
  struct Case {
    int radio_id;
    std::string keys, question, answer;
    std::vector<std::string> value;
  } cases[] = {
      {21, "N031\n\n", "EX0310000", "EX0310000050;", {"0", "5", "0"}},
      {19, "N019\n\n", "EX0190000", "EX0190000001;", {"0", "0", "1"}},
      {24, "N00011\n\n", "EX00011", "EX00011 001;", {"0", "0", "1"}},
      {22, "N00605\n\n", "EX00605", "EX00605 1.5;", {"1", "point", "5"}},
      {21, "N031\n\n", "EX0310000", "?;", {"invalid"}},  // refused, as a refused set is
      {21, "N099\n\n", "EX0990000", "", {}},             // no answer: nothing to speak
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    r.answers[c.question] = c.answer;
    r.serial.feed(r.radio_port, "FA00014200000;");  // a poll answer still waiting
    r.type(c.keys);
    EXPECT_EQ(r.written(), c.question + ";") << c.keys;
    std::vector<std::string> words = {"mn"};
    // For N031\n\n the first Enter is at index 4, so substr(1, 3) gives 031, one spoken word per
    // digit.
    for (char d : c.keys.substr(1, c.keys.find('\n') - 1)) words.push_back(std::string(1, d));
    words.push_back("mp");
    words.insert(words.end(), c.value.begin(), c.value.end());
    EXPECT_EQ(r.words(), words) << c.keys;
    EXPECT_EQ(r.s.entry_state, EntryState::none);
    // Polling must resume after a refusal or silence too, or the pause would outlast the menu
    // entry.
    EXPECT_EQ(r.s.poll_paused, 0);
    EXPECT_EQ(r.s.poll_pending, 0);
  }
}

TEST(MenuEntry, SetSendsTheFamilysFormAndReportsARefusal) {
  struct Case {
    int radio_id;
    std::string keys, command, answer, last_word;
  } cases[] = {
      {21, "N031\n060\n", "EX0310000060", "", "ok"},
      {24, "N00011\n001\n", "EX00011 001", "", "ok"},
      {21, "N031\n6\n", "EX03100006", "?;", "invalid"},  // the radio refused it
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    // Without an entry in answers the radio says nothing to the command, which counts as accepted;
    // the reply ?; makes it invalid. The value goes out as typed: a single 6 is not padded.
    if (!c.answer.empty()) r.answers[c.command] = c.answer;
    r.type(c.keys);
    EXPECT_EQ(r.written(), c.command + ";") << c.keys;
    EXPECT_EQ(r.words().back(), c.last_word) << c.keys;
    EXPECT_EQ(r.s.entry_state, EntryState::none);
  }
}

TEST(MenuEntry, WrongLengthOrNumberBeyondTheMenuIsRefusedWithoutSending) {
  struct Case {
    int radio_id;
    // Radio 21 takes three digits and 24 five; 200 and 999 have the right length but lie beyond
    // the menu. Keys after the refusing Enter are strays and must leave invalid as the last word.
    std::string keys;
  } cases[] = {
      {21, "N12\n"}, {21, "N0123\n"}, {24, "N011\n"}, {21, "N200\n5\n"}, {21, "N999\n1\n"},
  };
  for (const auto& c : cases) {
    PanelRig r(c.radio_id);
    r.type(c.keys);
    EXPECT_EQ(r.words().back(), "invalid") << c.keys;
    EXPECT_THAT(r.written(), Not(HasSubstr("EX"))) << c.keys;
    EXPECT_EQ(r.s.entry_state, EntryState::none) << c.keys;
  }
  PanelRig r(100);
  r.type("N");
  EXPECT_THAT(r.words(), ElementsAre("na"));
  EXPECT_EQ(r.s.entry_state, EntryState::none);
}

TEST(MenuEntry, PollIsPausedDuringTheExchange) {
  PanelRig r(RadioModel::ts590s);
  // Still -1 at the end would mean that no EX command was seen, as distinct from 0, not paused.
  int paused_at_question = -1;
  // Kept and called from the replacement, so the rig's simulated radio goes on answering.
  const auto radio = r.serial.on_write;
  r.serial.on_write = [&](int port, const std::string& bytes, FakeSerial::Port& line) {
    if (bytes.rfind("EX", 0) == 0) paused_at_question = r.s.poll_paused;
    radio(port, bytes, line);
  };
  r.type("N031\n\n");
  EXPECT_EQ(paused_at_question, 1);
  EXPECT_EQ(r.s.poll_paused, 0);
}

}  // namespace
}  // namespace veltra
