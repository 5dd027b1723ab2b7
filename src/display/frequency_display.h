// The frequency in large type and the status line of switched functions, drawn from the state;
// sends nothing.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// Five MHz digits, ".", six more; leading zeros become blanks so the text stays right-aligned.
std::string frequency_display_text(const std::string& eleven_digits);
// The split marker ("B" while split is on) and frequency_text.
void draw_frequency(Panel& p);
void show_status_line(Panel& p);

}  // namespace veltra
