/*
 * Checks what show_status_line and show_frequency leave in the fake window. Each test starts a
 * fresh RadioFixture, calls ready(), sets the radio state directly and draws through f.p. It then
 * reads back either the status texts with their x positions, or, with ink_in, what is still
 * visible in a stretch of a row after several drawings.
 */
#include "display/frequency_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/frequency_follow.h"
#include "controls/radio_fixture.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;

// Status line: the text at each x, and the fonts around it.
TEST(ShowStatusLine, EverythingOffPrintsTheFillers) {
  RadioFixture f;
  f.ready();
  show_status_line(f.p);
  // The small font is chosen before the first text, and the large bold one is chosen again after
  // the last.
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
  s.mode = Mode::usb;
  s.preamp_on = s.attenuator_on = s.noise_blanker_on = s.noise_reduction_on = s.notch_on = 1;
  s.processor_on = s.vox_on = s.monitor_on = 1;
  // The tone is shown without its leading zero: "012" becomes "ctcss=12".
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
    Mode mode;
    int newer, processor, vox, break_in;
    const char* at_460;  // nullptr: nothing printed there
    const char* at_550;
  } cases[] = {
      {"SSB processor", Mode::lsb, 0, 1, 0, 0, "spc", "     "},
      {"CW hides the processor", Mode::cw, 1, 1, 0, 0, "     ", "     "},
      {"AM newer family", Mode::am, 1, 1, 0, 0, "spc", "     "},
      {"AM older family keeps the field", Mode::am, 0, 1, 0, 0, nullptr, "     "},
      {"FM older family, processor off", Mode::fm_narrow, 0, 0, 0, 0, "     ", "     "},
      {"CW break-in", Mode::cw, 0, 0, 1, 1, "     ", "bin "},
      {"CW ignores VOX", Mode::cw, 0, 0, 1, 0, "     ", "     "},
      {"USB VOX", Mode::usb, 0, 0, 1, 0, "     ", "vox"},
      {"USB ignores break-in", Mode::usb, 0, 0, 0, 1, "     ", "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioFixture f;
    f.ready();
    f.s.mode = c.mode;
    // Zero picks the TS-590SG as the older family. Only the AM row with the processor on tells the
    // two apart, by leaving x 460 undrawn.
    apply_radio_identity(f.s, c.newer == 1 ? RadioModel::ts890s : RadioModel::ts590sg);
    f.s.processor_on = c.processor;
    f.s.vox_on = c.vox;
    f.s.break_in_on = c.break_in;
    show_status_line(f.p);
    // Keyed by x, so size() below counts the distinct positions drawn.
    std::map<int, std::string> at;
    for (const auto& [x, text] : f.status_fields()) at[x] = text;
    if (c.at_460) {
      EXPECT_EQ(at[460], c.at_460);
    } else {
      // count() and not at[460], since operator[] would insert the missing key and make the size 9
      // instead of 8.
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
  // One element means that the blanks cover "preamp " completely; a letter still showing would add
  // a second.
  EXPECT_THAT(f.window.ink_in(250, 40, 170), ElementsAre(std::string(12, ' ')));
  EXPECT_THAT(f.window.ink_in(250, 780, 950), ElementsAre(std::string(16, ' ')));

  f.s.split = Split::said;
  show_frequency(f.p, "FB00145000000;");
  f.s.split = Split::off;
  // The eleven digits are hertz: 00007100000 is 7100000 Hz, shown as 7.100000. The blanks after it
  // must cover the wider 145 MHz text, and with split off the marker's place is blanked too.
  show_frequency(f.p, "FA00007100000;");
  EXPECT_THAT(f.window.ink_in(150, 80, 285), ElementsAre("    "));
  EXPECT_THAT(f.window.ink_in(150, 285, 950), ElementsAre("    7.100000" + std::string(13, ' ')));
}

}  // namespace
}  // namespace veltra
