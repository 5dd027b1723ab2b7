#include "app/set_up_radio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/panel_run.h"
#include "controls/radio_fixture.h"
#include "controls/settings_readback.h"
#include "keys/key_dispatcher.h"
#include "platform/key_codes.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct SetUpFixture : RadioFixture {
  SetUpFixture() {
    answers["IF"] = if_answer(false);  // receiving, unless a test says otherwise
    s.version_text = "3.5a";
    s.banner_text = "*** Veltra V 3.5a ***";
  }

  // "savmem.dat" holding the default rows with row `row` replaced, and `band` as current band.
  void save_file(int band, int row, const std::string& text) {
    std::string content = "VELTRA v3.2b   3.5a " + character_of(48 + band) + "\r\n";
    for (int r = 1; r <= 14; ++r) content += std::string(r == row ? text : kTestRows[r]) + "\r\n";
    for (int n = 0; n < 100; ++n) content += "9\r\n";
    files.files["savmem.dat"] = content;
  }
};

TEST(SetUpRadio, NewerRadioWithoutSavedFileTunesIdentifiesAndSetsTheStartBand) {
  SetUpFixture f;
  f.answers["ID"] = "ID024;";
  set_up_radio(f.p);

  // No tone: the newer family switches it off with its own form.
  EXPECT_THAT(f.commands(), ElementsAre("ID", "IF", "FA00007100000", "OM01", "SH0018", "TO0"));
  EXPECT_EQ(f.s.radio_id, 24);
  EXPECT_EQ(f.s.newer_family, 1);
  EXPECT_EQ(f.s.lsb_command, "OM01");
  EXPECT_EQ(f.s.am_command, "OM05");
  EXPECT_EQ(f.s.fm_command, "OM04");
  EXPECT_EQ(f.s.ssb_filter, 18);  // the TS-890's 2.4 kHz
  EXPECT_EQ(f.s.band, 4);
  EXPECT_EQ(f.s.mode, Mode::lsb);
  EXPECT_EQ(f.s.saved_mode, Mode::lsb);
  EXPECT_EQ(f.s.frequency_text, "7.100000");
  EXPECT_EQ(f.s.frequency_hz, 7100000);
  EXPECT_EQ(f.s.tone_active, 0);
  EXPECT_EQ(f.s.connected, 0);
}

// No identity: only the forms every model takes the same way go out (receive first, in case it
// is on the air), and the rest of the start waits for the first contact. The panel gives up on
// the identity after its bound.
TEST(SetUpRadio, SilentRadioIsSentNothingWhoseFormDependsOnTheModel) {
  SetUpFixture f;
  set_up_radio(f.p);

  EXPECT_THAT(f.commands(), ElementsAre("ID", "RX", "FA00007100000"));
  EXPECT_EQ(f.clock.ms, kIdentityWaitMs);
  EXPECT_EQ(f.s.radio_identified, 0);
  EXPECT_EQ(f.s.start_settings_owed, 1);
  // The guess held until the radio says otherwise; the row's mode is what the first contact
  // will send.
  EXPECT_EQ(f.s.radio_id, 23);
  EXPECT_EQ(f.s.newer_family, 0);
  EXPECT_EQ(f.s.mode, Mode::lsb);
  EXPECT_EQ(f.s.tone_active, 0);
  for (const std::string& call : f.window.calls) EXPECT_NE(call, "print LSB ");
}

