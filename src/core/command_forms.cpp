#include "core/command_forms.h"

#include <array>
#include <map>

#include "platform/library_capabilities.h"

namespace veltra {

namespace {

// S-meter scales. The older radios report 0 to 30 with S9 at 15 and +60 dB at 30; the TS-480
// 0 to 20 with S9 at 11; the TS-990 and TS-890 0 to 70 with S9 at 35 and +60 dB at 70.
constexpr SMeterPoint kThirtyStepScale[] = {{0, 0}, {3, 1}, {15, 9}, {20, 13}, {25, 15}};
constexpr SMeterPoint kTs480Scale[] = {{0, 0}, {3, 1},  {5, 3},   {7, 5},
                                       {9, 7}, {11, 9}, {14, 13}, {17, 15}};
constexpr SMeterPoint kTs990Scale[] = {{0, 0},  {4, 1},  {11, 3},  {19, 5},
                                       {27, 7}, {35, 9}, {47, 13}, {58, 15}};
constexpr SMeterPoint kTs890Scale[] = {{0, 0},  {3, 1},  {11, 3},  {19, 5},
                                       {27, 7}, {35, 9}, {48, 13}, {59, 15}};

// High cut in Hz of each SH index in SSB: the TS-2000 from 1.4 kHz, the others from 1.0 kHz.
constexpr int kTs2000HighCutHz[] = {1400, 1600, 1800, 2000, 2200, 2400,
                                    2600, 2800, 3000, 3400, 4000, 5000};
constexpr int kHighCutHz[] = {1000, 1200, 1400, 1600, 1800, 2000, 2200,
                              2400, 2600, 2800, 3000, 3400, 4000, 5000};
// The TS-890's SSB high cut: 600 Hz to 3 kHz in steps of 100 Hz, then 3.4, 4 and 5 kHz.
constexpr int kTs890HighCutHz[] = {600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400, 1500,
                                   1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500,
                                   2600, 2700, 2800, 2900, 3000, 3400, 4000, 5000};

// The CW widths the bandwidth keys step through; the TS-2000 and TS-480 have no 1500 and no
// 2500 Hz filter.
constexpr int kCwWidths[] = {50, 100, 200, 300, 400, 500, 600, 1000, 1500, 2000, 2500};
constexpr int kTs2000CwWidths[] = {50, 100, 200, 300, 400, 500, 600, 1000, 2000};
// The CW widths of the TS-890 and TS-990, set by their place in the list (SL).
constexpr int kTs890CwWidths[] = {50,  80,  100, 150, 200, 250,  300,  350,  400, 450,
                                  500, 600, 700, 800, 900, 1000, 1500, 2000, 2500};
constexpr int kTs990CwWidths[] = {50,  80,  100, 150,  200,  250,  300,
                                  400, 500, 600, 1000, 1500, 2000, 2500};

// SWR meter calibrations: the TS-2000 and TS-480 reach 3.0 at 12, the TS-590 at 18; the
// 70-dot meter of the TS-890 (and TS-990) reads no match at its end, here 15.0.
constexpr SwrPoint kTs2000Swr[] = {{0, 10}, {4, 15}, {8, 20}, {12, 30}, {20, 100}};
constexpr SwrPoint kTs590Swr[] = {{0, 10}, {6, 15}, {12, 20}, {18, 30}, {30, 100}};
constexpr SwrPoint kTs890Swr[] = {{0, 10}, {11, 15}, {23, 20}, {35, 30}, {70, 150}};
constexpr SwrPoint kTs990Swr[] = {{0, 10}, {7, 15}, {36, 30}, {43, 60}, {70, 100}};

int thirty_step_units(int reading) {
  return s_meter_on_scale(reading, kThirtyStepScale);
}
int ts480_units(int reading) {
  return s_meter_on_scale(reading, kTs480Scale);
}
int ts990_units(int reading) {
  return s_meter_on_scale(reading, kTs990Scale);
}
int ts890_units(int reading) {
  return s_meter_on_scale(reading, kTs890Scale);
}
// The reduced set's two digits in thirds; 28 to 31 are shown as 27.
int reduced_set_units(int reading) {
  const int units = reading / 3;
  return units >= 28 && units <= 31 ? 27 : units;
}

}  // namespace

const CommandForms kOlderFamilyForms = {
    .lsb = "MD1",
    .usb = "MD2",
    .cw = "MD3",
    .am = "MD5",
    .fm = "MD4",
    .mode_prefix = "MD",
    .tone_on = "CT1",
    .tone_off = "CT0",
    .ssb_filter_start = 7,
    .ssb_filter_prefix = "SH",
    .ssb_filter_min = 0,
    .ssb_filter_max = 13,
    .ssb_filter_hz = kHighCutHz,
    .cw_widths = kCwWidths,
    .am_high_cut = 2,
    .fm_high_cut = 8,
    .fm_narrow_width = "FW0001",
    .fm_wide_width = "FW0000",
    .af_gain_prefix = "AG0",
    .af_gain_query = "AG0",
    .rf_gain_prefix = "RG",
    .start_rf_gain = 255,
    .rf_gain_max = 255,
    .squelch_query = "SQ0",
    .nb_level_prefix = "NL",
    .nb_level_max = 10,
    .nr_level_prefix = "RL",
    .nr_level_min = 0,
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
    .receive = "RX",
    .processor_query = "PR",
    .processor_digit_offset = 2,
    .noise_reduction_query = "NR",
    .monitor_level_default = "010",
    .monitor_switch_on = nullptr,
    .monitor_switch_off = nullptr,
    .monitor_switch_query = nullptr,
    .tone_prefix = "TN",
    .ctcss_prefix = "CN",
    .tone_min = 0,
    .tone_max = 42,
    .ctcss_max = 41,
    .s_meter_query = "SM0",
    .s_meter_at = 4,
    .s_meter_width = 4,
    .s_meter_units = thirty_step_units,
    .split_on = {"FT1", nullptr},
    .split_off = {"FT0", "FR0"},
    .zero_beat = "CA1",
    .squelch_prefix = "SQ0",
    .noise_reduction_on = "NR1",
    .noise_reduction_off = "NR0",
    .notch_on = "NT10",
    .notch_off = "NT00",
    .vox_on = "VX1",
    .vox_off = "VX0",
    .keyer_speed_min = 4,
    .keyer_speed_max = 60,
    .mic_gain_max = 100,
    .menu_number_digits = 3,
    .menu_read_tail = "0000",
    .menu_value_separator = "0000",
    .menu_value_start = 10,
    .menu_number_limit = 199,
    .swr_meter_select = "RM1",
    .alc_meter_select = "RM3",
    .swr_meter_query = "RM",
    .swr_meter_field = "RM1",
    .swr_value_offset = 5,
    .alc_meter_field = "RM3",
    .meter_divisor = 1,
    .swr_scale = kTs590Swr,
    .tune_carrier = "TX2",
    .tuner_off = "AC000",
    .break_in_is_vox = 1,
    .processor_beyond_ssb = 0,
    .simulated_s_meter = "SM00014",
    .mode_query = "MD",
    .split_query = "FT",
    .transmit_query = "IF",
    .transmit_digit_at = 29,
};

const CommandForms kNewerFamilyForms = {
    .lsb = "OM01",
    .usb = "OM02",
    .cw = "OM03",
    .am = "OM05",
    .fm = "OM04",
    .mode_prefix = "OM0",
    .tone_on = "TO1",
    .tone_off = "TO0",
    .ssb_filter_start = 7,
    .ssb_filter_prefix = "SH0",
    .ssb_filter_min = 0,
    .ssb_filter_max = 13,
    .ssb_filter_hz = kHighCutHz,
    .cw_widths = kCwWidths,
    .am_high_cut = 2,
    .fm_high_cut = 8,
    .fm_narrow_width = "FW01",
    .fm_wide_width = "FW00",
    .af_gain_prefix = "AG",
    .af_gain_query = "AG",
    .rf_gain_prefix = "RG",
    .start_rf_gain = 255,
    .rf_gain_max = 255,
    .squelch_query = "SQ",
    .nb_level_prefix = "NL1",
    .nb_level_max = 20,
    .nr_level_prefix = "RL1",
    .nr_level_min = 0,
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
    .receive = "RX",
    .processor_query = "PR0",
    .processor_digit_offset = 3,
    .noise_reduction_query = "NR",
    .monitor_level_default = "010",
    .monitor_switch_on = nullptr,
    .monitor_switch_off = nullptr,
    .monitor_switch_query = nullptr,
    .tone_prefix = "TN",
    .ctcss_prefix = "CN",
    .tone_min = 0,
    .tone_max = 42,
    .ctcss_max = 41,
    .s_meter_query = "SM",
    .s_meter_at = 3,
    .s_meter_width = 4,
    .s_meter_units = ts890_units,
    .split_on = {"FT1", nullptr},
    .split_off = {"FT0", "FR0"},
    .zero_beat = "CA1",
    .squelch_prefix = "SQ",
    .noise_reduction_on = "NR1",
    .noise_reduction_off = "NR0",
    .notch_on = "NT10",
    .notch_off = "NT00",
    .vox_on = "VX1",
    .vox_off = "VX0",
    .keyer_speed_min = 4,
    .keyer_speed_max = 60,
    .mic_gain_max = 100,
    .menu_number_digits = 5,
    .menu_read_tail = "",
    .menu_value_separator = " ",
    .menu_value_start = 9,
    .menu_number_limit = 99999,
    .swr_meter_select = "RM21",
    .alc_meter_select = "RM11",
    .swr_meter_query = "RM",
    .swr_meter_field = "RM2",
    .swr_value_offset = 5,
    .alc_meter_field = "RM1",
    .meter_divisor = 2,
    .swr_scale = kTs890Swr,
    .tune_carrier = "TX2",
    .tuner_off = "AC000",
    .break_in_is_vox = 0,
    .processor_beyond_ssb = 1,
    .simulated_s_meter = "SM0070",
    .mode_query = "OM0",
    .split_query = "FT",
    .transmit_query = "IF",
    .transmit_digit_at = 29,
};

namespace {

// A model: its number, its name, its family's row, and what it does differently.
struct ModelRow {
  int radio_id;
  const char* name;
  const CommandForms& family;
  void (*differences)(CommandForms&);
};

// TS-2000: high cut 1.4 to 5.0 kHz (index up to 11), fewer CW filters, FM 0000 narrow and
// 0001 wide, a keyer from 10 WPM, tones 01 to 39 (39 the 1750 Hz burst), monitor level up to
// 9, its own SWR scale; no tune position of TX, so the carrier is a plain transmit in AM.
void ts2000(CommandForms& f) {
  // The notch switch in one digit (Hamlib ts2000.c ts2000_set_func); the optional second
  // digit of the family's form is left out.
  f.notch_on = "NT1";
  f.notch_off = "NT0";
  f.ssb_filter_max = 11;
  f.ssb_filter_hz = kTs2000HighCutHz;
  f.cw_widths = kTs2000CwWidths;
  f.fm_narrow_width = "FW0000";
  f.fm_wide_width = "FW0001";
  f.keyer_speed_min = 10;
  f.tone_min = 1;
  f.tone_max = 39;
  f.ctcss_max = 38;
  f.monitor_level_default = "005";
  f.swr_scale = kTs2000Swr;
  f.tune_carrier = "TX";
}

// TS-480: filters, FM widths, notch, keyer, monitor, SWR scale and tune carrier as the TS-2000, but
// the high cut of the TS-590 and tones 00 to 42; its S-meter runs 0 to 20 and its RF gain 0 to
// 100.
void ts480(CommandForms& f) {
  ts2000(f);
  f.ssb_filter_max = 13;
  f.ssb_filter_hz = kHighCutHz;
  f.tone_min = 0;
  f.tone_max = 42;
  f.ctcss_max = 41;
  f.s_meter_units = ts480_units;
  f.start_rf_gain = 100;
  f.rf_gain_max = 100;
  // The HX's 200 W (AM 50 W); a SAT refuses more than 100 W (AM 25 W) and says so.
  f.power_max = 200;
  f.am_power_max = 50;
}

// TS-590S: monitor level up to 9.
void ts590s(CommandForms& f) {
  f.monitor_level_default = "005";
}

// TS-990S: gains, squelch, noise blanker, noise reduction and its level, notch, tones and
// S-meter name the main receiver ("AG0", "RG0", "SQ0", "NB0", "NL0", "NR0", "RL10", "NT0",
// "TN0", "CN0", "SM0"), also in questions; the noise-reduction level starts at 1; the monitor
// has a switch of its own (MO), ML being its level; split is "transmit on the sub receiver"
// (TB), with the main receiver as the operating one.
void ts990(CommandForms& f) {
  f.af_gain_prefix = "AG0";
  f.af_gain_query = "AG0";
  f.rf_gain_prefix = "RG0";
  f.squelch_query = "SQ0";
  f.squelch_prefix = "SQ0";
  f.nb_level_prefix = "NL0";
  f.nr_level_prefix = "RL10";
  f.nr_level_min = 1;
  f.tone_prefix = "TN0";
  f.ctcss_prefix = "CN0";
  f.monitor_switch_on = "MO01";
  f.monitor_switch_off = "MO00";
  f.monitor_switch_query = "MO0";
  f.noise_blanker_on = "NB01";
  f.noise_blanker_off = "NB00";
  f.noise_reduction_query = "NR0";
  f.noise_reduction_on = "NR01";
  f.noise_reduction_off = "NR00";
  f.notch_on = "NT01";
  f.notch_off = "NT00";
  f.s_meter_query = "SM0";
  f.s_meter_at = 4;
  f.s_meter_units = ts990_units;
  f.split_on[0] = "CB0";
  f.split_on[1] = "TB1";
  f.split_off[0] = "TB0";
  f.split_off[1] = nullptr;
  f.split_query = "TB";
  f.cw_widths = kTs990CwWidths;
  f.cw_width_prefix = "SL0";
  f.cw_width_by_index = 1;
  f.swr_scale = kTs990Swr;
  f.power_max = 200;
  f.am_power_max = 50;
}

// TS-590SG.
void ts590sg(CommandForms&) {}

// TS-890S: one receiver, so preamplifier and attenuator carry no receiver digit, and the notch
// takes one digit (0 off, 1 auto); a tuner set's first digit is always 1 (off is AC100). Its
// high cut has three digits and tables of its own (SSB from 600 Hz, start 2.4 kHz; AM 4 kHz and
// FM 2.6 kHz as on the others), its CW width is a place in its list (SL), and its tones run to
// 50, the 1750 Hz burst. The rest of the newer family's row is its own.
void ts890(CommandForms& f) {
  f.ssb_filter_hz = kTs890HighCutHz;
  f.ssb_filter_max = static_cast<int>(std::size(kTs890HighCutHz)) - 1;
  f.ssb_filter_start = 18;
  f.ssb_filter_digits = 3;
  f.am_high_cut = 12;
  f.fm_high_cut = 16;
  f.cw_widths = kTs890CwWidths;
  f.cw_width_prefix = "SL0";
  f.cw_width_by_index = 1;
  f.tone_max = 50;
  f.ctcss_max = 49;
  f.tuner_off = "AC100";
  f.preamp_on = "PA1";
  f.preamp_off = "PA0";
  f.attenuator_on = "RA3";
  f.attenuator_off = "RA0";
  f.notch_on = "NT1";
  f.notch_off = "NT0";
}

// The radio with the reduced command set: RF gain 54 at first contact, a three-digit S-meter
// of which two digits are read, split by FT alone, no zero-beat, no squelch; its SWR answer is
// "SW" and two digits, the SWR in tenths, and needs no meter chosen. It has no tone, filter,
// preamplifier, menu, tuner or keyer commands, no F-key functions and no AM or FM in the M
// key's cycle; its power is 1 to 5 W in single watts and is not reported.
void reduced_set(CommandForms& f) {
  f.start_rf_gain = 54;
  f.s_meter_query = "SM";
  f.s_meter_at = 4;
  f.s_meter_width = 2;
  f.s_meter_units = reduced_set_units;
  f.split_on[0] = "FT2";
  f.zero_beat = nullptr;
  f.squelch_prefix = nullptr;
  f.swr_meter_field = "SW";
  f.swr_meter_select = "";
  f.swr_meter_query = "SW";
  f.swr_value_offset = 2;
  f.swr_scale = {};
  f.swr_in_tenths = 1;
  f.tone_on = nullptr;
  f.tone_off = nullptr;
  f.ssb_filter_prefix = nullptr;
  f.squelch_query = nullptr;
  f.preamp_on = nullptr;
  f.preamp_off = nullptr;
  f.menu_number_digits = 0;
  f.function_keys = 0;
  f.settings_read_back = 0;
  f.mode_cycle_end = Mode::cw;
  f.power_min = 1;
  f.power_max = 5;
  f.power_single_steps = 1;
  f.power_readout = "4 point 5";
  f.rf_gain_step = 5;
  f.tuner_in_line = nullptr;
  f.keyer_speed_prefix = nullptr;
  f.simulated_s_meter = "SM048";
  f.transmit_query = nullptr;  // no IF
}

// A radio driven through Hamlib, whose link speaks the older family's forms. The S-meter
// answer is dB above S0 (S9 at 54, 6 dB an S-unit), the SWR answer the SWR in tenths; no SSB
// filter, menu or zero-beat commands; the first contact sets and reads only gains and mode.
// What the radio itself lacks is taken out by library_forms.
constexpr SMeterPoint kLibraryScale[] = {{0, 0}, {54, 9}, {74, 13}, {94, 15}};
constexpr SwrPoint kLibrarySwr[] = {{10, 10}, {99, 99}};
int library_units(int reading) {
  return s_meter_on_scale(reading, kLibraryScale);
}
void library_radio(CommandForms& f) {
  f.s_meter_units = library_units;
  f.swr_scale = kLibrarySwr;
  f.ssb_filter_prefix = nullptr;
  f.zero_beat = nullptr;
  f.menu_number_digits = 0;
  f.settings_read_back = 0;
  f.simulated_s_meter = "SM00054";
  f.capabilities_query = "HC";
}

constexpr ModelRow kModels[] = {
    {RadioModel::ts2000, "TS-2000", kOlderFamilyForms, ts2000},
    {RadioModel::ts480, "TS-480", kOlderFamilyForms, ts480},
    {RadioModel::ts590s, "TS-590S", kOlderFamilyForms, ts590s},
    {RadioModel::ts990s, "TS-990S", kNewerFamilyForms, ts990},
    {RadioModel::ts590sg, "TS-590SG", kOlderFamilyForms, ts590sg},
    {RadioModel::ts890s, "TS-890S", kNewerFamilyForms, ts890},
    {RadioModel::reduced_set, "reduced command set", kOlderFamilyForms, reduced_set},
    {kLibraryRadioId, "Hamlib", kOlderFamilyForms, library_radio},
};
constexpr std::size_t kModelCount = std::size(kModels);

// Each model's receive ranges (its main receiver, the widest of its regional versions); a
// model not listed keeps kAnyModelTuning.
constexpr TuningRange kTs2000Tuning[] = {
    {300000, 60000000}, {142000000, 152000000}, {420000000, 450000000}, {1240000000, 1300000000}};
constexpr TuningRange kFrom100kHz[] = {{100000, 59999999}};
constexpr TuningRange kFrom30kHz[] = {{30000, 59999999}};
constexpr TuningRange kFrom300kHz[] = {{300000, 60000000}};
struct ModelTuning {
  int radio_id;
  std::span<const TuningRange> ranges;
};
constexpr ModelTuning kModelTuning[] = {
    {RadioModel::ts2000, kTs2000Tuning}, {RadioModel::ts480, kFrom100kHz},
    {RadioModel::ts590s, kFrom30kHz},    {RadioModel::ts990s, kFrom300kHz},
    {RadioModel::ts590sg, kFrom30kHz},   {RadioModel::ts890s, kFrom100kHz},
};

void set_model_tuning(CommandForms& f, int radio_id) {
  for (const ModelTuning& t : kModelTuning)
    if (t.radio_id == radio_id) f.tuning = t.ranges;
}

const ModelRow* model_row(int radio_id) {
  for (const ModelRow& m : kModels)
    if (m.radio_id == radio_id) return &m;
  return nullptr;
}

// Each model's row, built once from its family's row and its differences.
const std::array<CommandForms, kModelCount>& model_rows() {
  static const std::array<CommandForms, kModelCount> rows = [] {
    std::array<CommandForms, kModelCount> built{};
    for (std::size_t i = 0; i < kModelCount; ++i) {
      built[i] = kModels[i].family;
      kModels[i].differences(built[i]);
      set_model_tuning(built[i], kModels[i].radio_id);
    }
    return built;
  }();
  return rows;
}

}  // namespace

const CommandForms* model_forms(int radio_id) {
  const ModelRow* m = model_row(radio_id);
  return m == nullptr ? nullptr : &model_rows()[static_cast<std::size_t>(m - kModels)];
}

const char* model_name(int radio_id) {
  const ModelRow* m = model_row(radio_id);
  return m == nullptr ? nullptr : m->name;
}

const CommandForms& library_forms(const std::string& capabilities) {
  // One row per answer met; rows stay where they are, so a reference held stays good.
  static std::map<std::string, CommandForms> rows;
  const auto found = rows.find(capabilities);
  if (found != rows.end()) return found->second;
  CommandForms f = *model_forms(kLibraryRadioId);
  LibraryCapabilities c;
  if (read_capabilities(capabilities, c)) {
    using F = LibraryFunction;
    auto lacks = [&c](F what) { return !c.offers(what); };
    if (lacks(F::squelch)) f.squelch_prefix = f.squelch_query = nullptr;
    if (lacks(F::preamp)) f.preamp_on = f.preamp_off = nullptr;
    if (lacks(F::attenuator)) f.attenuator_on = f.attenuator_off = nullptr;
    if (lacks(F::noise_blanker)) f.noise_blanker_on = f.noise_blanker_off = nullptr;
    if (lacks(F::noise_reduction)) f.noise_reduction_on = f.noise_reduction_off = nullptr;
    if (lacks(F::notch)) f.notch_on = f.notch_off = nullptr;
    if (lacks(F::processor)) f.processor_on = f.processor_off = nullptr;
    if (lacks(F::vox)) f.vox_on = f.vox_off = f.break_in_on = f.break_in_off = nullptr;
    if (lacks(F::tone)) f.tone_on = f.tone_off = nullptr;
    if (lacks(F::tuner)) f.tuner_in_line = nullptr;
    if (lacks(F::keyer_speed)) f.keyer_speed_prefix = nullptr;
    f.power_min = c.power_min_watts;
    f.power_max = c.power_max_watts;
    f.power_single_steps = c.power_max_watts <= 10 ? 1 : 0;
  }
  return rows.emplace(capabilities, f).first->second;
}

const CommandForms& command_forms(const RadioState& s) {
  if (s.radio_id == kLibraryRadioId) return library_forms(s.library_capabilities);
  if (const CommandForms* row = model_forms(s.radio_id)) return *row;
  return s.newer_family == 1 ? kNewerFamilyForms : kOlderFamilyForms;
}

bool is_newer_family_id(int radio_id) {
  const ModelRow* m = model_row(radio_id);
  return m != nullptr && &m->family == &kNewerFamilyForms;
}

bool tunes(std::span<const TuningRange> ranges, long long hz) {
  for (const TuningRange& r : ranges)
    if (hz >= r.low_hz && hz <= r.high_hz) return true;
  return false;
}

int s_meter_on_scale(int reading, std::span<const SMeterPoint> scale) {
  if (scale.empty()) return 0;
  if (reading <= scale.front().reading) return scale.front().units;
  for (std::size_t i = 1; i < scale.size(); ++i) {
    const SMeterPoint& low = scale[i - 1];
    const SMeterPoint& high = scale[i];
    if (reading <= high.reading)
      return low.units +
             (reading - low.reading) * (high.units - low.units) / (high.reading - low.reading);
  }
  return scale.back().units;
}

int swr_tenths(int reading, std::span<const SwrPoint> scale) {
  if (scale.empty()) return 0;
  if (reading <= scale.front().reading) return scale.front().tenths;
  for (std::size_t i = 1; i < scale.size(); ++i) {
    const SwrPoint& low = scale[i - 1];
    const SwrPoint& high = scale[i];
    if (reading >= high.reading) continue;
    const int span = high.reading - low.reading;
    return low.tenths +
           ((reading - low.reading) * (high.tenths - low.tenths) * 2 + span) / (2 * span);
  }
  return scale.back().tenths;
}

void apply_radio_identity(RadioState& s, int radio_id) {
  const int family = is_newer_family_id(radio_id) ? 1 : 0;
  const bool other_radio = radio_id != s.radio_id || family != s.newer_family;
  // Another radio at the port: a reading of the one before is not this one's.
  if (radio_id != s.radio_id) s.swr_text = "";
  s.radio_id = radio_id;
  s.newer_family = family;
  // Its filter indexes mean other widths: the SSB filter starts at the model's start.
  if (other_radio) {
    const int start = command_forms(s).ssb_filter_start;
    s.filter_value = start;
    s.ssb_filter = start;
  }
  set_mode_commands(s);
}

PanelMode panel_mode_of(char c, Mode current) {
  // In the radio's numbering 4 is FM and 5 AM; C to F are the data forms of LSB, USB, FM and AM
  // (the TS-990's G to J and K to N its second and third data forms).
  const Mode fm = current == Mode::fm_narrow ? Mode::fm_narrow : Mode::fm_wide;
  constexpr int plain = ModeVariant::plain;
  constexpr int reverse = ModeVariant::reverse;
  constexpr int data = ModeVariant::data;
  switch (c) {
    case '1':
      return {Mode::lsb, plain};
    case '2':
      return {Mode::usb, plain};
    case '3':
      return {Mode::cw, plain};
    case '4':
      return {fm, plain};
    case '5':
      return {Mode::am, plain};
    case '6':
      return {Mode::fsk, plain};
    case '7':
      return {Mode::cw, reverse};
    case '9':
      return {Mode::fsk, reverse};
    case 'A':
      return {Mode::psk, plain};
    case 'B':
      return {Mode::psk, reverse};
    case 'C':
    case 'G':
    case 'K':
      return {Mode::lsb, data};
    case 'D':
    case 'H':
    case 'L':
      return {Mode::usb, data};
    case 'E':
    case 'I':
    case 'M':
      return {fm, data};
    case 'F':
    case 'J':
    case 'N':
      return {Mode::am, data};
    default:
      return {Mode::none, plain};
  }
}

char radio_mode_character(Mode mode, int variant) {
  static constexpr char kPlain[] = {'\0', '1', '2', '3', '5', '4', '\0', '4', '6', 'A'};
  static constexpr char kReverse[] = {'\0', '\0', '\0', '7', '\0', '\0', '\0', '\0', '9', 'B'};
  static constexpr char kData[] = {'\0', 'C', 'D', '\0', 'F', 'E', '\0', 'E', '\0', '\0'};
  if (number_of(mode) < 0 || mode > Mode::psk) return '\0';
  const auto at = static_cast<std::size_t>(number_of(mode));
  if (variant == ModeVariant::reverse) return kReverse[at];
  if (variant == ModeVariant::data) return kData[at];
  return kPlain[at];
}

int power_limit(const RadioState& s) {
  const CommandForms& f = command_forms(s);
  return s.mode == Mode::am && f.am_power_max < f.power_max ? f.am_power_max : f.power_max;
}

bool take_identity_answer(RadioState& s, std::string& reply) {
  const int at = position(reply, "ID");
  if (at == 0) return false;
  const std::string number = mid(reply, at + 2, 3);
  if (number.size() != 3 || number.find_first_not_of("0123456789") != std::string::npos)
    return false;
  apply_radio_identity(s, int_value(number));
  s.radio_identified = 1;
  const int end = at + 5;
  reply = left(reply, at - 1) + mid(reply, mid(reply, end, 1) == ";" ? end + 1 : end);
  return true;
}

void set_mode_commands(RadioState& s) {
  const CommandForms& f = command_forms(s);
  s.lsb_command = f.lsb;
  s.usb_command = f.usb;
  s.cw_command = f.cw;
  s.am_command = f.am;
  s.fm_command = f.fm;
}

std::string frequency_command(int frequency_hz) {
  return "FA" + zero_padded(frequency_hz < 0 ? 0 : frequency_hz, 11);
}

void step_frequency(RadioState& s, int step_hz) {
  const long long next = static_cast<long long>(s.frequency_hz) + step_hz;
  if (next >= 0 && next <= kTopFrequencyHz) s.frequency_hz = static_cast<int>(next);
}

}  // namespace veltra
