// What a frequency answer means: at first contact the settings read-back, otherwise the VFO
// fields, the band row, the split word and the drawn frequency. And the F key's question.
#pragma once
#include "core/panel.h"

namespace veltra {

void show_frequency(Panel& p, const std::string& reply);

// The F key's frequency: asks the radio where the VFO being read is (VFO B while split is on)
// and speaks its answer; without one speaks as speak_frequency does. A band row can lag behind
// the radio (the first answer after a band change writes no row) or hold a frequency it refused.
void speak_radio_frequency(Panel& p);

}  // namespace veltra
