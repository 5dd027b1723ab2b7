#include "platform/linux/posix_clock.h"

namespace veltra {

LocalTime PosixClock::local_time() { return {}; }
int64_t PosixClock::monotonic_ms() { return 0; }
void PosixClock::sleep_ms(int) {}
PosixRandom::PosixRandom() = default;
int PosixRandom::next_int() { return 0; }

}  // namespace veltra
