/*
 * Turns a LibraryCapabilities into the text of its answer and back; both directions share one
 * fixed layout of digits before a name of free length.
 */
#include "platform/library_capabilities.h"

#include <algorithm>
#include <cstdio>

namespace veltra {

namespace {
constexpr int kFunctions = static_cast<int>(LibraryFunction::count);

std::string three_digits(int n) {
  char out[8];
  std::snprintf(out, sizeof out, "%03d", std::clamp(n, 0, 999));
  return out;
}
}  // namespace

std::string capabilities_answer(const LibraryCapabilities& c) {
  std::string out = "HC" + three_digits(c.power_min_watts) + three_digits(c.power_max_watts);
  for (bool h : c.has) out += h ? '1' : '0';
  // A ";" inside the name would end the answer early, so it becomes a space, as do control and
  // non-ASCII characters.
  for (char ch : c.name) out += (ch == ';' || ch < ' ' || ch > '~') ? ' ' : ch;
  return out + ";";
}

bool read_capabilities(const std::string& body, LibraryCapabilities& c) {
  const std::size_t fixed = 6 + kFunctions;
  if (body.size() < fixed) return false;
  // With 17 functions the first 23 characters must be digits, the last 17 of them 0 or 1, so stoi
  // below cannot throw.
  for (std::size_t i = 0; i < fixed; ++i)
    if (body[i] < '0' || body[i] > '9' || (i >= 6 && body[i] > '1')) return false;
  LibraryCapabilities read;
  read.power_min_watts = std::stoi(body.substr(0, 3));
  read.power_max_watts = std::stoi(body.substr(3, 3));
  if (read.power_min_watts > read.power_max_watts) return false;
  for (int i = 0; i < kFunctions; ++i) read.has[i] = body[6 + static_cast<std::size_t>(i)] == '1';
  read.name = body.substr(fixed);
  c = read;
  return true;
}

}  // namespace veltra
