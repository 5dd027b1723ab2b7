/*
 * Checks how a window size becomes a layout, and how the window is drawn again from the stored
 * state. The layout tests call layout_for alone and compare its positions and type sizes with the
 * opening layout of 950 by 500. The redraw tests give the fake window a client size, call
 * redraw_window, and look for each text at the place layout_for gives for that same size. The last
 * test checks the two colour schemes and that the chosen one reaches the window.
 */
#include "display/window_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/radio_fixture.h"
#include "display/window_redraw.h"

namespace veltra {
namespace {

using layout::Layout;
using layout::layout_for;
using ::testing::Contains;
using ::testing::ElementsAreArray;

// Type sizes are in points and positions in pixels, so heights and widths need this factor: 50
// points are about 66.7 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// A bold sans's digit and blank, in ems: what the frequency's ink spans at least.
constexpr double kDigitEm = 0.55, kBlankEm = 0.27;

// The nominal width of the frequency "   14.200000" in the layout's frequency type, and
// where its ink (after the three blanks) begins and ends.
struct Span {
  double from, to;
};
// The ink is eight digits and a point, the point counted as wide as a blank. In the opening layout
// em is 66.7, so the ink runs from 285 + 54 = 339 to about 650.
Span frequency_ink(const Layout& l) {
  const double em = l.frequency_points * kPixelsPerPoint;
  const double from = l.frequency_x + 3 * kBlankEm * em;
  return {from, from + (8 * kDigitEm + kBlankEm) * em};
}

TEST(WindowLayout, OpeningSizeAndSmallerKeepTheLayoutAsItWas) {
  // None of these sizes exceeds 950 by 500 in both directions. 2000 by 300 is wide but low, so it
  // must not grow, and 0 by 0 must still give a usable layout.
  for (WindowSize size :
       {WindowSize{950, 500}, WindowSize{640, 400}, WindowSize{0, 0}, WindowSize{2000, 300}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    const Layout l = layout_for(size);
    EXPECT_EQ(l.large_points, 50);
    EXPECT_EQ(l.frequency_points, 50);
    EXPECT_EQ(l.small_points, 20);
    EXPECT_EQ(l.legend_points, 12);
    EXPECT_EQ(l.title_x, 300);
    EXPECT_EQ(l.title_y, 10);
    EXPECT_EQ(l.mode_x, 50);
    EXPECT_EQ(l.top_y, 45);
    EXPECT_EQ(l.s_meter_x, 750);
    EXPECT_EQ(l.split_mark_x, 80);
    EXPECT_EQ(l.frequency_x, 285);
    EXPECT_EQ(l.frequency_y, 150);
    EXPECT_EQ(l.status_y, 250);
    const int status_x[] = {40, 170, 240, 310, 360, 460, 550, 620, 780};
    EXPECT_THAT(l.status_x, ElementsAreArray(status_x));
    EXPECT_THAT(l.legend_x, ElementsAreArray({190, 155, 155}));
    EXPECT_THAT(l.legend_y, ElementsAreArray({355, 380, 405}));
    // The right edge is the one value that follows the width here: 2000 stays 2000, while 640 and
    // 0 give 950.
    EXPECT_EQ(l.window_right, std::max(950, size.width));
  }
}

TEST(WindowLayout, LargerWindowsScaleEverythingAndTheFrequencyFillsTheWidth) {
  struct Case {
    WindowSize size;
    bool fills_width;  // high enough for the frequency to take the width
  } cases[] = {
      {{1280, 800}, true},  {{1920, 1080}, true}, {{1900, 1000}, true},
      {{3840, 2160}, true}, {{2400, 600}, false}, {{950, 1200}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
    const Layout l = layout_for(c.size);
    // The rest of the layout by one scale, at least 1, at most the window's smaller proportion.
    const double g = l.s_meter_x / 750.0;
    EXPECT_GE(g, 1.0);
    // The smaller proportion limits the scale: 1280 by 800 allows 1280/950 = 1.35 and not 800/500
    // = 1.6, and 2400 by 600 allows 1.2. The 0.01 leaves room for rounding in the scale read back
    // from s_meter_x.
    EXPECT_LE(g, std::min(c.size.width / 950.0, c.size.height / 500.0) + 0.01);
    // One point or pixel of tolerance, as the layout's values may be rounded.
    EXPECT_NEAR(l.large_points, 50 * g, 1);
    EXPECT_NEAR(l.small_points, 20 * g, 1);
    EXPECT_NEAR(l.legend_points, 12 * g, 1);
    EXPECT_NEAR(l.mode_x, 50 * g, 1);
    EXPECT_NEAR(l.top_y, 45 * g, 1);
    EXPECT_NEAR(l.status_x[8], 780 * g, 1);
    EXPECT_NEAR(l.legend_x[0], 190 * g, 1);
    EXPECT_EQ(l.window_right, c.size.width);
    EXPECT_GE(l.frequency_points, l.large_points);

    // Rows in order, the last line of the legend inside the window.
    EXPECT_LT(l.title_y, l.top_y);
    // The top row's type, turned into pixels, must end above the frequency; the next line asks the
    // same of the frequency and the status row, with 15 percent more for the line height.
    EXPECT_LT(l.top_y + l.large_points * kPixelsPerPoint, l.frequency_y + 1);
    EXPECT_LT(l.frequency_y + l.frequency_points * kPixelsPerPoint * 1.15, l.status_y + 1);
    EXPECT_LT(l.status_y, l.legend_y[0]);
    EXPECT_LE(l.legend_y[2] + l.legend_points * kPixelsPerPoint * 1.2, c.size.height);
    // The split marker ("B   ") keeps its room before the frequency.
    EXPECT_GE(l.frequency_x - l.split_mark_x,
              (0.72 + 3 * kBlankEm) * l.frequency_points * kPixelsPerPoint);

    // The widest frequency, " 1296.000000", stays inside the window.
    const double em = l.frequency_points * kPixelsPerPoint;
    // Ten digits, with the leading blank and the point counted as two blanks. This text is wider
    // than the one frequency_ink measures, so it sets the limit on the right.
    EXPECT_LE(l.frequency_x + (10 * kDigitEm + 2 * kBlankEm) * em, c.size.width);
    const Span ink = frequency_ink(l);
    if (c.fills_width) {
      // At 1280 pixels the ink of "14.200000" must span more than 640.
      EXPECT_GT(ink.to - ink.from, 0.5 * c.size.width);
    } else {
      EXPECT_GT(l.frequency_points, 1.5 * l.large_points);  // as high as the rows leave
    }
  }
}

TEST(WindowLayout, TheFrequencyWidthFollowsTheWindowWidth) {
  int last_points = 0;
  for (int width : {950, 1100, 1280, 1600, 1920, 2560}) {
    // The height follows in whole pixels at 16 to 9, 950 giving 534, so the width is what limits
    // the type. The widths must stay in rising order, as each size is compared with the one
    // before.
    const Layout l = layout_for({width, width * 9 / 16});
    EXPECT_GT(l.frequency_points, last_points) << width;
    last_points = l.frequency_points;
  }
}

TEST(WindowRedraw, ResizedWindowIsDrawnAgainInTheNewLayoutSendingNothing) {
  RadioFixture f;
  f.ready();
  f.s.connected = true;
  f.s.last_frequency_reply = "FA00014200000";
  f.s.frequency_text = "   14.200000";
  f.s.s_meter = 5;
  f.s.preamp_on = 1;
  f.s.banner_text = "*** Veltra V 3.5a ***";
  // The new size is set after ready(), and forget() follows the whole setup, so the checks below
  // concern the redraw alone.
  f.window.client = {1280, 800};
  f.forget();
  redraw_window(f.p);

  const Layout l = layout_for({1280, 800});
  // The redraw takes everything from the stored state; asking the radio again would show up here
  // as a command.
  EXPECT_TRUE(f.commands().empty());
  // A range one pixel wide pins the text to the title's own x.
  EXPECT_THAT(f.window.ink_in(l.title_y, l.title_x, l.title_x + 1),
              ElementsAreArray({"*** Veltra V 3.5a ***"}));
  EXPECT_THAT(f.window.ink_in(l.top_y, l.mode_x, l.s_meter_x), Contains("LSB "));
  EXPECT_THAT(f.window.ink_in(l.top_y, l.s_meter_x, l.window_right), Contains("5  "));
  EXPECT_THAT(f.window.ink_in(l.frequency_y, l.frequency_x, l.window_right),
              Contains("   14.200000             "));
  EXPECT_THAT(f.window.ink_in(l.status_y, l.status_x[0], l.status_x[1]), Contains("preamp "));
  for (int i = 0; i < layout::kLegendLines; ++i)
    EXPECT_EQ(f.window.ink_in(l.legend_y[i], l.legend_x[i], l.legend_x[i] + 1).size(), 1u) << i;
  // Each part in its own type, and the large type chosen again at the end.
  for (int points : {l.legend_points, l.large_points, l.frequency_points, l.small_points})
    EXPECT_THAT(f.window.calls,
                Contains(testing::EndsWith(" " + std::to_string(points) + " " +
                                           (points == l.small_points ? "20" : "700"))))
        << points;
  EXPECT_EQ(f.window.calls.back(), "font Ariel " + std::to_string(l.large_points) + " 700");
}

TEST(WindowRedraw, BeforeTheRadioAnswersOnlyWhatWasShownIsDrawn) {
  RadioFixture f;
  f.ready();
  // Unlike the test above, neither connected nor a last frequency reply is set, so this text alone
  // must not bring the frequency onto the window. The mode is still drawn.
  f.s.frequency_text = "    7.100000";  // set at start, not drawn until the radio answers
  f.window.client = {1280, 800};
  f.forget();
  redraw_window(f.p);
  const Layout l = layout_for({1280, 800});
  EXPECT_TRUE(f.window.ink_in(l.frequency_y, 0, l.window_right).empty());
  EXPECT_TRUE(f.window.ink_in(l.top_y, l.s_meter_x, l.window_right).empty());
  EXPECT_THAT(f.window.ink_in(l.top_y, l.mode_x, l.s_meter_x), Contains("LSB "));
}

TEST(ColourSchemes, DarkIsLightInkOnABlackBackground) {
  // Brightness from 0 to 255, with green weighted most and blue least. Yellow, ffff00, comes to
  // 0.9278 * 255, about 237, and so passes as light ink.
  const auto luminance = [](std::uint32_t rgb) {
    return 0.2126 * ((rgb >> 16) & 0xFF) + 0.7152 * ((rgb >> 8) & 0xFF) + 0.0722 * (rgb & 0xFF);
  };
  const layout::Colours light = layout::colours_of(ColourScheme::light);
  EXPECT_EQ(light.ink, 0x000000u);
  EXPECT_EQ(light.background, 0xFFFFFFu);
  const layout::Colours dark = layout::colours_of(ColourScheme::dark);
  EXPECT_LT(luminance(dark.background), 10);
  EXPECT_GT(luminance(dark.ink), 200);

  RadioFixture f;
  f.s.colours = ColourScheme::dark;
  layout::use_colour_scheme(f.p);
  EXPECT_THAT(f.window.calls, Contains("colours ffff00 000000"));
}

}  // namespace
}  // namespace veltra
