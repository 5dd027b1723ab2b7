// The CAT command forms of each radio: a row per family (older, newer) and a row per model
// (19-24, 100) that names only where the model differs from its family. The model's row is
// chosen by radio_id when the radio identifies itself; every command the panel sends with a
// form that can differ between radios takes it from here.
#pragma once
#include "core/radio_state.h"

namespace veltra {

struct CommandForms {
  // Mode commands: LSB, USB, CW, AM, FM (narrow and wide).
  const char* lsb;
  const char* usb;
  const char* cw;
  const char* am;
  const char* fm;
  // CTCSS tone switch.
  const char* tone_on;
  const char* tone_off;
  // SSB filter: start index, command prefix (two digits follow), limits.
  int ssb_filter_start;
  const char* ssb_filter_prefix;
  int ssb_filter_min;
  int ssb_filter_max;
  // Filter width commands sent after the FM filter.
  const char* fm_narrow_width;
  const char* fm_wide_width;
  // AF gain prefix (three digits follow).
  const char* af_gain_prefix;
  // Noise-blanker level: command and answer prefix (three digits follow), upper limit.
  const char* nb_level_prefix;
  int nb_level_max;
  // Noise-reduction level prefix (two digits follow).
  const char* nr_level_prefix;
  // On/off functions.
  const char* preamp_on;
  const char* preamp_off;
  const char* attenuator_on;
  const char* attenuator_off;
  const char* noise_blanker_on;
  const char* noise_blanker_off;
  const char* processor_on;
  const char* processor_off;
  const char* break_in_on;
  const char* break_in_off;
  // Speech processor question, and where its on/off digit stands after the "PR" found.
  const char* processor_query;
  int processor_digit_offset;

  // Tuning, mode, split, adjustment and on/off keys.

  // Entries, menu, channels, transmit, tuner and metering keys.
  // Radio menu: digits of a menu number; what follows the number in a read; what stands
  // between number and value in a set and in the answer; where the value starts in the answer
  // (from the "E"); the highest menu number a set is sent for.
  int menu_number_digits;
  const char* menu_read_tail;
  const char* menu_value_separator;
  int menu_value_start;
  int menu_number_limit;
  // Meters: the selection that makes "RM;" report the SWR (on the air; "" for none) and the
  // ALC (F11),
  // and the fields of the SWR and ALC readings in an answer; an answer may carry several
  // meters. The SWR value's last two digits stand swr_value_offset characters after its field.
  const char* swr_meter_select;
  const char* alc_meter_select;
  const char* swr_meter_field;
  int swr_value_offset;
  const char* alc_meter_field;
  // The newer family reports SWR and ALC on a scale twice as fine.
  int meter_divisor;
  // The carrier of the tune routine.
  const char* tune_carrier;
  // 1 when CW break-in is the radio's VOX switch (break_in_on/off are then VX commands), so
  // the keyer state's break-in off also switches a VOX that was on.
  int break_in_is_vox;

  // Relay.
};

extern const CommandForms kOlderFamilyForms;
extern const CommandForms kNewerFamilyForms;

// The row of the model the radio identified as (radio_id); a model without a row of its own
// gets its family's row (newer_family).
const CommandForms& command_forms(const RadioState& s);

// The row of one model number, or nullptr for a number without a row.
const CommandForms* model_forms(int radio_id);

// True for the model numbers of the newer family.
bool is_newer_family_id(int radio_id);

// Copies the family's mode commands into lsb_command .. fm_command.
void set_mode_commands(RadioState& s);

}  // namespace veltra
