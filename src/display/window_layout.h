// The window's layout in one place: where each part is drawn and in which type, computed from
// the window's size, the colour schemes, the key legend and the redraw after a resize.
#pragma once
#include <cstdint>

#include "core/panel.h"

namespace veltra::layout {

// One face throughout; fontconfig finds the nearest installed one.
constexpr const char* kFace = "Ariel";
constexpr int kLargeWeight = 700;  // frequency, mode, S-meter
constexpr int kSmallWeight = 20;   // status line, the S-meter's "+..db"
// The banner and the key legend: the window's own bold sans, 16 pixels at the smallest.
constexpr const char* kLegendFace = "Arial";
constexpr int kLegendWeight = 700;

// The size the panel opens at; smaller windows keep this layout, cut at the edges.
constexpr int kBaseWidth = 950;
constexpr int kBaseHeight = 500;
constexpr int kStatusFields = 9;
constexpr int kLegendLines = 3;

// Pen positions (pixels from the client area's top-left corner) and type sizes (points) for
// one window size. At the opening size everything is where it always was, in 50 pt and 20 pt
// type; a larger window scales the whole layout by the smaller of its two proportions, and
// the frequency line further, until the frequency fills the width or the rows the height.
struct Layout {
  int large_points, small_points, frequency_points, legend_points;
  int window_right;
  int title_x, title_y;
  // The top line: the mode's name from the left, the S-meter from s_meter_x.
  int top_y, mode_x, s_meter_x;
  // The frequency line: the split marker, then the frequency.
  int frequency_y, split_mark_x, frequency_x;
  // The status line of switched functions; each field ends where the next begins.
  int status_y;
  int status_x[kStatusFields];
  int legend_x[kLegendLines], legend_y[kLegendLines];
};

Layout layout_for(WindowSize size);
// The layout for the window's present size.
Layout current_layout(const TextSurface& w);

void use_large_type(TextSurface& w);
void use_small_type(TextSurface& w);
void use_frequency_type(TextSurface& w);
// Where the mode's name is drawn.
void move_pen_to_mode(TextSurface& w);

// Ink and background of the two schemes: black on white, and yellow on black for those who
// read a light-on-dark screen.
struct Colours {
  std::uint32_t ink, background;
};
Colours colours_of(ColourScheme scheme);
// Gives the window the configured scheme; before anything is drawn, as it clears the window.
void use_colour_scheme(Panel& p);

// The banner and the key legend, drawn at start and after a resize.
void draw_window_text(Panel& p);

}  // namespace veltra::layout