// A radio slow to wake (0.8 s, as one just switched on or woken from idle): its identity is
// read as it arrives, and only then go the forms of its own family. There is no voice folder
// here, so each pause is the 150 ms default on the clock.
TEST(SetUpRadio, IdentityIsReadWhenItArrivesAndOnlyThenTheModelsFormsGo) {
  const struct {
    const char* name;
    const char* answer;
    int power_control;
    int64_t awake_at_ms;  // "ID;" goes at 0 ms, or at 1050 ms after the power-on and its pauses
    std::vector<std::string> sent;
  } cases[] = {
      {"TS-890 0.8 s late",
       "ID024;",
       0,
       800,
       {"ID", "IF", "FA00007100000", "OM01", "SH0018", "TO0"}},
      {"TS-2000 0.8 s late", "ID019;", 0, 800, {"ID", "IF", "FA00007100000", "MD1", "SH07", "CT0"}},
      {"switched on by the panel, 1.9 s after PS1",
       "ID024;",
       1,
       2050,
       {"Poweron", "PS1", "ID", "IF", "FA00007100000", "OM01", "SH0018", "TO0"}},
      {"later than the bound", "ID024;", 0, kIdentityWaitMs + 500, {"ID", "RX", "FA00007100000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpFixture f;
    f.answers["ID"] = c.answer;
    f.awake_at_ms = c.awake_at_ms;
    f.s.power_control = c.power_control;
    set_up_radio(f.p);

    EXPECT_THAT(f.commands(), ElementsAreArray(c.sent));
    const bool in_time = c.sent.size() > 3;
    EXPECT_EQ(f.s.radio_identified, in_time ? 1 : 0);
    EXPECT_EQ(f.s.start_settings_owed, in_time ? 0 : 1);
    // Taken as it came, not at the end of the bound.
    if (in_time) {
      EXPECT_LE(f.clock.ms - c.awake_at_ms, 5);
    }
  }
}

bool older_family_form(const std::string& command) {
  const std::string head = command.substr(0, 2);
  // The AF gain: the question "AG0", or "AG0" and three digits.
  const bool af_gain = command == "AG0" || (command.rfind("AG0", 0) == 0 && command.size() == 6);
  return head == "MD" || head == "CT" || (head == "SH" && command.size() == 4) ||
         command == "SQ0" || af_gain;
}

// The radio wakes 1 s after the set-up gave up on it: the identity it answered to the set-up's
// "ID;" arrives during the poll with the first frequency answer. It is taken, and it stands
// even though the radio does not answer the first contact's "ID;" again.
TEST(SetUpRadio, IdentityThatComesDuringThePollIsTakenNotTheGuess) {
  PanelRun f;
  f.awake_at_ms = kIdentityWaitMs + 1000;
  f.steps.push_back([&] {
    f.answers.erase("ID");  // the answer to the set-up's "ID;" is held already
    return PanelRun::tick();
  });
  for (int i = 0; i < 40; ++i) f.steps.push_back(PanelRun::tick);
  f.steps.push_back([] { return WindowEvent{EventKind::close, 0}; });
  f.run();

  EXPECT_EQ(f.s.connected, 1);
  EXPECT_EQ(f.s.radio_id, 24);
  const std::vector<std::string> sent = f.commands();
  for (const std::string& command : sent) EXPECT_FALSE(older_family_form(command)) << command;
  // Until then the poll asked only for the frequency; the first contact asked who and how the
  // radio is, and the start band's mode and tone went with it, in the TS-890's forms.
  const auto mode = std::find(sent.begin(), sent.end(), "OM01");
  ASSERT_NE(mode, sent.end());
  ASSERT_GE(mode - sent.begin(), 6);
  EXPECT_TRUE(
      std::all_of(sent.begin() + 3, mode - 3, [](const std::string& c) { return c == "FA"; }));
  EXPECT_THAT(std::vector<std::string>(mode - 3, mode), ElementsAre("ID", "IF", "OM0"));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "TO0"), 1);
}

