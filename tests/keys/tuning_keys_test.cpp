/*
 * Key presses go into a PanelRig, and the tests compare three results with what the key rules
 * should give: the panel state, the text written to the radio port and the words spoken. Most
 * tests run a table of cases and build a new rig for each, so nothing carries over from one case
 * to the next. Within one rig, written and spoken text piles up until forget_written or
 * forget_spoken clears it. Where a test sets no mode, band or frequency, its numbers rest on the
 * rig's own start: USB on band row 6 at 14,200,000 Hz. Answers of the radio are fed to the port
 * before the key is pressed.
 */
#include "keys/tuning_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/command_forms.h"
#include "memory/channel_record.h"
#include "panel_rig.h"
#include "platform/key_codes.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The number is hertz, padded with zeros on the left: 7100000 has seven digits and gets four
// zeros. The closing semicolon is not part of the result, so callers that compare with sent text
// add it.
TEST(FrequencyCommand, ElevenDigitsWithLeadingZeros) {
  EXPECT_EQ(frequency_command(7100000), "FA00007100000");
  EXPECT_EQ(frequency_command(500000), "FA00000500000");
  EXPECT_EQ(frequency_command(145000000), "FA00145000000");
  // A negative frequency comes out as zero, since a minus sign would spoil the field of eleven
  // digits.
  EXPECT_EQ(frequency_command(-5), "FA00000000000");
}

// Plus and minus step 1 MHz, Page Up and Page Down 10 kHz, the arrows 100 Hz or, in CW, 10 Hz. The
// 12.5 kHz page step needs both narrow FM and band row 12 or 14: 145000000 + 12500 = 145012500.
// The choice goes by the row number and not by the frequency, so the same 145 MHz under band 99
// moves 10 kHz.
TEST(TuningRule, StepsByKeyModeAndBand) {
  struct Case {
    int key;
    Mode mode;
    // A step that would pass below zero is dropped whole, not cut to zero: 500000 - 1000000 is
    // negative, so the expected frequency stays 500000.
    int band, from, to;
  } cases[] = {
      {vk::equals, Mode::usb, 6, 14200000, 15200000},
      {vk::pad_plus, Mode::usb, 6, 14200000, 15200000},
      {vk::minus, Mode::usb, 6, 14200000, 13200000},
      {vk::pad_minus, Mode::usb, 6, 14200000, 13200000},
      {vk::page_up, Mode::fm_narrow, 12, 145000000, 145012500},  // FM narrow on 2 m: 12.5 kHz
      {vk::page_down, Mode::fm_narrow, 14, 145000000, 144987500},
      {vk::page_up, Mode::fm_wide, 12, 145000000, 145010000},    // FM wide: 10 kHz
      {vk::page_up, Mode::fm_narrow, 11, 51000000, 51010000},    // 6 m is not a 12.5 kHz row
      {vk::page_up, Mode::fm_narrow, 99, 145000000, 145010000},  // free frequency
      {vk::right, Mode::cw, 6, 14200000, 14200010},              // CW: 10 Hz
      {vk::left, Mode::cw, 6, 14200000, 14199990},
      {vk::right, Mode::usb, 6, 14200000, 14200100},  // SSB: 100 Hz
      {vk::left, Mode::am, 6, 14200000, 14199900},
      {vk::minus, Mode::usb, 1, 500000, 500000},  // never below 0 Hz
      {'D', Mode::usb, 6, 14200000, 14200000},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.mode = c.mode;
    rig.s.band = c.band;
    rig.s.frequency_hz = c.from;
    rig.press(c.key);
    EXPECT_EQ(rig.s.frequency_hz, c.to) << c.key << " mode " << c.mode;
    // The command is expected even when the frequency did not move, as in the cases of minus at
    // 500 kHz and of D.
    EXPECT_EQ(rig.written(), frequency_command(c.to) + ";") << c.key << " mode " << c.mode;
    EXPECT_THAT(rig.spoken(), IsEmpty());
  }
}

