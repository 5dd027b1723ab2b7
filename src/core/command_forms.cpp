#include "core/command_forms.h"

#include <array>

namespace veltra {

const CommandForms kOlderFamilyForms = {
    .lsb = "MD1",
    .usb = "MD2",
    .cw = "MD3",
    .am = "MD5",
    .fm = "MD4",
    .tone_on = "CT1",
    .tone_off = "CT0",
    .ssb_filter_start = 7,
    .ssb_filter_prefix = "SH",
    .ssb_filter_min = 0,
    .ssb_filter_max = 12,
    .fm_narrow_width = "FW0001",
    .fm_wide_width = "FW0000",
    .af_gain_prefix = "AG0",
    .nb_level_prefix = "NL",
    .nb_level_max = 10,
    .nr_level_prefix = "RL",
    .preamp_on = "PA1",
    .preamp_off = "PA0",
    .attenuator_on = "RA01",
    .attenuator_off = "RA00",
    .noise_blanker_on = "NB1",
    .noise_blanker_off = "NB0",
    .processor_on = "PR1",
    .processor_off = "PR0",
    .break_in_on = "VX1",
    .break_in_off = "VX0",
    .processor_query = "PR",
    .processor_digit_offset = 2,
    .split_on = {"FT1", nullptr},
    .split_off = {"FT0", "FR0"},
    .zero_beat = "CA1",
    .squelch_prefix = "SQ0",
    .rf_gain_prefix = "RG",
    .noise_reduction_on = "NR1",
    .noise_reduction_off = "NR0",
    .notch_on = "NT10",
    .notch_off = "NT00",
    .vox_on = "VX1",
    .vox_off = "VX0",
    .keyer_speed_min = 4,
    .keyer_speed_max = 60,
    .mic_gain_max = 100,
};

const CommandForms kNewerFamilyForms = {
    .lsb = "OM01",
    .usb = "OM02",
    .cw = "OM03",
    .am = "OM05",
    .fm = "OM04",
    .tone_on = "TO1",
    .tone_off = "TO0",
    .ssb_filter_start = 18,
    .ssb_filter_prefix = "SH0",
    .ssb_filter_min = 4,
    .ssb_filter_max = 24,
    .fm_narrow_width = "FW01",
    .fm_wide_width = "FW00",
    .af_gain_prefix = "AG",
    .nb_level_prefix = "NL1",
    .nb_level_max = 20,
    .nr_level_prefix = "RL1",
    .preamp_on = "PA01",
    .preamp_off = "PA00",
    .attenuator_on = "RA03",
    .attenuator_off = "RA00",
    .noise_blanker_on = "NB11",
    .noise_blanker_off = "NB10",
    .processor_on = "PR01",
    .processor_off = "PR00",
    .break_in_on = "BI1",
    .break_in_off = "BI0",
    .processor_query = "PR0",
    .processor_digit_offset = 3,
    .split_on = {"FT1", nullptr},
    .split_off = {"FT0", "FR0"},
    .zero_beat = "CA1",
    .squelch_prefix = "SQ",
    .rf_gain_prefix = "RG",
    .noise_reduction_on = "NR1",
    .noise_reduction_off = "NR0",
    .notch_on = "NT10",
    .notch_off = "NT00",
    .vox_on = "VX1",
    .vox_off = "VX0",
    .keyer_speed_min = 4,
    .keyer_speed_max = 60,
    .mic_gain_max = 100,
};

namespace {

// A model: its number, its family's row, and what it does differently.
struct ModelRow {
  int radio_id;
  const CommandForms& family;
  void (*differences)(CommandForms&);
};

// TS-2000.
void ts2000(CommandForms&) {}

// TS-480.
void ts480(CommandForms&) {}

// TS-590S.
void ts590s(CommandForms&) {}

// TS-990S: split is "transmit on the sub receiver" (TB), with the main receiver as the
// operating one; RF gain, squelch, noise reduction and notch name the main receiver.
void ts990(CommandForms& f) {
  f.split_on[0] = "CB0";
  f.split_on[1] = "TB1";
  f.split_off[0] = "TB0";
  f.split_off[1] = nullptr;
  f.squelch_prefix = "SQ0";
  f.rf_gain_prefix = "RG0";
  f.noise_reduction_on = "NR01";
  f.noise_reduction_off = "NR00";
  f.notch_on = "NT01";
  f.notch_off = "NT00";
}

// TS-590SG.
void ts590sg(CommandForms&) {}

// TS-890S: the notch takes one digit (0 off, 1 auto).
void ts890(CommandForms& f) {
  f.notch_on = "NT1";
  f.notch_off = "NT0";
}

// The radio with the reduced command set: split by FT alone, no zero-beat, no squelch.
void reduced_set(CommandForms& f) {
  f.split_on[0] = "FT2";
  f.zero_beat = nullptr;
  f.squelch_prefix = nullptr;
}

const std::array<ModelRow, 7> kModels = {{
    {19, kOlderFamilyForms, ts2000},
    {20, kOlderFamilyForms, ts480},
    {21, kOlderFamilyForms, ts590s},
    {22, kNewerFamilyForms, ts990},
    {23, kOlderFamilyForms, ts590sg},
    {24, kNewerFamilyForms, ts890},
    {100, kOlderFamilyForms, reduced_set},
}};

// Each model's row, built once from its family's row and its differences.
const std::array<CommandForms, kModels.size()>& model_rows() {
  static const std::array<CommandForms, kModels.size()> rows = [] {
    std::array<CommandForms, kModels.size()> built{};
    for (std::size_t i = 0; i < kModels.size(); ++i) {
      built[i] = kModels[i].family;
      kModels[i].differences(built[i]);
    }
    return built;
  }();
  return rows;
}

}  // namespace

const CommandForms* model_forms(int radio_id) {
  for (std::size_t i = 0; i < kModels.size(); ++i)
    if (kModels[i].radio_id == radio_id) return &model_rows()[i];
  return nullptr;
}

const CommandForms& command_forms(const RadioState& s) {
  if (const CommandForms* row = model_forms(s.radio_id)) return *row;
  return s.newer_family == 1 ? kNewerFamilyForms : kOlderFamilyForms;
}

bool is_newer_family_id(int radio_id) {
  return radio_id == 22 || radio_id == 24;
}

void set_mode_commands(RadioState& s) {
  const CommandForms& f = command_forms(s);
  s.lsb_command = f.lsb;
  s.usb_command = f.usb;
  s.cw_command = f.cw;
  s.am_command = f.am;
  s.fm_command = f.fm;
}

}  // namespace veltra
