// Made-up line traffic: the random bytes of a garbled line and floods of answers.
#pragma once
#include <random>
#include <string>

namespace catsim {

class Noise {
 public:
  explicit Noise(unsigned seed) : random_(seed) {}

  // n random bytes in which "FA" never occurs, also not across the byte sent before them,
  // so that garbage can never pass for a frequency answer.
  std::string garbage(size_t n, char previous);
  // What a radio heard at the wrong speed answers: a few random bytes, no "FA".
  std::string misheard(char previous);
  // Exactly n bytes made by repeating the given answers in turn (the last one may be cut).
  static std::string flood(size_t n, const std::string& answers);

 private:
  std::mt19937 random_;
};

}  // namespace catsim
