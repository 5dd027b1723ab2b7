#include "display/frequency_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/radio_fixture.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ShownFixture : RadioFixture {
  ShownFixture() {
    ready();
    s.connected = 1;
  }
  void show(const std::string& reply) {
    s.cat_reply = reply;
    show_frequency(p);
  }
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
    EXPECT_THAT(
        f.window.calls,
        ElementsAre("pen 80 150", "erase to 285", "print     ", "pen 285 150", "erase to 950",
                    "print " + std::string(c.drawn) + std::string(13, ' ')));
    EXPECT_EQ(f.s.frequency_hz, c.hz);
    EXPECT_EQ(f.s.frequency_text, c.drawn);
    EXPECT_EQ(f.s.last_frequency_reply, std::string(c.reply).substr(0, 13));
    EXPECT_EQ(f.s.vfo_a_field, std::string(c.reply).substr(1, 12));
    EXPECT_EQ(f.s.poll_pending, 0);
    EXPECT_EQ(f.s.cat_reply, "");
    EXPECT_EQ(f.said(), "");
  }
}

TEST(ShowFrequency, RepliesOfTheWrongLengthOrGarbledChangeNothing) {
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
    EXPECT_EQ(f.s.cat_reply, reply);
    EXPECT_EQ(f.s.poll_pending, 1);
    EXPECT_EQ(f.s.band_rows[4], kTestRows[4]);
  }
}

TEST(ShowFrequency, SplitMarkerAndTheOneSplitWord) {
  ShownFixture f;
  f.s.split = 1;
  f.s.band = 12;
  f.s.mode = 5;
  f.show("FB00145000000;");
  EXPECT_THAT(f.window.calls,
              ElementsAre("pen 80 150", "erase to 285", "print B   ", "pen 285 150", "erase to 950",
                          "print   145.000000" + std::string(13, ' ')));
  EXPECT_EQ(f.said(), "split");
  EXPECT_EQ(f.s.split, 2);
  EXPECT_EQ(f.s.vfo_b_field, "B00145000000");
  EXPECT_EQ(f.s.vfo_a_field, "");

  f.window.calls.clear();
  f.show("FB00145500000;");
  EXPECT_THAT(f.window.calls,
              ElementsAre("pen 80 150", "erase to 285", "print B   ", "pen 285 150", "erase to 950",
                          "print   145.500000" + std::string(13, ' ')));
  EXPECT_EQ(f.said(), "");
  EXPECT_EQ(f.s.split, 2);
}

TEST(ShowFrequency, EachReplyKeepsTheBandRowUpToDate) {
  ShownFixture f;
  f.show("FA00007150000;");
  EXPECT_EQ(f.s.band_rows[4], "01A00007150000B000071000009990");
  f.show("FA00014200000;");  // a new band: placed, not yet written
  EXPECT_EQ(f.s.band, 6);
  EXPECT_EQ(f.s.band_rows[6], kTestRows[6]);
  f.show("FA00014250000;");
  EXPECT_EQ(f.s.band_rows[6], "01A00014250000B000142000009991");
}

TEST(ShowFrequency, FirstContactReadsTheSettingsSaysConnectedAndDrawsNothing) {
  RadioFixture f;
  f.ready();
  f.answers["AG0"] = "AG0100;";
  f.s.cat_reply = "FA00007050000;";  // not where the band row says
  show_frequency(f.p);

  EXPECT_EQ(f.s.connected, 1);
  ASSERT_GE(f.sent().size(), 2u);
  EXPECT_EQ(f.sent()[0], "ID");
  EXPECT_EQ(f.sent()[1], "AG0");
  EXPECT_EQ(f.s.af_gain, 100);
  const std::string said = f.said();
  EXPECT_EQ(said.substr(said.size() - 9), "connected");
  // The settings read comes first and speaks where the radio answered it is.
  EXPECT_EQ(said.substr(0, 23), "7 point 0 5 mhz lsb.wav");
  for (const std::string& call : f.window.calls) EXPECT_NE(call, "pen 285 150");
  EXPECT_EQ(f.s.frequency_hz, 0);
  EXPECT_EQ(f.s.last_frequency_reply, "FA00007050000");
}

