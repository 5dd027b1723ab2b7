#include "finder/finder_state.h"
