/*
 * Cuts, searches, converts and pads the short texts of the panel's fields. The functions keep no
 * state and leave their arguments unchanged, so the order of calls does not matter. Positions and
 * counts beyond the text give an empty or shorter result instead of an exception.
 */
#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltra {

std::string left(const std::string& s, int n) {
  if (n <= 0) return "";
  return s.substr(0, static_cast<std::size_t>(n));
}

std::string mid(const std::string& s, int p, int n) {
  if (p < 1) p = 1;
  const auto start = static_cast<std::size_t>(p - 1);
  // substr throws for a start beyond the end, so that case is answered first; an overlong n it
  // shortens itself.
  if (start >= s.size()) return "";
  if (n < 0) return s.substr(start);
  return s.substr(start, static_cast<std::size_t>(n));
}

std::string right(const std::string& s, int n) {
  if (n <= 0) return "";
  const auto k = static_cast<std::size_t>(n);
  if (k >= s.size()) return s;
  return s.substr(s.size() - k);
}

int position(const std::string& s, const std::string& what) {
  // find reports an empty what at index 0, which would come out as position 1.
  if (what.empty()) return 0;
  const auto at = s.find(what);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

double value(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  double v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  if (i < s.size() && s[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v += (s[i++] - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -v : v;
}

int int_value(const std::string& s) {
  const double v = value(s);
  if (std::isnan(v)) return 0;
  // Casting a double outside int's range is undefined, so both ends are clamped first.
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

std::string decimal_text(double n) {
  char buf[64];
  if (n == std::floor(n) && std::fabs(n) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(n));
  } else {
    std::snprintf(buf, sizeof buf, "%.7g", std::fabs(n));
  }
  // The sign is added here, hence fabs above; negative zero is not below 0 and gets the blank.
  return (n < 0 ? "-" : " ") + std::string(buf);
}

std::string digits(int n) {
  return std::to_string(n);
}

std::string zero_padded(int n, int width) {
  // The magnitude in a wider type: -INT_MIN does not fit an int.
  const long long wide = n;
  std::string d = std::to_string(wide < 0 ? -wide : wide);
  // No field is wider than a text.
  const auto w = static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(kTextLimit)));
  if (d.size() < w) d.insert(0, w - d.size(), '0');
  // The sign is not counted in width: -5 at width 3 gives "-005". A longer number stays whole.
  return n < 0 ? "-" + d : d;
}

std::string character_of(int code) {
  return std::string(1, static_cast<char>(code));
}

int code_of(const std::string& s) {
  return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

std::vector<std::string> split_lines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  bool pending = false;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
      // CR LF is one line end; without the skip its LF would add an empty line.
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      line += c;
      pending = true;
    }
  }
  if (pending) lines.push_back(line);
  return lines;
}

}  // namespace veltra
