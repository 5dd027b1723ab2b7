// Local time, monotonic clock and random numbers from the C library.
#pragma once
#include "platform/clock.h"

namespace veltra {

class PosixClock : public Clock {
 public:
  LocalTime local_time() override;
  int64_t monotonic_ms() override;
  void sleep_ms(int ms) override;
};

class PosixRandom : public RandomSource {
 public:
  PosixRandom();
  int next_int() override;
};

}  // namespace veltra
