// The window's layout in one place: where each part is drawn, in which type, and the key legend.
#pragma once
#include "core/panel.h"

namespace veltra::layout {

// One face throughout; fontconfig finds the nearest installed one.
constexpr const char* kFace = "Ariel";
constexpr int kLargePoints = 50, kLargeWeight = 700;  // frequency, mode, S-meter
constexpr int kSmallPoints = 20, kSmallWeight = 20;   // status line, the S-meter's "+..db"

constexpr int kWindowRight = 950;
// The top line: the mode's name from the left, the S-meter from kSMeterX.
constexpr int kTopY = 45;
constexpr int kModeX = 50;
constexpr int kSMeterX = 750;
// The frequency line: the split marker, then the frequency.
constexpr int kFrequencyY = 150;
constexpr int kSplitMarkX = 80;
constexpr int kFrequencyX = 285;
// The status line of switched functions; each field ends where the next begins.
constexpr int kStatusY = 250;
constexpr int kStatusFieldX[] = {40, 170, 240, 310, 360, 460, 550, 620, 780};

void use_large_type(TextSurface& w);
void use_small_type(TextSurface& w);

// The banner and the key legend, drawn once at start.
void draw_window_text(Panel& p);

}  // namespace veltra::layout
