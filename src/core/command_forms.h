// The CAT command forms that differ between the older and the newer radio family, as one
// table per family; newer_family (set when the radio identifies itself) picks the table.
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
};

extern const CommandForms kOlderFamilyForms;
extern const CommandForms kNewerFamilyForms;

// The table of the family the radio identified as.
const CommandForms& command_forms(const RadioState& s);

// True for the model numbers of the newer family.
bool is_newer_family_id(int radio_id);

// Copies the family's mode commands into lsb_command .. fm_command.
void set_mode_commands(RadioState& s);

}  // namespace veltra
