// The one place the Linux platform retries a system call that a signal interrupted.
// Async-signal-safe, so the crash handler uses it too.
#pragma once
#include <cerrno>

namespace veltra {

// Makes the call again while it fails with EINTR; its last result. Only for calls that may
// be repeated: close never is, its descriptor is gone even when it reports EINTR.
template <typename Call>
auto retry_on_eintr(Call call) {
  decltype(call()) result;
  do result = call();
  while (result == -1 && errno == EINTR);
  return result;
}

}  // namespace veltra
