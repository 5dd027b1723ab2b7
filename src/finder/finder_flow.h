// The whole run of sondrik: announce, search, speak the result and rewrite the configuration.
#pragma once
#include "finder/finder_context.h"

namespace veltra {

constexpr const char* kFinderBanner = "*** Sondrik V1.0d ***";

// Returns the exit status (always 0).
int run_finder(FinderContext& f);

}  // namespace veltra