// A pending bandwidth entry must not catch the paging key: Page Up still adds 10 kHz to the rig's
// 14.2 MHz.
TEST(TuningRule, SplitStillTunesInBandwidthState) {
  PanelRig rig;
  rig.s.entry_state = EntryState::bandwidth;
  rig.press(vk::page_up);
  EXPECT_EQ(rig.s.frequency_hz, 14210000);
}

// In narrow FM the arrows move the squelch by 5 and hold it within 0 to 255, so 253 goes to 255
// and 3 goes to 0. Radio 24 takes three digits after SQ, while the others that have the command
// take a zero and then three digits. Radio 100 gets no command and says "na", yet its stored level
// still moves from 50 to 55.
TEST(TuningRule, SquelchInNarrowFm) {
  struct Case {
    int key, radio_id, from, to;
    std::string command;
    std::vector<std::string> words;
  } cases[] = {
      // Between the ends each step says the new level; at the ends only their word.
      {vk::right, 19, 50, 55, "SQ0055;", {"5", "5"}},
      {vk::right, 23, 253, 255, "SQ0255;", {"max"}},
      {vk::left, 20, 3, 0, "SQ0000;", {"0"}},
      {vk::left, 21, 5, 0, "SQ0000;", {"0"}},
      {vk::left, 24, 50, 45, "SQ045;", {"4", "5"}},
      {vk::left, 24, 6, 1, "SQ001;", {"1"}},
      {vk::right, 24, 255, 255, "SQ255;", {"max"}},
      {vk::right, 22, 50, 55, "SQ0055;", {"5", "5"}},  // the main receiver's squelch
      {vk::right, 100, 50, 55, "", {"na"}},            // no squelch command at all
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.mode = Mode::fm_narrow;
    rig.s.radio_id = c.radio_id;
    // The rig was built before the id was changed, so the family flag has to be worked out again
    // to agree with it.
    rig.s.newer_family = is_newer_family_id(c.radio_id) ? 1 : 0;
    rig.s.squelch = c.from;
    rig.press(c.key);
    EXPECT_EQ(rig.s.squelch, c.to) << c.from;
    EXPECT_EQ(rig.written(), c.command) << c.from;  // no frequency command
    EXPECT_EQ(rig.spoken(), c.words) << c.from;
    // The arrows that tune in other modes must leave the frequency alone here.
    EXPECT_EQ(rig.s.frequency_hz, 14200000);
  }
}

TEST(FrequencyReadout, SaysNcWithoutRadio) {
  PanelRig rig;
  rig.s.connected = 0;
  rig.press('F');
  EXPECT_THAT(rig.spoken(), ElementsAre("nc"));
}

// The first character of the tone text picks the word and is not spoken itself: a digit gives
// "ctcss", N or R gives "dcs". The other two characters follow one by one, so N23 ends in "dcs",
// "2", "3". With the tone inactive, the mode is the last word.
TEST(FrequencyReadout, ToneWordsCloseTheReadout) {
  struct Case {
    std::string tone;
    int active;
    std::vector<std::string> tail;
  } cases[] = {
      {"008", 1, {"ctcss", "0", "8"}},
      {"N23", 1, {"dcs", "2", "3"}},
      {"R71", 1, {"dcs", "7", "1"}},
      {"008", 0, {"usb.wav"}},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.tone_text = c.tone;
    rig.s.tone_active = c.active;
    // A power entry is left open on purpose, to show that F closes it.
    rig.s.entry_state = EntryState::power;
    rig.press('F');
    const auto words = rig.spoken();
    // This has to stop the test on a short list, because the subtraction below would otherwise
    // point before the first word.
    ASSERT_GE(words.size(), c.tail.size()) << c.tone;
    EXPECT_EQ(std::vector<std::string>(words.end() - static_cast<long>(c.tail.size()), words.end()),
              c.tail)
        << c.tone;
    EXPECT_EQ(rig.s.entry_state, EntryState::none);
    EXPECT_EQ(rig.written(), "FA;");  // the frequency question alone
  }
}

