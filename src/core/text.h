// Text fields of at most 255 characters and the positional text operations the panel's
// rules are written in. Positions count from 1.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

constexpr std::size_t kTextLimit = 255;

// A std::string that keeps only its first 255 characters on every assignment.
class Text {
 public:
  Text() = default;
  Text(const std::string& s) : s_(cap(s)) {}
  Text(const char* s) : s_(cap(s)) {}
  // In place: a field assigned many times a second keeps its buffer.
  Text& operator=(const std::string& s) {
    s_.assign(s, 0, kTextLimit);
    return *this;
  }
  Text& operator=(const char* s) {
    s_.assign(std::string_view(s).substr(0, kTextLimit));
    return *this;
  }
  Text& operator+=(const std::string& s) {
    s_ = cap(s_ + s);
    return *this;
  }
  operator const std::string&() const { return s_; }
  const std::string& str() const { return s_; }
  std::size_t size() const { return s_.size(); }
  bool empty() const { return s_.empty(); }
  char operator[](std::size_t i) const { return s_[i]; }
  friend bool operator==(const Text& a, const Text& b) { return a.s_ == b.s_; }
  friend bool operator==(const Text& a, const std::string& b) { return a.s_ == b; }
  friend bool operator==(const Text& a, const char* b) { return a.s_ == b; }
  friend std::string operator+(const Text& a, const std::string& b) { return a.s_ + b; }
  friend std::string operator+(const std::string& a, const Text& b) { return a + b.s_; }
  friend std::string operator+(const Text& a, const char* b) { return a.s_ + b; }
  friend std::string operator+(const char* a, const Text& b) { return a + b.s_; }

 private:
  static std::string cap(std::string s) {
    if (s.size() > kTextLimit) s.resize(kTextLimit);
    return s;
  }
  std::string s_;
};

// First n characters; n below 0 gives "", beyond the end the whole text.
std::string left(const std::string& s, int n);
// From position p for n characters; n negative or past the end gives the rest;
// p beyond the end gives ""; p below 1 counts as 1.
std::string mid(const std::string& s, int p, int n = -1);
// Last n characters; n below 0 gives "", beyond the length the whole text.
std::string right(const std::string& s, int n);
// Position of the first occurrence of what in s, 0 when absent (or what is empty).
int position(const std::string& s, const std::string& what);
// Leading blanks and tabs skipped, optional "-", digits, optional "." and digits;
// reading stops at the first other character; "" gives 0.
double value(const std::string& s);
// value() as a whole number (the fraction dropped).
int int_value(const std::string& s);
// " 12", "-3", " 2.5": a leading blank or "-", a fraction only when not whole.
std::string decimal_text(double n);
// The number's digits without the leading blank.
std::string digits(int n);
// n as a field of width digits with leading zeros ("PC005").
std::string zero_padded(int n, int width);
std::string character_of(int code);
// Code of the first character, 0 for "".
int code_of(const std::string& s);
// Splits text into lines at CR LF, CR or LF; a final line end adds no empty line.
std::vector<std::string> split_lines(const std::string& content);

}  // namespace veltra
