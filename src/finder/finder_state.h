// The finder's own state, separate from the panel's.
#pragma once

namespace veltra {

struct FinderState {
  int search_result = 0;  // -1 quit with "q", 0 nothing found, 1 found
  int found_port = 0;
  int found_speed = 0;
};

}  // namespace veltra
