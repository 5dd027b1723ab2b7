// A setting command whose result the panel speaks, followed by the question that reads the
// setting back, so that a refusal ("?;") is heard and the panel holds what the radio holds.
#pragma once
#include <string>

#include "core/panel.h"

namespace veltra {

// Sends set, then question, and waits for the question's answer, at most
// the radio's pause. False when the radio answered "?;" to the set, after which "invalid" is
// said; value takes the width digits that follow question in the answer when it came (the
// radio's value), and keeps what it held when it did not.
bool send_checked_set(Panel& p, const std::string& set, const std::string& question, int width,
                      int& value);

}  // namespace veltra
