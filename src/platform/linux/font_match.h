// Finds the font file for a face name and weight through fontconfig, the way the Windows font
// mapper would: a face that is not installed falls back to an Arial-compatible sans.
#pragma once
#include <string>

namespace veltra {

struct FontFile {
  std::string path;  // empty when fontconfig found nothing usable
  int index = 0;     // face within a collection file
};

// weight as in Windows, 100..900 (400 normal, 700 bold); 0 or below counts as normal.
FontFile match_font(const std::string& face, int weight);

// Windows sizes fonts at 96 pixels per inch: pixels = points * 96 / 72, rounded.
int font_pixels(int points);

}  // namespace veltra
