// The keys that open and close the typed entries: a frequency (E, point, Enter), a CTCSS tone
// (I, Enter), an item of the radio's menu (N, Enter, Enter) and a memory channel (C, G, the bank
// key, U). The digits in between go through handle_digit_key.
#pragma once
#include "core/panel.h"

namespace veltra {

// E: opens a frequency entry.
void open_frequency_entry(Panel& p);
// The point of a frequency entry.
void enter_point(Panel& p);
// Enter of an open frequency entry: tunes there in the band row's mode and preamplifier.
void confirm_frequency_entry(Panel& p);

// I in FM: switches the tone off, or opens a tone entry.
void toggle_tone(Panel& p);
// Enter of a tone entry: tone numbers 00 to 42.
void confirm_tone(Panel& p);

// N: opens the menu number entry; "na" on the radio with the reduced command set.
void open_menu_entry(Panel& p);
// Enter after the menu number (EntryState::menu_number), then after the value (menu_value): reads
// or sets.
void confirm_menu_entry(Panel& p);

// C and G: a channel save or recall waits for its digit.
void open_channel_save(Panel& p);
void open_channel_recall(Panel& p);
// U: recalls the next stored channel of the bank last recalled.
void recall_next_channel(Panel& p);

}  // namespace veltra
