/*
 * Draws come from one generator, so the same seed and order of calls repeat the same noise.
 */
#include "noise.h"

namespace catsim {

std::string Noise::garbage(size_t n, char previous) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  bytes.reserve(n);
  char last = previous;
  while (bytes.size() < n) {
    const char c = static_cast<char>(byte(random_));
    // Redrawn, not shortened: last stays 'F' until another byte is accepted.
    if (last == 'F' && c == 'A') continue;
    bytes += c;
    last = c;
  }
  return bytes;
}

std::string Noise::misheard(char previous) {
  std::uniform_int_distribution<int> length(2, 6);
  return garbage(static_cast<size_t>(length(random_)), previous);
}

std::string Noise::flood(size_t n, const std::string& answers) {
  std::string bytes;
  // Repeating an empty string would never reach n bytes.
  if (answers.empty()) return bytes;
  bytes.reserve(n + answers.size());
  while (bytes.size() < n) bytes += answers;
  bytes.resize(n);
  return bytes;
}

}  // namespace catsim
