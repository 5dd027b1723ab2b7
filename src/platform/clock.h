// Local date and time, a monotonic clock, sleeping, and random numbers.
#pragma once
#include <cstdint>

namespace veltra {

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime local_time() = 0;
  virtual int64_t monotonic_ms() = 0;
  virtual void sleep_ms(int ms) = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number from 0 to 32767.
  virtual int next_int() = 0;
};

}  // namespace veltra
