#include "display/window_layout.h"

#include <algorithm>

namespace veltra::layout {

namespace {

// The layout at the opening size.
constexpr int kLargePoints = 50, kSmallPoints = 20, kLegendPoints = 12;
constexpr int kTitleX = 300, kTitleY = 10;
constexpr int kTopY = 45, kModeX = 50, kSMeterX = 750;
constexpr int kFrequencyY = 150, kSplitMarkX = 80, kFrequencyX = 285;
constexpr int kStatusY = 250;
constexpr int kStatusFieldX[kStatusFields] = {40, 170, 240, 310, 360, 460, 550, 620, 780};
constexpr int kLegendX[kLegendLines] = {190, 155, 155};
constexpr int kLegendY[kLegendLines] = {355, 380, 405};

// The frequency line's height in ems of its type (100 pixels at 50 pt), and what the rows
// above and below it take at the opening size.
constexpr double kFrequencyRowEm = 1.5;
constexpr int kOtherRows = kBaseHeight - (kStatusY - kFrequencyY);
// The widest frequency drawn (" 1296.000000" in a bold sans) and the split marker before it,
// in ems; the marker never has less room than at the opening size.
constexpr double kFrequencyFieldEm = 6.15;
constexpr double kSplitMarkEm = 1.7;
constexpr int kSplitMarkRoom = kFrequencyX - kSplitMarkX;
constexpr int kRightMargin = 20;

// Every length here is positive: rounding half up and truncating need no library call, which
// matters as the layout is worked out at each print of the poll's readings.
int rounded(double positive) {
  return static_cast<int>(positive + 0.5);
}

// Points and pixels as the window counts them: 96 pixels an inch.
double pixels_of(double points) {
  return points * 96.0 / 72.0;
}
int points_of(double pixels) {
  return static_cast<int>(pixels * 72.0 / 96.0);
}
int scaled(int value, double by) {
  return rounded(value * by);
}

// The frequency's type in pixels as wide as the line allows after the split marker, for the
// rest of the layout at scale g.
double frequency_pixels_by_width(int width, double g) {
  const double room = width - kSplitMarkX * g - kRightMargin * g;
  const double by_width = room / (kSplitMarkEm + kFrequencyFieldEm);
  if (by_width * kSplitMarkEm >= kSplitMarkRoom) return by_width;
  return (room - kSplitMarkRoom) / kFrequencyFieldEm;
}

}  // namespace

Layout layout_for(WindowSize size) {
  const int width = std::max(size.width, kBaseWidth);
  const int height = std::max(size.height, kBaseHeight);
  // The frequency takes the width first; the other rows grow by one scale g, the smaller of
  // the window's proportions, or less where the frequency's row needs the height.
  const double most = std::min(double(width) / kBaseWidth, double(height) / kBaseHeight);
  const double wide = frequency_pixels_by_width(width, most);
  const double g = std::clamp((height - kFrequencyRowEm * wide) / kOtherRows, 1.0, most);
  const double by_height = (height - kOtherRows * g) / kFrequencyRowEm;
  const double split_x = kSplitMarkX * g;
  const int frequency_points = std::max(
      scaled(kLargePoints, g), points_of(std::min(frequency_pixels_by_width(width, g), by_height)));
  const double frequency_pixels =
      std::max(pixels_of(kLargePoints) * g, pixels_of(frequency_points));

  Layout l{};
  l.large_points = scaled(kLargePoints, g);
  l.small_points = scaled(kSmallPoints, g);
  l.frequency_points = frequency_points;
  l.legend_points = scaled(kLegendPoints, g);
  l.window_right = width;
  l.title_x = scaled(kTitleX, g);
  l.title_y = scaled(kTitleY, g);
  l.top_y = scaled(kTopY, g);
  l.mode_x = scaled(kModeX, g);
  l.s_meter_x = scaled(kSMeterX, g);
  l.frequency_y = scaled(kFrequencyY, g);
  l.split_mark_x = rounded(split_x);
  l.frequency_x =
      l.split_mark_x + rounded(std::max(double(kSplitMarkRoom), kSplitMarkEm * frequency_pixels));
  l.status_y = l.frequency_y + rounded(kFrequencyRowEm * frequency_pixels);
  for (int i = 0; i < kStatusFields; ++i) l.status_x[i] = scaled(kStatusFieldX[i], g);
  for (int i = 0; i < kLegendLines; ++i) {
    l.legend_x[i] = scaled(kLegendX[i], g);
    l.legend_y[i] = l.status_y + scaled(kLegendY[i] - kStatusY, g);
  }
  return l;
}

Layout current_layout(const TextSurface& w) {
  return layout_for(w.size());
}

void use_large_type(TextSurface& w) {
  w.choose_font(kFace, current_layout(w).large_points, kLargeWeight);
}

void use_small_type(TextSurface& w) {
  w.choose_font(kFace, current_layout(w).small_points, kSmallWeight);
}

void use_frequency_type(TextSurface& w) {
  w.choose_font(kFace, current_layout(w).frequency_points, kLargeWeight);
}

void move_pen_to_mode(TextSurface& w) {
  const Layout l = current_layout(w);
  w.move_pen(l.mode_x, l.top_y);
}

Colours colours_of(ColourScheme scheme) {
  // Yellow rather than white on black: as clear (19.6 to 1 against 21), with less of the glare
  // that blurs white type for eyes with cataracts, as low-vision users often choose it.
  if (scheme == ColourScheme::dark) return {0xFFFF00, 0x000000};
  return {0x000000, 0xFFFFFF};
}

void use_colour_scheme(Panel& p) {
  const Colours c = colours_of(p.state.colours);
  p.os.window.set_colours(c.ink, c.background);
}

void draw_window_text(Panel& p) {
  TextSurface& w = p.os.window;
  const Layout l = current_layout(w);
  w.choose_font(kLegendFace, l.legend_points, kLegendWeight);
  w.move_pen(l.title_x, l.title_y);
  w.print(p.state.banner_text);
  static const char* const kLegend[kLegendLines] = {
      "b=Band  f=Freq  e=Entry m=Mode  s=Meter/SWR  Z=Zero frequency  w=Filter width p=Power",
      "         v=VFO B/Split/Repeater  c=channel save  g=goto channel  a=af gain  r=rfgain  "
      "n=Menu Nr.",
      "        F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction F5=Notch  h=help  "
      "q=quit"};
  for (int i = 0; i < kLegendLines; ++i) {
    w.move_pen(l.legend_x[i], l.legend_y[i]);
    w.print(kLegend[i]);
  }
}

}  // namespace veltra::layout
