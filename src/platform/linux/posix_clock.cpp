/*
 * Serves wall time, monotonic milliseconds, sleeps and pseudo-random numbers from the system and
 * standard libraries.
 */
#include "platform/linux/posix_clock.h"

#include <ctime>

#include "platform/linux/system_call.h"

namespace veltra {

LocalTime PosixClock::local_time() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  if (!localtime_r(&now, &t)) return {};
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

int64_t now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

int64_t PosixClock::monotonic_ms() {
  return now_ms();
}

void PosixClock::sleep_ms(int ms) {
  if (ms <= 0) return;
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  // nanosleep writes the unslept rest back into left, so a repeat after a signal sleeps only that.
  retry_on_eintr([&] { return nanosleep(&left, &left); });
}

PosixRandom::PosixRandom() : engine_(std::random_device{}()) {}

int PosixRandom::next_int() {
  return std::uniform_int_distribution<int>(0, 32767)(engine_);
}

}  // namespace veltra
