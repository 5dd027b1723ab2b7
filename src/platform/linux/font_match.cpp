/*
 * Asks fontconfig for the closest scalable, upright font to a face and weight, and converts point
 * sizes to pixels. match_font fills a pattern, lets the configuration and the defaults complete
 * it, then copies path and index from the match.
 */
#include "platform/linux/font_match.h"

#include <fontconfig/fontconfig.h>

namespace veltra {

FontFile match_font(const std::string& face, int weight) {
  FontFile found;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return found;
  const auto* family = reinterpret_cast<const FcChar8*>(face.c_str());
  FcPatternAddString(pattern, FC_FAMILY, family);
  // Fontconfig's metric aliases turn Arial into Liberation Sans (or Arial itself when present).
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Arial"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into found.path before FcPatternDestroy frees
    // it.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

int font_pixels(int points) {
  // Adding 36, half the divisor, rounds to the nearest pixel: 10 points give 996 / 72 = 13, and 11
  // give 1092 / 72 = 15.
  return (points * 96 + 36) / 72;
}

}  // namespace veltra
