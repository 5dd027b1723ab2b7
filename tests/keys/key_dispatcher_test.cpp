/*
 * Feeds key-down, key-up and close events into a PanelRig to check what happens to a key before
 * its own rule acts on it. The flag key_held links several cases: a key-down sets it, and further
 * key-downs are ignored until a key-up clears it, so down() without up() holds the keyboard while
 * press() does both. Other cases check the remapping of pad keys, the traffic log, the lock while
 * tuning and the function keys on radio 100.
 */
#include "keys/key_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cat/traffic_log.h"
#include "panel_rig.h"
#include "platform/key_codes.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kSameFrequency = "FA00014200000;";

TEST(KeyLogText, SpecialFormsOfKeys) {
  // The line is an asterisk and the key code taken as a character; pad digits, codes 96 to 105,
  // add their digit, so 105 gives *i (9) since 105 - 96 = 9. Enter, point and space have texts of
  // their own.
  struct Case {
    int code;
    std::string line;
  } cases[] = {
      {'A', "*A"},    {'7', "*7"},           {vk::enter, "*C/R"}, {vk::point, "*."},
      {97, "*a (1)"}, {96, "*` (0)"},        {105, "*i (9)"},     {vk::space, "*(sp)"},
      {107, "*k"},    {vk::pad_point, "*n"}, {vk::f1, "*p"},
  };
  for (const auto& c : cases) EXPECT_EQ(key_log_text(c.code), c.line) << c.code;
}

TEST(WindowEvents, CloseEndsTheLoopAndKeyUpReleases) {
  PanelRig rig;
  rig.down('D');
  EXPECT_EQ(rig.s.key_held, 1);
  rig.up('D');
  EXPECT_EQ(rig.s.key_held, 0);
  rig.event(EventKind::close);
  EXPECT_EQ(rig.s.running, 0);
}

TEST(KeyDown, HeldKeyActsOnceUntilReleased) {
  PanelRig rig;
  // Five key-downs without a key-up make one step of 1 MHz.
  for (int i = 0; i < 5; ++i) rig.down(vk::equals);  // keyboard repeat
  EXPECT_EQ(rig.s.frequency_hz, 15200000);
  EXPECT_EQ(rig.written(), "FA00015200000;");
  rig.up(vk::equals);
  rig.down(vk::equals);
  EXPECT_EQ(rig.s.frequency_hz, 16200000);
  EXPECT_EQ(rig.written(), "FA00015200000;FA00016200000;");
}

TEST(KeyDown, SecondKeyWhileOneIsHeldDoesNothing) {
  PanelRig rig;
  rig.down(vk::equals);
  rig.down(vk::minus);
  // Had Q got through, running would be 0.
  rig.down('Q');
  EXPECT_EQ(rig.s.frequency_hz, 15200000);
  EXPECT_EQ(rig.s.running, 1);
  rig.up(vk::minus);  // any key-up releases
  rig.down(vk::minus);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
}

TEST(KeyDown, ShiftSaysNoshiftAndHoldsTheKeyboard) {
  PanelRig rig;
  rig.down(vk::shift);
  EXPECT_THAT(rig.spoken(), ElementsAre("noshift"));
  EXPECT_EQ(rig.s.key_held, 1);
  rig.down(vk::equals);
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
  rig.up(vk::shift);
  rig.press(vk::equals);
  EXPECT_EQ(rig.s.frequency_hz, 15200000);
}

TEST(KeyDown, CtrlInsertAndWindowsAreIgnoredSilently) {
  for (int code : {vk::ctrl, vk::insert, vk::windows}) {
    PanelRig rig;
    // These keys are silent but still hold the keyboard, so a key pressed along with one of them
    // does nothing.
    rig.down(code);
    EXPECT_THAT(rig.spoken(), IsEmpty()) << code;
    EXPECT_THAT(rig.written(), IsEmpty()) << code;
    EXPECT_EQ(rig.s.key_held, 1) << code;
  }
}