// F asks the radio: its answer is spoken, not the band row (which the poll writes only from
// the second answer in a new band, and which may hold a frequency the radio refused).
TEST(FrequencyReadout, SpeaksTheRadiosAnswerThenTheMode) {
  PanelRig rig;
  // The reader has to pass over the SM answer and go on to the FA one. The 6,100,000 Hz are then
  // read out in megahertz without trailing zeros.
  rig.serial.feed(rig.radio_port, "SM00005;FA00006100000;");  // the poll's answer may come first
  rig.press('F');
  EXPECT_EQ(rig.written(), "FA;");
  EXPECT_THAT(rig.spoken(), ElementsAre("delay", "6", "point", "1", "mhz", "usb.wav"));
  // The answer only decides what is said. Band row 6 stays current although 6.1 MHz is far from
  // its 14.2 MHz.
  EXPECT_EQ(rig.s.band, 6);
}

// Without an answer, right after a band change the radio has not answered yet: F speaks the
// current band's row and leaves the band as it is.
TEST(FrequencyReadout, WithoutAnAnswerSpeaksTheCurrentBandRowAndMovesNoBand) {
  // Nothing is fed to the port in this test, so the frequency can only come from what the panel
  // already holds.
  PanelRig rig;
  rig.s.band = 4;
  rig.s.band_rows[4] = kTestRows[4];  // 7.1 MHz
  rig.press('F');
  EXPECT_THAT(rig.spoken(), ElementsAre("delay", "7", "point", "1", "mhz", "usb.wav"));
  EXPECT_EQ(rig.s.band, 4);
}

// Which VFO counts as the other one depends on split: with split on, X F asks for FA, with split
// off for FB. The spoken order differs too, "vfoa" coming before the delay and "vfob" after it.
TEST(FrequencyReadout, AlternateStateReadsTheOtherVfoAndRestoresSplit) {
  // In split, announced or not yet, X F names VFO A as F names VFO B.
  for (const Split split : {Split::said, Split::unsaid}) {
    SCOPED_TRACE(static_cast<int>(split));
    PanelRig announced;
    announced.s.split = split;
    announced.s.entry_state = EntryState::alternate;
    announced.serial.feed(announced.radio_port, "FA00014200000;");
    announced.press('F');
    EXPECT_EQ(announced.written(), "FA;");
    EXPECT_THAT(announced.spoken(),
                ElementsAre("vfoa", "delay", "1", "4", "point", "2", "mhz", "usb.wav"));
    // The exact value has to come back, not just some split: unsaid means that the word "split" is
    // still to be spoken with the next frequency.
    EXPECT_EQ(announced.s.split, split);
    EXPECT_EQ(announced.s.entry_state, EntryState::none);
  }

  PanelRig plain;
  plain.s.entry_state = EntryState::alternate;  // split off: reads VFO B
  plain.serial.feed(plain.radio_port, "FB00014250000;");
  plain.press('F');
  EXPECT_EQ(plain.written(), "FB;");
  EXPECT_THAT(plain.spoken(),
              ElementsAre("delay", "vfob", "1", "4", "point", "2", "5", "mhz", "usb.wav"));
  EXPECT_EQ(plain.s.split, Split::off);
}

TEST(FrequencyReadout, FreeFrequencyStaysInsideTheBandTable) {
  PanelRig rig;
  // The rows end at 14, so 99 must not be used as an index into them.
  rig.s.band = 99;  // a typed frequency outside every row, not yet answered by the radio
  // With no earlier reply and nothing on the port, the test leaves the frequency words open and
  // asks only that the readout ends with the mode.
  rig.s.last_frequency_reply = "";
  rig.press('F');
  ASSERT_FALSE(rig.spoken().empty());
  EXPECT_EQ(rig.spoken().back(), "usb.wav");
  EXPECT_EQ(rig.s.entry_state, EntryState::none);
}

