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
    .menu_number_digits = 3,
    .menu_read_tail = "0000",
    .menu_value_separator = "0000",
    .menu_value_start = 10,
    .menu_number_limit = 199,
    .swr_meter_select = "RM1",
    .alc_meter_select = "RM3",
    .swr_meter_field = "RM1",
    .swr_value_offset = 5,
    .alc_meter_field = "RM3",
    .meter_divisor = 1,
    .tune_carrier = "TX2",
    .break_in_is_vox = 1,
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
    .menu_number_digits = 5,
    .menu_read_tail = "",
    .menu_value_separator = " ",
    .menu_value_start = 9,
    .menu_number_limit = 99999,
    .swr_meter_select = "RM21",
    .alc_meter_select = "RM11",
    .swr_meter_field = "RM2",
    .swr_value_offset = 5,
    .alc_meter_field = "RM1",
    .meter_divisor = 2,
    .tune_carrier = "TX2",
    .break_in_is_vox = 0,
};

namespace {

// A model: its number, its family's row, and what it does differently.
struct ModelRow {
  int radio_id;
  const CommandForms& family;
  void (*differences)(CommandForms&);
};

// TS-2000.
void ts2000(CommandForms& f) {
  // No tune position of TX: the carrier is a plain transmit in AM.
  f.tune_carrier = "TX";
}

// TS-480.
void ts480(CommandForms& f) {
  f.tune_carrier = "TX";
}

// TS-590S.
void ts590s(CommandForms&) {}

// TS-990S.
void ts990(CommandForms&) {}

// TS-590SG.
void ts590sg(CommandForms&) {}

// TS-890S.
void ts890(CommandForms&) {}

// The radio with the reduced command set.
void reduced_set(CommandForms& f) {
  // Its SWR answer is "SW" and two digits, the SWR in tenths.
  f.swr_meter_field = "SW";
  f.swr_meter_select = "";  // its "SW;" needs no meter chosen
  f.swr_value_offset = 2;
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
