#include "controls/channel_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "keys/panel_rig.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// FM narrow on the 2 m row, split to 145.6 MHz, tone 12, preamplifier on.
// A 10 m FM repeater, 100 kHz split, tone 12: every model tunes it.
constexpr const char* kFmSplitChannel = "1510A00029620000B000295200000121";
// USB on the 20 m row at 14.25 MHz, no split, no tone, preamplifier off.
constexpr const char* kUsbChannel = "0206A00014250000B000142500009990";

TEST(ChannelSave, StoresTheCurrentBandsSettingAndRewritesBothFiles) {
  PanelRig r;
  r.type("C5");
  EXPECT_THAT(r.words(), ElementsAre("sch", "5", "ok"));
  EXPECT_EQ(r.s.channels[5], "0206A00014200000B000142000009991");
  EXPECT_THAT(r.files.files["savmem.dat"], HasSubstr("0206A00014200000B000142000009991\r\n"));
  EXPECT_THAT(r.files.files["memory.txt"], Not(IsEmpty()));
  EXPECT_EQ(r.s.channel_mode, ChannelMode::none);
}

// A save that did not reach "savmem.dat" says so instead of "ok"; the channel still holds for
// the run. The list alone failing is no lost channel. (A full disk takes the speech log with
// it here; save_memory_file's own tests cover it.)
TEST(ChannelSave, ASaveThatDidNotReachTheFileSaysNotSaved) {
  struct Case {
    const char* name;
    std::set<std::string> read_only;
    int kept;  // memory_file_kept: the file was left as found at start
    const char* last_word;
  } cases[] = {
      {"write-protected savmem.dat", {"savmem.dat"}, 0, "notsaved"},
      {"file kept as found", {}, 1, "notsaved"},
      {"write-protected memory.txt", {"memory.txt"}, 0, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig r;
    r.files.read_only = c.read_only;
    r.s.memory_file_kept = c.kept;
    r.type("C7");
    EXPECT_THAT(r.words(), ElementsAre("sch", "7", c.last_word));
    EXPECT_EQ(r.s.channels[7], "0206A00014200000B000142000009991");
    EXPECT_THAT(r.commands(), ElementsAre("FA00014200000"));  // C's own, nothing for the save
  }
}

TEST(ChannelSave, IntoABankAndWithSplitOn) {
  PanelRig r;
  r.s.split = Split::said;
  r.type("CB23");
  EXPECT_THAT(r.words(), ElementsAre("sch", "bank", "2", "channel", "3", "ok"));
  EXPECT_EQ(left(r.s.channels[23], 4), "1206");
}

TEST(ChannelSave, OutsideEveryBandRowNothingIsStored) {
  for (int band : {99, 0, 15, -1}) {
    PanelRig r;
    r.s.band = band;
    r.type("C5");
    EXPECT_THAT(r.words(), ElementsAre("sch", "5", "invalid")) << band;
    EXPECT_EQ(r.s.channels[5], "9") << band;
    EXPECT_EQ(r.files.files.count("savmem.dat"), 0u) << band;
  }
}

TEST(ChannelSave, AnotherKeyAbandonsIt) {
  PanelRig r;
  r.type("CB2F");
  EXPECT_EQ(r.s.channel_mode, ChannelMode::none);
  EXPECT_EQ(r.s.entry_bank, 0);
  for (const Text& c : r.s.channels) EXPECT_EQ(c, "9");
}

TEST(ChannelRecall, CommandsAndWordsInOrder) {
  PanelRig r(RadioModel::ts590s);
  r.s.channels[37] = kFmSplitChannel;
  r.answers["SQ0"] = "SQ0060;";
  r.type("GB37");
  const std::string line = r.written();
  EXPECT_TRUE(in_order(
      line, {"FA00029620000", "MD4", "TN12", "CN12", "CT1", "FB00029520000", "FT1", "PA1"}))
      << line;
  EXPECT_THAT(r.words(),
              ElementsAre("gch", "bank", "3", "channel", "7", "2", "9", "point", "6", "2", "mhz",
                          "fm.wav", "nar.wav", "ctcss", "1", "2", "preamp", "on"));
  EXPECT_EQ(r.s.band, 10);
  EXPECT_EQ(r.s.split, Split::unsaid);
  EXPECT_EQ(r.s.tone_text, "012");
  EXPECT_EQ(r.s.tone_active, 1);
  EXPECT_EQ(r.s.recall_bank, 3);
  EXPECT_EQ(r.s.recall_slot, 7);
  EXPECT_EQ(r.s.band_rows[10], "05A00029620000B000295200000121");
}

TEST(ChannelRecall, SplitEndsOnVfoAAndAToneOutsideFmIsDropped) {
  // Split ends in the model's own commands; the TS-890's preamplifier names no receiver.
  struct Case {
    int radio_id;
    std::vector<std::string> commands;
  } cases[] = {
      {24, {"FA00014250000", "OM02", "TO0", "FT0", "FR0", "PA0"}},
      {22, {"FA00014250000", "OM02", "TO0", "TB0", "PA00"}},
      {21, {"FA00014250000", "MD2", "CT0", "FT0", "FR0", "PA0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio_id);
    PanelRig r(c.radio_id);
    r.s.split = Split::unsaid;
    r.s.tone_text = "008";
    r.s.channels[4] = "0206A00014250000B000142500000120";  // USB with a stored tone
    r.type("G4");
    const std::string line = r.written();
    // The frequency reaches VFO A, the tone goes off, and the radio transmits on VFO A again.
    EXPECT_TRUE(in_order(line, c.commands)) << line;
    // G itself went on to the tuning rule while split was still on; the recall never uses
    // VFO B.
    EXPECT_THAT(line.substr(line.find(";") + 1), Not(HasSubstr("FB")));
    EXPECT_THAT(line, Not(HasSubstr("RX0")));
    EXPECT_THAT(r.words(), ElementsAre("gch", "4", "split", "off", "1", "4", "point", "2", "5",
                                       "mhz", "usb.wav", "preamp", "off"));
    EXPECT_EQ(r.s.split, Split::off);
    EXPECT_EQ(r.s.tone_text, "999");
  }
}

TEST(ChannelRecall, SplitAndToneInTheModelsCommands) {
  // The tone number goes out as the tone ("TN", which TO1 switches on) and, below 42, as the
  // CTCSS tone ("CN", which CT1 switches on); split starts in the model's own commands.
  struct Case {
    int radio_id;
    const char* channel;
    std::vector<std::string> commands;
    const char* absent;
  } cases[] = {
      // The TS-990's tones name the main receiver.
      {22,
       kFmSplitChannel,
       {"OM04", "TN012", "CN012", "TO1", "FB00029520000", "CB0", "TB1"},
       "FT1"},
      {24, kFmSplitChannel, {"OM04", "TN12", "CN12", "TO1", "FB00029520000", "FT1"}, "TB1"},
      {21, "1510A00029620000B000295200000421", {"MD4", "TN42", "CT1", "FT1"}, "CN42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio_id);
    PanelRig r(c.radio_id);
    r.s.channels[7] = c.channel;
    r.type("G7");
    const std::string line = r.written();
    EXPECT_TRUE(in_order(line, c.commands)) << line;
    EXPECT_THAT(line, Not(HasSubstr(c.absent)));
    EXPECT_EQ(r.s.split, Split::unsaid);
    EXPECT_EQ(r.s.tone_active, 1);
  }
}

TEST(ChannelRecall, EmptyOrDamagedSlotsSayInvalidAndTouchNothing) {
  const char* records[] = {
      "9", "9206A00014250000B000142500009990",
      "0299A00014250000B000142500009990",  // stored outside every row
      "0200A00014250000B000142500009990",  // band 0
      "0215A00014250000B000142500009990",  // band 15
      "02-1A00014250000B000142500009990",
      "0606A00014250000B000142500009990",  // mode 6
      "0206A000142X0000B000142500009990",  // not a frequency
      "0206A00014250000",                  // cut short
      // Frequencies the radio (a TS-590S) does not tune: nothing of them is sent.
      "0206A99999999999B000142500009990", "0206A00000000000B000142500009990",
      "0512A00145000000B001450000009990",  // 2 m
      "1206A00014250000B000000000009990",  // split, VFO B at 0 Hz
  };
  for (const char* record : records) {
    PanelRig r(RadioModel::ts590s);
    r.s.channels[4] = record;
    const auto rows = r.s.band_rows;
    r.type("G4");
    EXPECT_THAT(r.words(), ElementsAre("gch", "4", "invalid")) << record;
    // Only G's own pass through the tuning rule.
    EXPECT_THAT(r.commands(), ElementsAre("FA00014200000")) << record;
    EXPECT_EQ(r.s.band_rows, rows) << record;
    EXPECT_EQ(r.s.band, 6) << record;
    EXPECT_EQ(r.s.recall_bank, 99) << record;
    r.type("U");
    EXPECT_THAT(r.words(), IsEmpty()) << record;
  }
}

TEST(NextChannel, StepsThroughTheBankAndWraps) {
  PanelRig r;
  r.s.channels[31] = kUsbChannel;
  r.s.channels[37] = kUsbChannel;
  r.s.channels[41] = kUsbChannel;  // another bank: never reached
  r.type("GB37");
  r.words();
  struct Step {
    int slot;
  } steps[] = {{1}, {7}, {1}};
  for (const auto& step : steps) {
    r.type("U");
    const auto words = r.words();
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[0], "channel");
    EXPECT_EQ(words[1], digits(step.slot));
    EXPECT_EQ(r.s.recall_slot, step.slot);
    EXPECT_EQ(r.s.recall_bank, 3);
  }
  // S and F keep the stepping; any other key ends it.
  r.type("SFU");
  EXPECT_EQ(r.s.recall_slot, 7);
  r.type("DU");
  EXPECT_EQ(r.s.recall_slot, 7);
  EXPECT_EQ(r.s.recall_bank, 99);
}

TEST(NextChannel, TheOnlyStoredChannelComesAgainAndAnEmptyBankEndsTheStepping) {
  PanelRig r;
  r.s.channels[35] = kUsbChannel;
  r.type("GB35U");
  EXPECT_EQ(r.s.recall_slot, 5);
  EXPECT_EQ(r.s.recall_bank, 3);
  // A bank emptied under the stepping (as a damaged file could leave it): one round, then stop.
  r.s.channels[35] = "9";
  r.forget();
  r.type("U");
  EXPECT_THAT(r.commands(), IsEmpty());
  EXPECT_EQ(r.s.recall_bank, 99);
}

}  // namespace
}  // namespace veltra
