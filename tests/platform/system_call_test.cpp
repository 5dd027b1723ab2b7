/*
 * Runs retry_on_eintr over scripted outcomes instead of real system calls, checking that it
 * repeats a call only after -1 with EINTR.
 */
#include "platform/linux/system_call.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace veltra {
namespace {

struct Outcome {
  int result;
  int error;  // errno when result is -1
};

struct Case {
  const char* what;
  // A trailing {5, 0} should stay unused: a wrong retry would reach it and return 5 with one call
  // too many.
  std::vector<Outcome> outcomes;  // what each call returns, in order
  int want_result;
  int want_errno;
  std::size_t want_calls;
};

TEST(RetryOnEintr, RetriesOnlyCallsASignalInterrupted) {
  const Case cases[] = {
      {"interrupted twice, then done", {{-1, EINTR}, {-1, EINTR}, {7, 0}}, 7, 0, 3},
      {"0 is a result, not a failure", {{0, 0}, {5, 0}}, 0, 0, 1},
      {"another error ends at once", {{-1, EAGAIN}, {5, 0}}, -1, EAGAIN, 1},
      {"interrupted, then another error", {{-1, EINTR}, {-1, EIO}, {5, 0}}, -1, EIO, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t calls = 0;
    errno = 0;
    const int result = retry_on_eintr([&] {
      const Outcome& o = c.outcomes.at(calls++);
      if (o.result == -1) errno = o.error;
      return o.result;
    });
    EXPECT_EQ(result, c.want_result);
    EXPECT_EQ(calls, c.want_calls);
    // errno means something only after a failure: in the first row it is still EINTR when 7 comes
    // back.
    if (c.want_result == -1) {
      EXPECT_EQ(errno, c.want_errno);
    }
  }
}

}  // namespace
}  // namespace veltra
