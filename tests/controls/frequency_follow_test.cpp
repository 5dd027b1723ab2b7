/*
 * Checks how one frequency reply from the radio becomes panel state, window text, speech and a
 * band row. Each test hands a reply such as FA00007100000; straight to show_frequency, then
 * compares the recorded window calls, the speech and the state. The fixture starts out connected
 * except in the last test, where the same call takes the first-contact path. Where a test sends
 * several replies their order matters, because split, band and row carry over from one to the
 * next.
 */
#include "controls/frequency_follow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ready() does not set the connected flag, so it is set here; without it the first reply would
// read the radio's settings and draw no frequency.
struct ShownFixture : RadioFixture {
  ShownFixture() {
    ready();
    s.connected = 1;
  }
  void show(const std::string& reply) { show_frequency(p, reply); }
};

TEST(ShowFrequency, DrawsTheDisplayFormRightAligned) {
  struct Case {
    const char* reply;
    const char* drawn;  // the 12 characters before the 13 blanks
    int hz;
  } cases[] = {
      {"FA00007100000;", "    7.100000", 7100000},   {"FA00000500000;", "     .500000", 500000},
      {"FA00145000000;", "  145.000000", 145000000}, {"FA00014200000;", "   14.200000", 14200000},
      {"FA00432123456;", "  432.123456", 432123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    ShownFixture f;
    f.s.poll_pending = 1;
    f.show(c.reply);
    // Each field is erased before it is printed: the four-character marker at 80, blank for an FA
    // reply, then the digits at 285.
    EXPECT_THAT(
        f.window.calls,
        ElementsAre("pen 80 150", "erase to 285", "print     ", "pen 285 150", "erase to 950",
                    "print " + std::string(c.drawn) + std::string(13, ' ')));
    EXPECT_EQ(f.s.frequency_hz, c.hz);
    EXPECT_EQ(f.s.frequency_text, c.drawn);
    // The stored reply loses its semicolon and the VFO field also its leading F, so FA00007100000;
    // leaves FA00007100000 and A00007100000, the form a band row holds.
    EXPECT_EQ(f.s.last_frequency_reply, std::string(c.reply).substr(0, 13));
    EXPECT_EQ(f.s.vfo_a_field, std::string(c.reply).substr(1, 12));
    EXPECT_EQ(f.s.poll_pending, 0);
    EXPECT_EQ(f.said(), "");
  }
}

TEST(ShowFrequency, RepliesOfTheWrongLengthOrGarbledChangeNothing) {
  // A good reply has 14 characters: two letters, eleven digits and a semicolon. The last two
  // entries have that length but hold a letter or a blank among the digits.
  for (const char* reply : {"FA0000710000;", "FA000071000000;", "FA00007100000", "FA;",
                            "FA00007100000FA00007100000;", "FA0000710x000;", "FA 0007100000;"}) {
    SCOPED_TRACE(reply);
    ShownFixture f;
    f.s.frequency_hz = 1234;
    f.s.poll_pending = 1;
    f.show(reply);
    EXPECT_THAT(f.window.calls, IsEmpty());
    EXPECT_EQ(f.s.frequency_hz, 1234);
    EXPECT_EQ(f.s.last_frequency_reply, "");
    EXPECT_EQ(f.s.vfo_a_field, "");
    // A rejected reply does not count as the answer to the poll, so the poll stays pending.
    EXPECT_EQ(f.s.poll_pending, 1);
    EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
  }
}

TEST(ShowFrequency, SplitMarkerAndTheOneSplitWord) {
  ShownFixture f;
  f.s.split = Split::unsaid;
  f.s.band = 12;
  f.s.mode = Mode::fm_narrow;
  f.show("FB00145000000;");
  EXPECT_THAT(f.window.calls,
              ElementsAre("pen 80 150", "erase to 285", "print B   ", "pen 285 150", "erase to 950",
                          "print   145.000000" + std::string(13, ' ')));
  EXPECT_EQ(f.said(), "split");
  // Speaking the word moves split from unsaid to said, which is why the second FB reply below
  // draws the B marker again but stays silent.
  EXPECT_EQ(f.s.split, Split::said);
  EXPECT_EQ(f.s.vfo_b_field, "B00145000000");
  EXPECT_EQ(f.s.vfo_a_field, "");

  f.window.calls.clear();
  f.show("FB00145500000;");
  EXPECT_THAT(f.window.calls,
              ElementsAre("pen 80 150", "erase to 285", "print B   ", "pen 285 150", "erase to 950",
                          "print   145.500000" + std::string(13, ' ')));
  EXPECT_EQ(f.said(), "");
  EXPECT_EQ(f.s.split, Split::said);
}

TEST(ShowFrequency, EachReplyKeepsTheBandRowUpToDate) {
  ShownFixture f;
  f.show("FA00007150000;");
  EXPECT_EQ(f.s.band_rows[4], "01A00007150000B000071000009990");
  f.show("FA00014200000;");  // a new band: placed, not yet written
  EXPECT_EQ(f.s.band, 6);
  EXPECT_EQ(f.s.band_rows[6], kTestRows[6]);
  // The second reply inside band 6 writes the row: its A field takes 14.250 MHz, and the mode
  // digit 1 is the panel's LSB.
  f.show("FA00014250000;");
  EXPECT_EQ(f.s.band_rows[6], "01A00014250000B000142000009991");
}

TEST(ShowFrequency, FirstContactReadsTheSettingsSaysConnectedAndDrawsNothing) {
  RadioFixture f;
  f.ready(RadioModel::ts590sg);
  f.answers["AG0"] = "AG0100;";
  show_frequency(f.p, "FA00007050000;");  // not where the band row says

  EXPECT_EQ(f.s.connected, 1);
  ASSERT_GE(f.commands().size(), 2u);
  EXPECT_EQ(f.commands()[0], "ID");
  EXPECT_EQ(f.commands()[1], "AG0");
  EXPECT_EQ(f.s.af_gain, 100);
  const std::string said = f.said();
  EXPECT_EQ(said.substr(said.size() - 9), "connected");
  // The settings read comes first and speaks where the radio answered it is.
  EXPECT_EQ(said.substr(0, 23), "7 point 0 5 mhz lsb.wav");
  for (const std::string& call : f.window.calls) EXPECT_NE(call, "pen 285 150");
  // First contact ends before the display step: the reply is remembered, but frequency_hz keeps
  // its initial 0.
  EXPECT_EQ(f.s.frequency_hz, 0);
  EXPECT_EQ(f.s.last_frequency_reply, "FA00007050000");
}
}  // namespace
}  // namespace veltra
