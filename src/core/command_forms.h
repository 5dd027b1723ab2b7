// The CAT command forms of each radio: a row per family (older, newer) and a row per model
// (19-24, 100) that names only where the model differs from its family. The model's row is
// chosen by radio_id when the radio identifies itself; every command the panel sends with a
// form that can differ between radios takes it from here.
#pragma once
#include <climits>
#include <span>
#include <string>

#include "core/radio_state.h"

namespace veltra {

// One point of a radio's S-meter scale: the reading the radio reports and where it stands on
// the panel's scale (0 to 9 are S0 to S9, 10 to 15 are S9 plus 5, 10, 15, 20, 30, 40 dB).
struct SMeterPoint {
  int reading;
  int units;
};

// One point of a radio's SWR meter calibration: the reading and the SWR in tenths (15 is 1.5).
struct SwrPoint {
  int reading;
  int tenths;
};

// A span of frequencies a radio tunes, in Hz, both ends included.
struct TuningRange {
  long long low_hz;
  long long high_hz;
};

// Every frequency some supported model tunes: the widest receive ranges of all of them, for a
// record read before the radio has said which model it is.
inline constexpr TuningRange kAnyModelTuning[] = {
    {30000, 60000000}, {142000000, 152000000}, {420000000, 450000000}, {1240000000, 1300000000}};

// True when hz lies in one of the ranges.
bool tunes(std::span<const TuningRange> ranges, long long hz);

struct CommandForms {
  // Mode commands: LSB, USB, CW, AM, FM (narrow and wide).
  const char* lsb;
  const char* usb;
  const char* cw;
  const char* am;
  const char* fm;
  // What the radio's mode character follows in a mode command: FSK, PSK and the reverse and
  // data forms are this and radio_mode_character().
  const char* mode_prefix;
  // CTCSS tone switch.
  const char* tone_on;
  const char* tone_off;
  // SSB filter: start index, command prefix (ssb_filter_digits digits follow), limits, and the
  // high cut in Hz of each index from 0.
  int ssb_filter_start;
  const char* ssb_filter_prefix;
  int ssb_filter_min;
  int ssb_filter_max;
  std::span<const int> ssb_filter_hz;
  // The CW widths in Hz the bandwidth keys step through, rising; the command is cw_width_prefix
  // and the width in four digits ("FW0500"), or, where cw_width_by_index is 1, the width's
  // place in cw_widths in two digits ("SL005").
  std::span<const int> cw_widths;
  // The high-cut index the AM and the FM filter are set to.
  int am_high_cut;
  int fm_high_cut;
  // Filter width commands sent after the FM filter.
  const char* fm_narrow_width;
  const char* fm_wide_width;
  // AF gain prefix (three digits follow), and the question whose answer carries the three
  // digits right after the question's own text.
  const char* af_gain_prefix;
  const char* af_gain_query;
  // RF gain prefix (three digits follow), the RF gain the first contact sets, and the highest
  // the radio takes.
  const char* rf_gain_prefix;
  int start_rf_gain;
  int rf_gain_max;
  // Squelch question; the three digits follow the question's text in the answer.
  const char* squelch_query;
  // Noise-blanker level: command and answer prefix (three digits follow), upper limit.
  const char* nb_level_prefix;
  int nb_level_max;
  // Noise-reduction level: command and answer prefix (two digits follow), lowest level.
  const char* nr_level_prefix;
  int nr_level_min;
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
  // Back to receive: every un-keying path and the crash guard send it. "RX" alone on every
  // model, the one form all the references and programs agree each radio takes.
  const char* receive;
  // Speech processor question, and where its on/off digit stands after the "PR" found.
  const char* processor_query;
  int processor_digit_offset;
  // Noise-reduction question; the on/off digit follows the question's text in the answer.
  const char* noise_reduction_query;
  // Monitor level (three digits) kept when the radio does not report one.
  const char* monitor_level_default;
  // The transmit monitor's own switch, and the question whose answer's next digit is it;
  // nullptr where the level switches the monitor (ML000 off, ML and the level on).
  const char* monitor_switch_on;
  const char* monitor_switch_off;
  const char* monitor_switch_query;
  // CTCSS: the transmit tone and tone squelch prefixes (two digits follow), the tone numbers
  // the radio takes, and the highest that is also a CTCSS tone (above it the 1750 Hz burst).
  const char* tone_prefix;
  const char* ctcss_prefix;
  int tone_min;
  int tone_max;
  int ctcss_max;
  // S-meter question; the reading stands at s_meter_at (the "S" of the answer is 1) in
  // s_meter_width digits and becomes S-units through the radio's scale.
  const char* s_meter_query;
  int s_meter_at;
  int s_meter_width;
  int (*s_meter_units)(int reading);

