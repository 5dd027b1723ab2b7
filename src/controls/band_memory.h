// Band rows follow the radio's frequency; recalling a band puts its setting back on the radio.
#pragma once
#include "app/panel.h"

namespace veltra {

void find_band(Panel& p);
void update_band_row(Panel& p);
void recall_band(Panel& p);
void find_band_of_entry(Panel& p);

}  // namespace veltra