// A radio keyed before the start (its PTT, another program) is taken off the air, and the
// operator told so, before the frequency, the mode or anything else is set on it; one that
// answers "ID" but not its transmit state gets the receive command too.
TEST(SetUpRadio, ARadioFoundTransmittingIsUnkeyedBeforeAnythingIsSet) {
  const struct {
    const char* name;
    const char* identity;
    const char* transmit;  // the answer to "IF"; "" for none
    std::vector<std::string> first;
    const char* said;
  } cases[] = {
      {"TS-890 keyed", "ID024;", "on", {"ID", "IF", "RX", "FA00007100000"}, "tx off"},
      {"TS-2000 keyed", "ID019;", "on", {"ID", "IF", "RX", "FA00007100000"}, "tx off"},
      {"receiving", "ID024;", "off", {"ID", "IF", "FA00007100000"}, ""},
      {"no transmit state", "ID024;", "", {"ID", "IF", "RX", "FA00007100000"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpFixture f;
    f.answers["ID"] = c.identity;
    if (*c.transmit == '\0')
      f.answers.erase("IF");
    else
      f.answers["IF"] = RadioFixture::if_answer(std::string(c.transmit) == "on");
    set_up_radio(f.p);
    const std::vector<std::string> sent = f.commands();
    ASSERT_GE(sent.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + c.first.size()), c.first);
    EXPECT_THAT(f.said(), ::testing::StartsWith(c.said));
  }
}

TEST(SetUpRadio, PortIsOpenedWithTwoStopBitsAndImmediateReads) {
  SetUpFixture f;
  set_up_radio(f.p);
  const FakeSerial::Port& port = f.serial.ports[RadioFixture::kPort];
  EXPECT_TRUE(port.open);
  EXPECT_EQ(port.speed, 9600);
  EXPECT_EQ(port.data_bits, 8);
  EXPECT_EQ(port.parity, 0);
  EXPECT_EQ(port.stop_bits, 2);
  EXPECT_TRUE(port.immediate);
}

TEST(SetUpRadio, MissingPortLeavesAUsableOlderFamilyPanel) {
  SetUpFixture f;
  f.serial.present.clear();
  set_up_radio(f.p);
  EXPECT_TRUE(f.commands().empty());
  EXPECT_EQ(f.s.radio_id, 23);
  EXPECT_EQ(f.s.mode, Mode::lsb);
  EXPECT_EQ(f.s.lsb_command, "MD1");
}

struct ToneCase {
  const char* name;
  const char* answer;  // to "ID"
  const char* tone;    // characters 27 to 29 of the saved 40 m row
  std::vector<std::string> after_mode;
  const char* tone_text;
};

TEST(SetUpRadio, StartBandToneFollowsTheRowAndTheFamily) {
  const ToneCase cases[] = {
      {"tone 12 older", "ID023;", "012", {"TN12", "CN12", "CT1"}, "012"},
      {"tone 12 newer", "ID024;", "012", {"TN12", "CN12", "TO1"}, "012"},
      {"tone 12 on the TS-990: the main receiver's",
       "ID022;",
       "012",
       {"TN012", "CN012", "TO1"},
       "012"},
      {"tone 45 has no CN", "ID023;", "045", {"TN45", "CT1"}, "045"},
      {"tone 41 still has CN", "ID021;", "041", {"TN41", "CN41", "CT1"}, "041"},
      {"no tone", "ID024;", "999", {"TO0"}, "999"},
      {"radio 100 gets no tone command", "ID100;", "012", {}, "999"},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpFixture f;
    f.answers["ID"] = c.answer;
    f.save_file(4, 4, std::string("01A00007100000B00007100000") + c.tone + "0");
    set_up_radio(f.p);

    std::vector<std::string> sent = f.commands();
    ASSERT_GE(sent.size(), 3u);
    const auto mode_at = std::find_if(sent.begin(), sent.end(), [](const std::string& cmd) {
      return cmd == "MD1" || cmd == "OM01";
    });
    ASSERT_NE(mode_at, sent.end());
    // The filter follows the mode (not on radio 100); the tone commands come last.
    const auto tone_from = mode_at + (f.s.radio_id == 100 ? 1 : 2);
    EXPECT_THAT(std::vector<std::string>(tone_from, sent.end()), ElementsAreArray(c.after_mode));
    EXPECT_EQ(f.s.tone_text, c.tone_text);
    EXPECT_EQ(f.s.tone_active, std::string(c.tone_text) == "999" ? 0 : 1);
  }
}

TEST(SetUpRadio, PowerOnComesFirstWithOnePauseBetweenAndSixAfter) {
  SetUpFixture f;
  f.s.power_control = 1;
  set_up_radio(f.p);
  ASSERT_GE(f.received.size(), 3u);
  EXPECT_EQ(f.received[0].command, "Poweron");
  EXPECT_EQ(f.received[1].command, "PS1");
  EXPECT_EQ(f.received[2].command, "ID");
  EXPECT_EQ(f.received[1].words_before - f.received[0].words_before, 1u);
  EXPECT_EQ(f.received[2].words_before - f.received[1].words_before, 6u);
  EXPECT_EQ(f.said().substr(0, 41), "delay delay delay delay delay delay delay");
}

TEST(SetUpRadio, SavedBandAndRowChooseTheStart) {
  struct Case {
    const char* name;
    int band, row;
    const char* text;
    const char* first_command;
    const char* frequency_text;
    Mode mode;
  } cases[] = {
      {"below 1 MHz", 4, 4, "02A00000500000B000005000009990", "FA00000500000", ".500000",
       Mode::usb},
      {"general coverage row", 14, 14, "04A00009600000B000096000009990", "FA00009600000",
       "9.600000", Mode::am},
      {"2 m in FM narrow", 12, 12, "05A00145000000B001450000009990", "FA00145000000", "145.000000",
       Mode::fm_narrow},
      {"band 0 in the file starts on 40 m", 0, 4, "01A00007100000B000071000009990", "FA00007100000",
       "7.100000", Mode::lsb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpFixture f;
    f.save_file(c.band, c.row, c.text);
    set_up_radio(f.p);
    ASSERT_EQ(f.commands().size(), 3u);
    EXPECT_EQ(f.commands()[2], c.first_command);  // after "ID" and "RX"
    EXPECT_EQ(f.s.frequency_text, c.frequency_text);
    EXPECT_EQ(f.s.mode, c.mode);
    EXPECT_EQ(f.s.band, c.band == 0 ? 4 : c.band);
  }
}

TEST(SetUpRadio, SplitDigitOfTheStartRowIsKeptForLater) {
  SetUpFixture f;
  f.save_file(12, 12, "15A00145000000B001456000009990");
  set_up_radio(f.p);
  EXPECT_EQ(f.s.start_split, Split::unsaid);
  EXPECT_EQ(f.s.split, Split::off);
}

TEST(SetUpRadio, WindowTextThenTheLargeFontBeforeTheMode) {
  SetUpFixture f;
  f.answers["ID"] = "ID023;";
  set_up_radio(f.p);
  const std::vector<std::string>& calls = f.window.calls;
  ASSERT_GE(calls.size(), 14u);
  EXPECT_THAT(
      std::vector<std::string>(calls.begin(), calls.begin() + 9),
      ElementsAre("font Arial 12 700", "pen 300 10", "print *** Veltra V 3.5a ***", "pen 190 355",
                  "print b=Band  f=Freq  e=Entry m=Mode  s=Meter/SWR  Z=Zero frequency  "
                  "w=Filter width p=Power",
                  "pen 155 380",
                  "print          v=VFO B/Split/Repeater  c=channel save  g=goto channel  "
                  "a=af gain  r=rfgain  n=Menu Nr.",
                  "pen 155 405",
                  "print         F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction "
                  "F5=Notch  h=help  q=quit"));
  EXPECT_THAT(
      std::vector<std::string>(calls.begin() + 9, calls.begin() + 14),
      ElementsAre("font Ariel 50 700", "pen 50 45", "pen 50 45", "erase to 750", "print LSB "));
}

// A panel whose state an earlier use left behind (a setting being entered, split, a tone, a
// question out, a stale command, odd rows) starts as a fresh one: the same commands, words and
// window, and the same answers to the keys after it.
TEST(SetUpRadio, AStateLeftByEarlierUseStartsAsAFreshOne) {
  SetUpFixture fresh, used;
  RadioState& s = used.s;
  s.band = 6;
  s.mode = Mode::cw;
  s.saved_mode = Mode::am;
  s.split = Split::said;
  s.entry_state = EntryState::power;
  s.freq_entry_active = 1;
  s.entry_mhz = 14;
  s.channel_mode = ChannelMode::save;
  s.level_target = LevelTarget::noise_blanker;
  s.tone_active = 1;
  s.tone_text = "012";
  s.filter_value = s.ssb_filter = 3;
  s.cw_filter = 250;
  s.rf_gain = s.af_gain = 10;
  s.keyer_speed = 40;
  s.mic_gain = 70;
  s.squelch = 5;
  s.preamp_on = s.attenuator_on = s.noise_blanker_on = s.noise_reduction_on = 1;
  s.processor_on = s.break_in_on = s.vox_on = s.monitor_on = 1;
  s.monitor_level = "123";
  s.poll_pending = 1;
  s.poll_paused = 1;
  s.connected = 1;
  s.tune_active = 1;
  s.tx_state = 10;
  s.skip_next_send = 1;
  s.relay_active = 1;
  s.relay_buffer = "FA;";
  s.swr_text = "9";
  s.alc_metering = 1;
  s.radio_id = RadioModel::ts890s;
  s.newer_family = 1;
  s.lsb_command = "OM01";
  s.last_set_command = "FA00014200000;";
  s.vfo_a_field = "A00014200000";
  s.channels[7] = "0104A00007100000B000071000009990";
  s.band_rows[6] = "garbage";
  for (SetUpFixture* f : {&fresh, &used}) {
    f->serial.present.clear();  // nothing answers, so only the start decides
    set_up_radio(f->p);
  }
  EXPECT_EQ(used.commands(), fresh.commands());
  EXPECT_EQ(used.said(), fresh.said());
  EXPECT_EQ(used.window.calls, fresh.window.calls);
  for (int row = 1; row <= 14; ++row) EXPECT_EQ(used.s.band_rows[row], kTestRows[row]) << row;
  for (const Text& channel : used.s.channels) EXPECT_EQ(channel, "9");
  EXPECT_EQ(used.s.last_set_command, "FA00007100000;");  // the start frequency, sent afresh

  // The radio answers from here on: each key does on both what it does on a fresh panel.
  for (SetUpFixture* f : {&fresh, &used}) {
    f->serial.present = {RadioFixture::kPort};
    f->s.connected = 1;
    f->s.radio_identified = 1;
    f->forget_written();
    f->window.calls.clear();
  }
  for (const int key :
       std::initializer_list<int>{'M', 'W', '=', 'P', '-', 'V', 'L', 'O', 'F', vk::f1}) {
    SCOPED_TRACE(key);
    for (SetUpFixture* f : {&fresh, &used}) {
      f->p.event = {EventKind::key_down, key};
      handle_window_event(f->p);
      f->p.event = {EventKind::key_up, key};
      handle_window_event(f->p);
    }
    EXPECT_EQ(used.commands(), fresh.commands());
    EXPECT_EQ(used.said(), fresh.said());
    EXPECT_EQ(used.window.calls, fresh.window.calls);
  }
}

TEST(SetUpRadio, TrafficLogIsOpenBeforeTheFirstCommand) {
  SetUpFixture f;
  f.s.log_traffic = 1;
  set_up_radio(f.p);
  const std::vector<std::string> lines = split_lines(f.files.files["debug.dat"]);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 11), "VELTRA 3.5a");
  EXPECT_EQ(lines[1], "Comport= 3  Speed= 9600 Baud");
  EXPECT_EQ(lines[2], "TX=ID;");
}

}  // namespace
}  // namespace veltra
