// Local time, monotonic clock and random numbers from the C library.
#pragma once
#include <random>

#include "platform/clock.h"

namespace veltra {

// Milliseconds of the monotonic clock: the Clock's, and the platform's own deadlines.
int64_t now_ms();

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

 private:
  std::mt19937 engine_;
};

}  // namespace veltra