  // Tuning, mode, split, adjustment and on/off keys.

  // Split: the commands that make the radio transmit on VFO B while it receives on VFO A, and
  // those that put transmit and receive back on VFO A, in order; nullptr ends a list early.
  const char* split_on[2];
  const char* split_off[2];
  // CW automatic zero-beat; nullptr where the radio has none.
  const char* zero_beat;
  // FM squelch prefix (three digits follow); nullptr where the radio has none.
  const char* squelch_prefix;
  // Noise reduction, notch and VOX switches.
  const char* noise_reduction_on;
  const char* noise_reduction_off;
  const char* notch_on;
  const char* notch_off;
  const char* vox_on;
  const char* vox_off;
  // Keyer speed limits (words per minute, "KS" and three digits) and the highest microphone
  // gain ("MG" and three digits) the radio takes.
  int keyer_speed_min;
  int keyer_speed_max;
  int mic_gain_max;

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
  // The question the poll asks for the SWR while on the air.
  const char* swr_meter_query;
  const char* swr_meter_field;
  int swr_value_offset;
  const char* alc_meter_field;
  // The newer family reports the ALC on a scale twice as fine.
  int meter_divisor;
  // The SWR meter's calibration, rising readings (the raw reading, before meter_divisor).
  std::span<const SwrPoint> swr_scale;
  // The carrier of the tune routine.
  const char* tune_carrier;
  // The antenna tuner switched off.
  const char* tuner_off;
  // 1 when CW break-in is the radio's VOX switch (break_in_on/off are then VX commands), so
  // the keyer state's break-in off also switches a VOX that was on.
  int break_in_is_vox;
  // 1 where the speech processor works in every mode but CW, not in SSB alone.
  int processor_beyond_ssb;

  // What the reduced command set lacks or does its own way. Both families have all of it, so
  // their rows leave these at the values given here and only the reduced set's row sets them.
  // 1 where the F keys' functions exist (without them each F key says "na").
  int function_keys = 1;
  // 1 where the first contact sets and reads back the on/off functions, power, tone and split.
  int settings_read_back = 1;
  // The last mode of the M key's cycle.
  Mode mode_cycle_end = Mode::fm_narrow;
  // SSB filter digits and the CW width command (see cw_widths).
  int ssb_filter_digits = 2;
  const char* cw_width_prefix = "FW";
  int cw_width_by_index = 0;
  // Power limits in watts (AM has its own top), and 1 for steps of one watt (else 5 W below
  // 30 W, 10 W above). Where a model's variants differ, the top is the largest variant's and
  // the radio's read-back of a refused set holds the panel to its own.
  int power_min = 5;
  int power_max = 100;
  int am_power_max = 25;
  int power_single_steps = 0;
  // What the power readout says where the radio does not report its power; nullptr: the set
  // power in watts.
  const char* power_readout = nullptr;
  int rf_gain_step = 20;
  // 1 where the SWR answer's two digits are the SWR in tenths, spoken as they stand.
  int swr_in_tenths = 0;
  // The tuner in line for transmit ("AC110"); nullptr where the radio has no tuner (the tune
  // key then keys a CW carrier by hand).
  const char* tuner_in_line = "AC110";
  // The start of tuning: the tuner in line and tuning ("AC111"), sent by T where the radio's
  // tuner tunes; used only where tuner_in_line is.
  const char* tuner_start = "AC111";
  // Keying the transmitter from the microphone input: "TX" alone on every model.
  const char* transmit = "TX";
  // The tune carrier's power, set before its AM mode and its keying: 5 W.
  const char* tune_carrier_power = "PC005";
  // Keyer speed prefix (three digits follow); nullptr where the radio has no keyer.
  const char* keyer_speed_prefix = "KS";
  // The S-meter answer the simulated radio gives.
  const char* simulated_s_meter;

