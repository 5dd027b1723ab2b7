// The text helpers every parser is written in, over any text and any numbers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/text.h"
#include "fuzz_check.h"

using namespace veltra;

namespace {

// Copies the bytes because data + 4 need not be aligned for an int; the caller makes sure four are
// there.
int int_from(const std::uint8_t* data) {
  std::int32_t v;
  std::memcpy(&v, data, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const int a = int_from(data);
  const int b = int_from(data + 4);
  const std::string s(reinterpret_cast<const char*>(data + 8), size - 8);
  const auto length = static_cast<long long>(s.size());

  const std::string l = left(s, a);
  // A negative count gives nothing and one past the end gives the whole text: for "abc", -1 gives
  // 0 characters and 5 gives 3.
  FUZZ_CHECK(static_cast<long long>(l.size()) == std::clamp<long long>(a, 0, length));
  FUZZ_CHECK(s.compare(0, l.size(), l) == 0);
  const std::string r = right(s, a);
  FUZZ_CHECK(static_cast<long long>(r.size()) == std::clamp<long long>(a, 0, length));
  FUZZ_CHECK(s.compare(s.size() - r.size(), r.size(), r) == 0);
  const std::string m = mid(s, a, b);
  // mid counts characters from 1, and a start below 1 is taken as 1.
  const long long from = std::max(a, 1) - 1LL;
  if (from >= length) {
    FUZZ_CHECK(m.empty());
  } else {
    FUZZ_CHECK(s.compare(static_cast<std::size_t>(from), m.size(), m) == 0);
    // A negative count means everything up to the end.
    FUZZ_CHECK(b < 0 ? static_cast<long long>(m.size()) == length - from
                     : static_cast<long long>(m.size()) == std::min<long long>(b, length - from));
  }

  const int at = position(s, m);
  // The first match may lie before the place m was cut from: in "abab" with a = 3 and b = 2, m is
  // "ab" but at is 1. So the text found is compared, not the place.
  FUZZ_CHECK(m.empty() ? at == 0 : at >= 1 && s.compare(at - 1, m.size(), m) == 0);

  // Numbers and their texts.
  (void)value(s);
  (void)int_value(s);
  (void)decimal_text(value(s));
  FUZZ_CHECK(int_value(digits(a)) == a);
  const std::string padded = zero_padded(a, b);
  FUZZ_CHECK(int_value(padded) == a);
  // Only a lower bound, since a number wider than the padding keeps all its digits.
  FUZZ_CHECK(padded.size() >= std::min<std::size_t>(std::clamp(b, 0, 255), 255));
  FUZZ_CHECK(code_of(character_of(a)) == (a & 0xff));

  // Lines: no line end inside a line, and nothing but line ends lost.
  std::size_t kept = 0;
  for (const std::string& line : split_lines(s)) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    kept += line.size();
  }
  // For "a\r\nb", 4 bytes less 2 line-end bytes leaves 2 kept.
  FUZZ_CHECK(kept == s.size() - static_cast<std::size_t>(std::count(s.begin(), s.end(), '\r') +
                                                         std::count(s.begin(), s.end(), '\n')));

  Text t = s;
  t += s;
  FUZZ_CHECK(t.size() <= kTextLimit);
  return 0;
}