// Each pad key (and bracket) must do exactly what its main-keyboard twin does. Pad plus and
// minus keep their own codes (the tuning rule knows them); the others are remapped.
TEST(KeyDown, PadKeysAndBracketsActLikeTheirMainKeys) {
  struct Pair {
    int pad, main;
    EntryState entry_state;
    // Whether key_code is replaced by the main key's code; it is compared just for the pairs
    // marked true.
    bool remapped;
  } pairs[] = {
      {vk::pad_plus, vk::equals, EntryState::none, false},
      {vk::close_bracket, vk::equals, EntryState::none, true},
      {vk::pad_minus, vk::minus, EntryState::none, false},
      {vk::open_bracket, vk::minus, EntryState::bandwidth, true},
      {vk::pad_point, vk::point, EntryState::none, true},
      {vk::pad_0 + 3, '3', EntryState::power, true},
      {vk::pad_0, '0', EntryState::none, true},
  };
  for (const auto& pr : pairs) {
    PanelRig a, b;
    // Both rigs start alike, so any difference comes from the key code.
    a.s.entry_state = b.s.entry_state = pr.entry_state;
    a.press(pr.pad);
    b.press(pr.main);
    if (pr.remapped) {
      EXPECT_EQ(a.s.key_code, pr.main) << pr.pad;
    }
    EXPECT_EQ(a.s.frequency_hz, b.s.frequency_hz) << pr.pad;
    EXPECT_EQ(a.s.entry_state, b.s.entry_state) << pr.pad;
    EXPECT_EQ(a.written(), b.written()) << pr.pad;
    EXPECT_EQ(a.spoken(), b.spoken()) << pr.pad;
  }
}

TEST(KeyDown, TrafficLogShowsKeysAsPressed) {
  PanelRig rig;
  rig.s.log_traffic = 1;
  open_traffic_log(rig.p);
  // What the log holds on opening is counted, to be cut off below.
  const std::size_t header = rig.log_lines().size();
  // The list type is spelled out because int constants and the char 'D' would not deduce to one
  // type.
  for (int code :
       std::initializer_list<int>{vk::pad_0 + 1, vk::close_bracket, vk::enter, 'D', vk::space})
    rig.press(code);
  auto lines = rig.log_lines();
  ASSERT_GE(lines.size(), header);
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(header));
  std::vector<std::string> keys;
  for (const auto& l : lines)
    if (l.rfind("*", 0) == 0) keys.push_back(l);
  // The bracket appears as its own code, 0xDD, though it acts as the equals key: the log gets the
  // code from before the remapping.
  EXPECT_THAT(keys, ElementsAre("*a (1)", "*\xDD", "*C/R", "*D", "*(sp)"));
}

TEST(KeyDown, RepeatsAreNotLogged) {
  PanelRig rig;
  rig.s.log_traffic = 1;
  open_traffic_log(rig.p);
  rig.down('D');
  rig.down('D');
  int keys = 0;
  for (const auto& l : rig.log_lines()) keys += l == "*D";
  EXPECT_EQ(keys, 1);
}

TEST(KeyDown, TuneLockLetsOnlyTAndSThrough) {
  PanelRig rig;
  rig.s.tune_active = 1;
  rig.press('F');
  rig.press(vk::equals);
  EXPECT_THAT(rig.spoken(), ElementsAre("ton", "ton"));
  EXPECT_EQ(rig.s.frequency_hz, 14200000);
  rig.forget_spoken();
  // S and T may say other words; what counts is that the lock does not answer.
  rig.press('S');
  rig.press('T');
  EXPECT_THAT(rig.spoken(), ::testing::Not(::testing::Contains("ton")));
}

TEST(KeyDown, Radio100FunctionKeysSayNa) {
  PanelRig rig;
  rig.s.radio_id = 100;
  // Relies on the codes of F1 to F12 being consecutive.
  for (int code = vk::f1; code <= vk::f12; ++code) {
    rig.down(code);  // no key-up: these keys never hold the keyboard
    EXPECT_EQ(rig.s.key_held, 0) << code;
  }
  EXPECT_EQ(rig.spoken(), std::vector<std::string>(12, "na"));
  EXPECT_THAT(rig.written(), IsEmpty());
  EXPECT_EQ(rig.s.monitor_on, 0);
}

}  // namespace
}  // namespace veltra