  // What the poll asks to follow changes made at the radio or by another program; nullptr
  // where the radio has no such question. The mode character follows the mode question's text
  // in its answer ("MD2;", "OM02;"), the transmit-VFO digit the split question's ("FT1;",
  // "TB1;"; not 0 is split); the transmit digit stands at transmit_digit_at of the answer to
  // the transmit question (the "I" of "IF" is 1).
  const char* mode_query;
  const char* split_query;
  const char* transmit_query;
  int transmit_digit_at;

  // The frequencies VFO A and B take; a band or channel recall outside them sends nothing.
  std::span<const TuningRange> tuning = kAnyModelTuning;
  // The question whose answer says what the radio can do (a radio driven through Hamlib);
  // nullptr where the row says it all.
  const char* capabilities_query = nullptr;
};

extern const CommandForms kOlderFamilyForms;
extern const CommandForms kNewerFamilyForms;

// The row of the model the radio identified as (radio_id); a model without a row of its own
// gets its family's row (newer_family).
const CommandForms& command_forms(const RadioState& s);

// The row of a radio driven through Hamlib: its link's forms with what the radio lacks
// (library_capabilities) absent and its power range.
const CommandForms& library_forms(const std::string& capabilities);

// The row of one model number, or nullptr for a number without a row.
const CommandForms* model_forms(int radio_id);
// The model's name ("TS-890S"), or nullptr for a number without a row.
const char* model_name(int radio_id);

// True for the model numbers of the newer family.
bool is_newer_family_id(int radio_id);

// Where reading stands on the panel's S-meter scale, from a radio's scale points (rising
// readings); between points the lower S-unit is taken, beyond the last point its units.
int s_meter_on_scale(int reading, std::span<const SMeterPoint> scale);

// The SWR in tenths at a reading of the radio's meter, between points on a straight line,
// rounded; the end points beyond the scale; 0 for an empty scale.
int swr_tenths(int reading, std::span<const SwrPoint> scale);

// Takes the model number the radio answered to "ID": radio_id, newer_family and the mode
// commands follow it; a change of family also starts the SSB filter at the family's start.
void apply_radio_identity(RadioState& s, int radio_id);

// Takes an "ID" answer ("ID" and the three digits of the model number) out of reply and makes
// the panel follow that model (apply_radio_identity, radio_identified); false when reply holds
// none and nothing changed.
bool take_identity_answer(RadioState& s, std::string& reply);

// A mode the radio reports, on the panel's side: Mode::none for a character that names none.
struct PanelMode {
  Mode mode;
  int variant;
};
// The panel's mode and variant for a mode character of "MD" or "OM0" (both number alike); the
// radio's FM stays the kind of FM the panel is in (current).
PanelMode panel_mode_of(char c, Mode current);
// The radio's mode character for a mode and variant; '\0' where the radio has none.
char radio_mode_character(Mode mode, int variant);

// The highest power in watts the radio takes in the current mode.
int power_limit(const RadioState& s);

// Copies the family's mode commands into lsb_command .. fm_command.
void set_mode_commands(RadioState& s);

// The largest frequency the 11-digit field and an int both hold.
constexpr int kTopFrequencyHz = INT_MAX;

// "FA" and the frequency as 11 digits with leading zeros: FA00007100000.
std::string frequency_command(int frequency_hz);

// Moves frequency_hz by step_hz; a step that would leave 0 Hz .. kTopFrequencyHz is not taken,
// so the command then re-sends the frequency in use instead of a negative or overflowed number.
void step_frequency(RadioState& s, int step_hz);

}  // namespace veltra