// Status line: the text at each x, and the fonts around it.
TEST(ShowStatusLine, EverythingOffPrintsTheFillers) {
  RadioFixture f;
  f.ready();
  show_status_line(f.p);
  EXPECT_EQ(f.window.calls.front(), "font Ariel 20 20");
  EXPECT_EQ(f.window.calls.back(), "font Ariel 50 700");
  using Field = std::pair<int, std::string>;
  EXPECT_THAT(f.status_fields(),
              ElementsAre(Field{40, std::string(12, ' ')}, Field{170, "     "}, Field{240, "    "},
                          Field{310, "   "}, Field{360, std::string(9, ' ')}, Field{460, "     "},
                          Field{550, "     "}, Field{620, std::string(8, ' ')},
                          Field{780, std::string(16, ' ')}));
}

TEST(ShowStatusLine, EverythingOnPrintsTheLabels) {
  RadioFixture f;
  f.ready();
  RadioState& s = f.s;
  s.mode = 2;
  s.preamp_on = s.attenuator_on = s.noise_blanker_on = s.noise_reduction_on = s.notch_on = 1;
  s.processor_on = s.vox_on = s.monitor_on = 1;
  s.tone_text = "012";
  show_status_line(f.p);
  using Field = std::pair<int, std::string>;
  EXPECT_THAT(f.status_fields(),
              ElementsAre(Field{40, "preamp "}, Field{170, "att"}, Field{240, "nb"},
                          Field{310, "nr"}, Field{360, "notch"}, Field{460, "spc"},
                          Field{550, "vox"}, Field{620, "mon"}, Field{780, "ctcss=12"}));
}

TEST(ShowStatusLine, ProcessorAndVoxFieldsFollowModeAndFamily) {
  struct Case {
    const char* name;
    int mode, newer, processor, vox, break_in;
    const char* at_460;  // nullptr: nothing printed there
    const char* at_550;
  } cases[] = {
      {"SSB processor", 1, 0, 1, 0, 0, "spc", "     "},
      {"CW hides the processor", 3, 1, 1, 0, 0, "     ", "     "},
      {"AM newer family", 4, 1, 1, 0, 0, "spc", "     "},
      {"AM older family keeps the field", 4, 0, 1, 0, 0, nullptr, "     "},
      {"FM older family, processor off", 5, 0, 0, 0, 0, "     ", "     "},
      {"CW break-in", 3, 0, 0, 1, 1, "     ", "bin "},
      {"CW ignores VOX", 3, 0, 0, 1, 0, "     ", "     "},
      {"USB VOX", 2, 0, 0, 1, 0, "     ", "vox"},
      {"USB ignores break-in", 2, 0, 0, 0, 1, "     ", "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioFixture f;
    f.ready();
    f.s.mode = c.mode;
    f.s.newer_family = c.newer;
    f.s.processor_on = c.processor;
    f.s.vox_on = c.vox;
    f.s.break_in_on = c.break_in;
    show_status_line(f.p);
    std::map<int, std::string> at;
    for (const auto& [x, text] : f.status_fields()) at[x] = text;
    if (c.at_460) {
      EXPECT_EQ(at[460], c.at_460);
    } else {
      EXPECT_EQ(at.count(460), 0u);
    }
    EXPECT_EQ(at[550], c.at_550);
    EXPECT_EQ(at.size(), c.at_460 ? 9u : 8u);
  }
}

// Texts drawn over one another in a proportional font: each field shows only its last text,
// however much narrower (blanks are narrower than letters).
TEST(Drawing, EachFieldShowsNothingOfWhatItReplaced) {
  RadioFixture f;
  f.ready();
  f.s.connected = 1;
  f.s.preamp_on = 1;
  f.s.tone_text = "012";
  show_status_line(f.p);
  f.s.preamp_on = 0;
  f.s.tone_text = "999";
  show_status_line(f.p);
  EXPECT_THAT(f.window.ink_in(250, 40, 170), ElementsAre(std::string(12, ' ')));
  EXPECT_THAT(f.window.ink_in(250, 780, 950), ElementsAre(std::string(16, ' ')));

  f.s.split = 2;
  f.s.cat_reply = "FB00145000000;";
  show_frequency(f.p);
  f.s.split = 0;
  f.s.cat_reply = "FA00007100000;";
  show_frequency(f.p);
  EXPECT_THAT(f.window.ink_in(150, 80, 285), ElementsAre("    "));
  EXPECT_THAT(f.window.ink_in(150, 285, 950), ElementsAre("    7.100000" + std::string(13, ' ')));
}

}  // namespace
}  // namespace veltra