// The cycle runs LSB, USB, CW, AM, FM narrow and back to LSB, leaving out what the band or radio
// does not allow. Row 4 has no FM, so AM goes on to LSB there. Under band 99 the frequency
// decides: 26 MHz skips FM, 27 MHz has it. Radio 100 skips AM, going from CW to LSB. From either
// FM width the next mode is LSB.
TEST(ModeKey, CyclesTheModesTheBandAllows) {
  // The mode command goes out first; FM narrow and wide are one mode of the radio.
  struct Case {
    int radio_id, band, frequency_hz;
    Mode from, to;
    const char* command;
    const char* word;
  } cases[] = {
      {19, 4, 7100000, Mode::lsb, Mode::usb, "MD2;", "usb.wav"},
      {19, 4, 7100000, Mode::usb, Mode::cw, "MD3;", "cw.wav"},
      {19, 4, 7100000, Mode::cw, Mode::am, "MD5;", "am.wav"},
      {19, 4, 7100000, Mode::am, Mode::lsb, "MD1;", "lsb.wav"},
      {24, 10, 28500000, Mode::am, Mode::fm_narrow, "OM04;", "nar.wav"},
      {24, 12, 145000000, Mode::fm_narrow, Mode::lsb, "OM01;", "lsb.wav"},
      {19, 12, 145000000, Mode::fm_wide, Mode::lsb, "MD1;", "lsb.wav"},
      {19, 99, 26000000, Mode::am, Mode::lsb, "MD1;", "lsb.wav"},
      {19, 99, 27000000, Mode::am, Mode::fm_narrow, "MD4;", "nar.wav"},
      {100, 10, 28500000, Mode::cw, Mode::lsb, "MD1;", "lsb.wav"},
      {100, 4, 7100000, Mode::usb, Mode::cw, "MD3;", "cw.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("radio " + std::to_string(c.radio_id) + " band " + std::to_string(c.band) +
                 " mode " + std::to_string(number_of(c.from)));
    PanelRig rig;
    rig.s.radio_id = c.radio_id;
    rig.s.newer_family = is_newer_family_id(c.radio_id) ? 1 : 0;
    // This follows the id and the family flag because the command text differs by radio: FM narrow
    // is OM04; on radio 24 and MD4; on radio 19.
    set_mode_commands(rig.s);
    rig.s.band = c.band;
    rig.s.frequency_hz = c.frequency_hz;
    rig.s.mode = c.from;
    rig.press('M');
    EXPECT_EQ(rig.s.mode, c.to);
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // command and lets others follow.
    EXPECT_EQ(rig.written().rfind(c.command, 0), 0u) << rig.written();
    ASSERT_FALSE(rig.spoken().empty());
    EXPECT_EQ(rig.spoken().back(), c.word);
  }
}

TEST(AlternateState, XThenMSwapsFmAndFmNarrow) {
  PanelRig rig;
  rig.s.mode = Mode::fm_narrow;
  rig.s.band = 12;
  rig.press('X');
  EXPECT_THAT(rig.spoken(), ElementsAre("extcm", "on"));
  rig.press('M');
  EXPECT_EQ(rig.s.mode, Mode::fm_wide);
  EXPECT_EQ(rig.s.entry_state, EntryState::none);
  rig.press('X');
  rig.press('M');
  EXPECT_EQ(rig.s.mode, Mode::fm_narrow);
  // A second X takes the first one back: the state closes with the word "off" and no mode key is
  // needed.
  rig.press('X');
  rig.press('X');
  EXPECT_EQ(rig.s.entry_state, EntryState::none);
  EXPECT_EQ(rig.spoken().back(), "off");
}

