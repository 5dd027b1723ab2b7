/*
 * Checks the text helpers by value, mostly at their edges: positions counted from 1, counts out of
 * range, text that is not a number, and integers at the limits of int. The helpers are called
 * directly with literals and share no state, so the tests can run in any order. The last test
 * covers Text, which cuts its content to 255 characters.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace veltra {
namespace {

// A start below 1 counts as 1 without shortening the count, so mid("abc", -5, 1) is "a"; a
// negative count takes the rest in mid but nothing in left and right.
TEST(TextOperations, PositionalEdgeRules) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {left("abcdef", 2), "ab"},      {left("abc", -1), ""},
      {left("abc", 9), "abc"},        {mid("abcdef", 3, 2), "cd"},
      {mid("abcdef", 3), "cdef"},     {mid("abcdef", 5, 9), "ef"},
      {mid("abcdef", 3, -4), "cdef"}, {mid("abc", 4, 1), ""},
      {mid("abc", 0, 2), "ab"},       {mid("abc", -5, 1), "a"},
      {right("abcdef", 2), "ef"},     {right("abc", -1), ""},
      {right("abc", 7), "abc"},       {decimal_text(3), " 3"},
      {decimal_text(-3), "-3"},       {decimal_text(0), " 0"},
      {decimal_text(2.5), " 2.5"},    {decimal_text(38400), " 38400"},
      {zero_padded(5, 3), "005"},     {zero_padded(1234, 3), "1234"},
      {character_of(58), ":"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextOperations, PositionAndCodes) {
  // "ID024;" fills positions 1 to 6, so "AG" starts at 7; 0 is free to mean not found.
  EXPECT_EQ(position("ID024;AG090;", "AG"), 7);
  EXPECT_EQ(position("ID024;", "FA"), 0);
  EXPECT_EQ(position("abc", ""), 0);
  EXPECT_EQ(code_of(">"), 62);
  EXPECT_EQ(code_of(""), 0);
}

TEST(TextOperations, DecimalValue) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {{"", 0},           {"  \t42x", 42}, {"-17", -17},
               {"3.25abc", 3.25}, {"abc", 0},      {"00014200000", 14200000},
               {" 9600", 9600},   {"1.2.3", 1.2},  {"- 5", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(value(c.text), c.want) << c.text;
  EXPECT_EQ(int_value("99999999999999"), 2147483647);
}

TEST(TextOperations, DefinedForEveryNumber) {
  EXPECT_EQ(zero_padded(INT_MIN, 3), "-2147483648");
  EXPECT_EQ(zero_padded(INT_MAX, 12), "002147483647");
  // The width covers the digits alone, with the sign in front of them.
  EXPECT_EQ(zero_padded(-5, 3), "-005");
  EXPECT_EQ(zero_padded(7, -4), "7");
  EXPECT_EQ(zero_padded(7, INT_MAX).size(), kTextLimit);
  EXPECT_EQ(int_value("-99999999999999"), INT_MIN);
  EXPECT_EQ(int_value(std::string(400, '9')), INT_MAX);  // the value overflows to infinity
  // Start plus count would overflow an int here.
  EXPECT_EQ(mid("abc", INT_MAX, INT_MAX), "");
  EXPECT_EQ(mid("abc", INT_MIN, INT_MIN), "abc");
  EXPECT_EQ(left("abc", INT_MIN), "");
  EXPECT_EQ(right("abc", INT_MAX), "abc");
}

TEST(TextOperations, LinesEndInCrLfCrOrLf) {
  EXPECT_EQ(split_lines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A CR LF pair is one break, and the final one opens no further line.
  EXPECT_EQ(split_lines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(split_lines("").empty());
}

TEST(TextField, KeepsFirst255CharactersOnEveryAssignment) {
  Text t = std::string(300, 'x');
  EXPECT_EQ(t.size(), 255u);
  t = "ab";
  // The two characters already held count towards the limit, so 253 of the 400 fit.
  t += std::string(400, 'y');
  EXPECT_EQ(t.size(), 255u);
  EXPECT_EQ(left(t, 3), "aby");
}

}  // namespace
}  // namespace veltra
