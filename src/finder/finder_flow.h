// The whole run of sondrik: announce, search, speak the result and rewrite the configuration.
#pragma once
#include "finder/finder_context.h"

namespace veltra {

constexpr const char* kFinderBanner = "*** Sondrik V1.0d ***";

// The exit statuses; 2 is a wrong argument (the command line's).
enum FinderExit {
  kFoundAndWritten = 0,
  kNotFound = 1,
  kFoundNotWritten = 3,
  kStopped = 4,
};

// Returns the exit status.
int run_finder(FinderContext& f);

}  // namespace veltra