// A mode key says what became of a tone in use: FM wide and narrow both carry it, the other
// modes switch it off.
TEST(ModeKeys, SayWhatBecameOfTheTone) {
  // Each case starts with tone 008 in use, and the tail lists the last words expected. Swapping
  // the FM width keeps the tone and names it again, while leaving FM sends CT0; and says that it
  // is off.
  struct Case {
    const char* name;
    std::vector<int> keys;
    Mode from, to;
    int tone_active;
    const char* tone_off;  // "" when none may be sent
    std::vector<std::string> tail;
  } cases[] = {
      {"X M to FM wide",
       {'X', 'M'},
       Mode::fm_narrow,
       Mode::fm_wide,
       1,
       "",
       {"fm.wav", "ctcss", "0", "8"}},
      {"X M to FM narrow",
       {'X', 'M'},
       Mode::fm_wide,
       Mode::fm_narrow,
       1,
       "",
       {"nar.wav", "ctcss", "0", "8"}},
      {"M to LSB", {'M'}, Mode::fm_narrow, Mode::lsb, 0, "CT0;", {"lsb.wav", "ctcss", "off"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig(RadioModel::ts2000);
    rig.s.band = 12;
    rig.s.mode = c.from;
    rig.s.tone_active = 1;
    rig.s.tone_text = "008";
    for (int k : c.keys) rig.press(k);
    EXPECT_EQ(rig.s.mode, c.to);
    EXPECT_EQ(rig.s.tone_active, c.tone_active);
    // Switching the tone off also replaces its text by "999", the same filler that the band rows
    // carry when they hold no tone.
    EXPECT_EQ(rig.s.tone_text, c.tone_active == 1 ? "008" : "999");
    if (*c.tone_off == '\0')
      EXPECT_THAT(rig.written(), Not(HasSubstr("CT0"))) << rig.written();
    else
      EXPECT_THAT(rig.written(), HasSubstr(c.tone_off));
    const auto words = rig.spoken();
    ASSERT_GE(words.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(words.end() - c.tail.size(), words.end()), c.tail);
  }
  // Without a tone in use, the mode is the last word and nothing about a tone follows it.
  PanelRig no_tone(RadioModel::ts2000);
  no_tone.s.band = 12;
  no_tone.s.mode = Mode::fm_narrow;
  no_tone.press('X');
  no_tone.press('M');
  EXPECT_EQ(no_tone.spoken().back(), "fm.wav");
}

TEST(AlternateState, AnotherKeyResendsTheModeAndAdjustsNothing) {
  PanelRig rig(RadioModel::ts2000);
  rig.s.ssb_filter = 7;
  rig.press('X');
  // X has already spoken, so both records are emptied to let the checks below see the Up key
  // alone.
  rig.forget_spoken();
  rig.forget_written();
  rig.press(vk::up);
  EXPECT_EQ(rig.s.mode, Mode::usb);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
  EXPECT_EQ(rig.s.entry_state, EntryState::none);
  EXPECT_EQ(rig.written().rfind("MD2;", 0), 0u) << rig.written();
  EXPECT_THAT(rig.spoken(), ElementsAre("usb.wav"));
}

// V on starts split on the current frequency and remembers the old command without its semicolon.
// V off goes back to that remembered 14.2 MHz, not to the 14.21 MHz tuned since. The commands
// depend on the radio: FT1 for 19, 23 and 24, FT2 for 100, and the CB and TB pair for 22.
TEST(SplitKey, OnGivesVfoBTheFrequencyOffPutsEverythingBackOnVfoA) {
  struct Case {
    int radio_id;
    const char* on;
    const char* off;
  } cases[] = {
      {19, "FT1;FB00014200000;", "FT0;FR0;FA00014200000;"},
      {23, "FT1;FB00014200000;", "FT0;FR0;FA00014200000;"},
      {24, "FT1;FB00014200000;", "FT0;FR0;FA00014200000;"},
      {22, "CB0;TB1;FB00014200000;", "TB0;FA00014200000;"},
      {100, "FT2;FB00014200000;", "FT0;FR0;FA00014200000;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio_id);
    PanelRig rig;
    rig.s.radio_id = c.radio_id;
    rig.s.last_set_command = "FA00014200000;";
    rig.s.frequency_hz = 14210000;  // tuned since; the row still holds 14.2 MHz
    rig.s.entry_state = EntryState::bandwidth;
    rig.press('V');
    EXPECT_EQ(rig.s.split, Split::unsaid);
    EXPECT_EQ(rig.s.entry_state, EntryState::none);
    EXPECT_EQ(rig.s.split_base_command, "FA00014200000");
    std::string on = c.on;
    // The table shows 14.2 MHz, but VFO B gets the tuned frequency. In "FT1;FB00014200000;" FB
    // stands at 4, so the eleven digits from 6 on are replaced.
    on.replace(on.find("FB") + 2, 11, "00014210000");
    EXPECT_EQ(rig.written(), on);
    EXPECT_THAT(rig.spoken(), IsEmpty());  // "split" comes with the next frequency shown
    rig.forget_written();
    // Set by hand, as if the frequency shown next had already brought the word "split".
    rig.s.split = Split::said;
    rig.press('V');
    EXPECT_EQ(rig.s.split, Split::off);
    EXPECT_EQ(rig.written(), c.off);  // and no second frequency command
    EXPECT_THAT(rig.spoken(), ElementsAre("split", "off"));
    EXPECT_EQ(rig.s.skip_next_send, 0);
  }
}

TEST(SplitKey, OffStoresTheToneInTheRowUnlessRelaying) {
  for (int relay : {0, 1}) {
    PanelRig rig;
    rig.s.split = Split::said;
    rig.s.tone_text = "008";
    rig.s.relay_active = relay;
    rig.s.key_held = 0;
    // The event and key code are filled in by hand because no key press goes through the rig here.
    rig.p.event = {EventKind::key_down, 'V'};
    rig.s.key_code = 'V';
    // Through the rules directly: a key-down from the window would clear relay_active first.
    toggle_split(rig.p);
    // The row ends in three tone characters and the preamp digit: 008 and 1 normally, 999 and 1
    // while relaying.
    EXPECT_EQ(rig.s.band_rows[6],
              relay == 0 ? "02A00014200000B000142000000081" : "02A00014200000B000142000009991");
  }
}

TEST(SplitKey, FreeFrequencyIsRefused) {
  PanelRig rig;
  rig.s.band = 99;
  rig.press('V');
  EXPECT_THAT(rig.spoken(), ElementsAre("split", "invalid"));
  EXPECT_THAT(rig.written(), IsEmpty());
  EXPECT_EQ(rig.s.split, Split::off);
}

// Outside CW the new frequency is said: from a whole kilohertz the VFO moves a whole one.
TEST(ZeroInKey, CwZeroBeatsElsewhereAWholeKilohertz) {
  // USB goes up and LSB down to a whole kilohertz: from 14200300 they reach 14201000 and 14200000.
  // CW leaves the frequency to the radio and sends CA1; instead.
  struct Case {
    int radio_id;
    Mode mode;
    int hz;
    const char* sent;
    std::vector<std::string> words;
  } cases[] = {
      {19, Mode::cw, 14200300, "CA1;", {"0", "ok"}},
      {24, Mode::cw, 14200300, "CA1;", {"0", "ok"}},
      {100, Mode::cw, 14200300, "", {"na"}},  // no zero-beat on this radio
      {19,
       Mode::usb,
       14200300,
       "FA00014201000;",
       {"0", "ok", "1", "4", "point", "2", "0", "1", "mhz"}},
      {19, Mode::lsb, 14200300, "FA00014200000;", {"0", "ok", "1", "4", "point", "2", "mhz"}},
      {19,
       Mode::usb,
       14200000,
       "FA00014201000;",
       {"0", "ok", "1", "4", "point", "2", "0", "1", "mhz"}},
      {19, Mode::lsb, 7100000, "FA00007099000;", {"0", "ok", "7", "point", "0", "9", "9", "mhz"}},
  };
  for (const auto& c : cases) {
    PanelRig rig;
    rig.s.radio_id = c.radio_id;
    rig.s.mode = c.mode;
    rig.s.frequency_hz = c.hz;
    rig.press('Z');
    EXPECT_EQ(rig.written(), c.sent) << c.radio_id;
    EXPECT_EQ(rig.spoken(), c.words) << c.radio_id;
  }
}

TEST(BandKey, OpensBandSelectAndStoresTheRowLeft) {
  PanelRig rig;
  // Only the A field of the stored row takes this reply, while B keeps 14.2 MHz.
  rig.s.last_frequency_reply = "FA00014123000";
  rig.press('B');
  EXPECT_EQ(rig.s.entry_state, EntryState::band_select);
  EXPECT_THAT(rig.spoken(), ElementsAre("band", "20", "metres"));
  EXPECT_EQ(rig.s.band_rows[6], "02A00014123000B000142000009991");
  EXPECT_THAT(rig.written(), IsEmpty());

  PanelRig channel;
  // While a channel is being saved, B asks for a memory bank and does not open the band choice.
  channel.s.channel_mode = ChannelMode::save;
  channel.press('B');
  EXPECT_THAT(channel.spoken(), ElementsAre("bank"));
  EXPECT_EQ(channel.s.entry_bank, -1);
  EXPECT_EQ(channel.s.entry_state, EntryState::none);
}

// Digits 1 to 9 pick their own row, 0 picks row 10, X or minus row 11, T row 12, S row 13 and U
// row 14. The band option limits this: "1" stops at row 10, "6" adds row 11, "2" has row 12 but
// not 13, and "7" has 13. Row 14 is open under both "1" and "7".
TEST(BandKey, TheSecondKeyPicksARowTheRadioCovers) {
  struct Case {
    const char* option;
    int key, row;  // row 0: refused
    const char* first_word;
  } cases[] = {
      {"1", '1', 1, "preamp"},  {"1", '0', 10, "preamp"}, {"1", '9', 9, "preamp"},
      {"6", 'X', 11, "preamp"}, {"1", 'X', 0, "band"},    {"6", vk::minus, 11, "preamp"},
      {"2", 'T', 12, "preamp"}, {"6", 'T', 0, "band"},    {"7", 'S', 13, "preamp"},
      {"2", 'S', 0, "band"},    {"1", 'U', 14, "band"},   {"7", 'U', 14, "band"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " key " + std::to_string(c.key));
    PanelRig rig(RadioModel::ts2000);
    for (int row = 1; row < 15; ++row) rig.s.band_rows[row] = kTestRows[row];
    rig.s.band_option = c.option;
    rig.s.entry_state = EntryState::band_select;
    rig.s.tone_text = "012";
    rig.press(c.key);
    EXPECT_EQ(rig.s.entry_state, EntryState::none);
    ASSERT_FALSE(rig.spoken().empty());
    EXPECT_EQ(rig.spoken().front(), c.first_word);
    if (c.row == 0) {
      // A refusal closes the choice but changes nothing else: band, tone and port stay as they
      // were.
      EXPECT_THAT(rig.spoken(), ElementsAre("band", "na"));
      EXPECT_EQ(rig.s.band, 6);
      EXPECT_EQ(rig.s.tone_text, "012");
      EXPECT_THAT(rig.written(), IsEmpty());
    } else {
      EXPECT_EQ(rig.s.band, c.row);
      EXPECT_EQ(rig.written().rfind("F" + row_vfo_a_field(kTestRows[c.row]) + ";", 0), 0u)
          << rig.written();
    }
  }
}

// Unlike X, which is refused with "band", "na" under this option, minus is ignored and the choice
// stays open. It must not fall through to its tuning meaning either, which would take 1 MHz off.
TEST(BandKey, MinusOnATenMetreRadioIsNoBandChoice) {
  PanelRig rig;
  rig.s.band_option = "1";
  rig.s.entry_state = EntryState::band_select;
  rig.press(vk::minus);
  EXPECT_EQ(rig.s.entry_state, EntryState::band_select);
  EXPECT_EQ(rig.s.band, 6);
  EXPECT_THAT(rig.written(), IsEmpty());
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
}

}  // namespace
}  // namespace veltra
