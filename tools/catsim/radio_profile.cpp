#include "radio_profile.h"

#include <algorithm>

namespace catsim {

namespace {

// Mode groups of the MD/OM mode characters.
const std::string kSsbFmFsk = "12469";  // the older family also shapes FSK with SH/SL
const std::string kAm = "5F";           // AM and AM data
const std::string kCw = "37";           // CW, CW-R
const std::string kFsk = "69";          // FSK, FSK-R
const std::string kPsk = "AB";          // PSK, PSK-R

// FW widths in Hz. The TS-2000 and TS-480 have no 250, 1500 or 2500 Hz CW filter.
const std::vector<int> kCwWidths = {50,  80,  100, 150,  200,  250,  300,
                                    400, 500, 600, 1000, 1500, 2000, 2500};
const std::vector<int> kFirstCwWidths = {50, 80, 100, 150, 200, 300, 400, 500, 600, 1000, 2000};
const std::vector<int> kFskWidths = {250, 500, 1000, 1500};

ValueForm value(std::string code, std::string selector, int digits, int min, int max, int start) {
  ValueForm form;
  form.code = std::move(code);
  form.selector = std::move(selector);
  form.digits = digits;
  form.min = min;
  form.max = max;
  form.start = start;
  return form;
}

ValueForm with_tail(ValueForm form, std::string tail, bool accepted_on_set) {
  form.answer_tail = std::move(tail);
  form.tail_accepted_on_set = accepted_on_set;
  return form;
}

ValueForm clamped(ValueForm form) {
  form.clamp = true;
  return form;
}

// In the given modes the value is one of steps.
ModeRange stepped(std::string modes, std::vector<int> steps, int start) {
  ModeRange range;
  range.modes = std::move(modes);
  range.min = steps.front();
  range.max = steps.back();
  range.start = start;
  range.steps = std::move(steps);
  return range;
}

// In the given modes the value runs 0 .. max in `digits` digits (0: the form's width).
ModeRange counted(std::string modes, int max, int start, int digits = 0) {
  ModeRange range;
  range.modes = std::move(modes);
  range.max = max;
  range.start = start;
  range.digits = digits;
  return range;
}

// FW: a width in Hz in CW and FSK; in other modes a filter number, where the model has one.
ValueForm filter_width(std::vector<ModeRange> by_mode) {
  ValueForm form = value("FW", "", 4, 0, 9999, 600);
  form.by_mode = std::move(by_mode);
  return form;
}

// An older-family filter edge: its index range in SSB/FM/FSK and in AM; CW has FW instead.
ValueForm filter_edge(std::string code, std::string selector, const std::string& ssb, int ssb_max,
                      int ssb_start, int am_max, int am_start) {
  ValueForm form = value(std::move(code), std::move(selector), 2, 0, ssb_max, ssb_start);
  form.by_mode = {counted(ssb, ssb_max, ssb_start), counted(kAm, am_max, am_start)};
  return form;
}

// A newer-family filter edge: SH0/SL0 with an index table per mode group; in CW, FSK and PSK
// SL0 is the width and SH0 the CW shift, as there is no FW.
ValueForm edge_by_mode(std::string code, int digits, std::vector<ModeRange> by_mode) {
  ValueForm form = value(std::move(code), "0", digits, 0, 0, 0);
  form.by_mode = std::move(by_mode);
  return form;
}

// A lower highest power while the radio is in AM.
ValueForm power(int max, int am_max) {
  ValueForm form = clamped(value("PC", "", 3, 5, max, 100));
  form.caps = {counted(kAm, am_max, am_max)};
  return form;
}

// Replaces the form with the same code and selector, or adds it.
void put(RadioProfile& profile, ValueForm form) {
  auto& values = profile.values;
  auto same = std::find_if(values.begin(), values.end(), [&](const ValueForm& v) {
    return v.code == form.code && v.selector == form.selector;
  });
  if (same != values.end()) {
    *same = std::move(form);
  } else {
    values.push_back(std::move(form));
  }
}

// TS-2000/TS-480/TS-590: one main receiver addressed with P1 = 0 where the command has it.
// Removes every form of code (a model whose forms of it all carry a receiver digit).
void drop(RadioProfile& profile, const std::string& code) {
  auto& values = profile.values;
  values.erase(std::remove_if(values.begin(), values.end(),
                              [&](const ValueForm& v) { return v.code == code; }),
               values.end());
}

RadioProfile older_family() {
  RadioProfile p;
  p.family = Family::older;
  p.mode_codes = "12345679";  // LSB USB CW FM AM FSK CW-R FSK-R
  p.md_codes = p.mode_codes;
  p.vfo_choices = "012";
  p.tx_choices = "012";
  p.rx_choices = "";  // "RX;" alone
  p.firmware = "1.04";
  p.values = {
      value("AG", "0", 3, 0, 255, 100),  // AF gain: "AG0100;"
      value("RG", "", 3, 0, 255, 255),   // RF gain: "RG255;"
      power(100, 25),                    // AM carrier up to 25 W (TS-590S/SG references)
      value("SQ", "0", 3, 0, 255, 0),    // squelch: "SQ0000;"
      filter_edge("SH", "", kSsbFmFsk, 13, 10, 3, 3),  // high cut index
      filter_edge("SL", "", kSsbFmFsk, 11, 3, 3, 0),   // low cut index
      // TS-590: CW and FSK widths; FM narrow (0) or wide (1); SH/SL shape SSB and AM.
      filter_width(
          {stepped(kCw, kCwWidths, 600), stepped(kFsk, kFskWidths, 500), counted("4", 1, 1)}),
      with_tail(value("PA", "", 1, 0, 1, 0), "0", false),   // preamplifier: "PA10;"
      with_tail(value("RA", "", 2, 0, 1, 0), "00", false),  // attenuator: "RA0100;"
      value("NB", "", 1, 0, 1, 0),                          // noise blanker
      value("NL", "", 3, 0, 10, 5),                         // noise-blanker level
      value("NR", "", 1, 0, 2, 0),                          // noise reduction
      value("RL", "", 2, 0, 10, 5),                       // NR level; TS-590 NR1 1-10 (0 automatic)
      with_tail(value("NT", "", 1, 0, 2, 0), "0", true),  // TS-590 notch P1 P2: "NT10;"
      value("PR", "", 1, 0, 1, 0),                        // speech processor
      value("VX", "", 1, 0, 1, 0),                        // VOX
      value("BI", "", 1, 0, 1, 0),                        // break-in
      value("ML", "", 3, 0, 9, 5),                        // monitor level
      value("KS", "", 3, 4, 60, 20),                      // keyer speed
      value("MG", "", 3, 0, 100, 50),                     // microphone gain
      // Tones 00-41 (Hamlib kenwood.c kenwood42_ctcss_list) and 42 the 1750 Hz burst.
      value("TN", "", 2, 0, 42, 8),
      value("CN", "", 2, 0, 41, 8),  // CTCSS: the same 42 tones, no burst
      value("CT", "", 1, 0, 2, 0),   // CTCSS (tone squelch) on/off, 2 cross tone
      value("TO", "", 1, 0, 1, 0),   // tone (transmit subtone) on/off
      value("AI", "", 1, 0, 4, 0),   // auto information: kept, never sent
      value("CA", "", 1, 0, 1, 0),   // CW automatic zero-beat
  };
  // EX nnn 0000 value.
  p.menu = {{"001", "3"}, {"005", "05"}, {"019", "1"}, {"031", "050"}};
  p.menu_digits = 3;
  p.meter_top = 30;
  p.s_meter_queries = {"0"};  // "SM0;" answers "SM00015;"
  p.meter_reply = MeterReply::all_three;
  p.meter_numbers = "123";  // SWR, COMP, ALC
  return p;
}

// What the TS-2000 and the TS-480 share against the TS-590: a keyer from 10 WPM, CTCSS
// without cross tone, a beat-cancel notch without a width, NR level 0-9.
void first_generation(RadioProfile& p) {
  put(p, value("KS", "", 3, 10, 60, 20));
  put(p, value("CT", "", 1, 0, 1, 0));
  put(p, value("NT", "", 1, 0, 1, 0));  // "NT1;": Hamlib ts2000.c ts2000_set_func (ANF)
  put(p, value("RL", "", 2, 0, 9, 5));  // Hamlib kenwood.c kenwood_set_level (NR): 00-09
  // Fewer CW widths; in SSB the IF filter (normal, NAR1, NAR2), in AM and FM narrow or wide.
  put(p, filter_width({stepped(kCw, kFirstCwWidths, 600), stepped(kFsk, kFskWidths, 500),
                       counted("12", 2, 0), counted("5", 1, 0), counted("4", 1, 1)}));
}

RadioProfile ts2000(const Variant&) {
  RadioProfile p = older_family();
  first_generation(p);
  put(p, filter_edge("SH", "", kSsbFmFsk, 11, 8, 3, 3));  // high cut 1400 Hz up
  // One meter at a time: "RM;" answers only the one chosen with RM1 (SWR) .. RM3 (ALC).
  p.meter_reply = MeterReply::selected;
  // A sub receiver: P1 = 1 reaches it, also on RX and TX.
  put(p, value("AG", "1", 3, 0, 255, 100));
  put(p, value("SQ", "1", 3, 0, 255, 0));
  p.s_meter_queries = {"0", "1"};
  // Tones numbered from 01 (TS-2000 PC command reference, TN and CN: 01-39).
  put(p, value("TN", "", 2, 1, 39, 8));
  put(p, value("CN", "", 2, 1, 39, 8));
  p.rx_choices = "01";  // main or sub transceiver
  p.tx_choices = "01";
  p.has_satellite = true;
  return p;
}

// The TS-480HX and TS-480SAT both answer "ID020;": the variant option picks one.
RadioProfile ts480(const Variant& variant) {
  RadioProfile p = older_family();
  first_generation(p);
  put(p, value("RG", "", 3, 0, 100, 100));  // RF gain 0 to 100
  // HX 200 W (AM 50 W), SAT 100 W (AM 25 W): Hamlib ts480.c tx_range_list.
  put(p, variant.ts480_hx ? power(200, 50) : power(100, 25));
  p.meter_top = 20;  // S9 at 11, +60 dB at 20; SWR 3.0 at 12
  return p;
}

RadioProfile ts590(bool sg) {
  RadioProfile p = older_family();
  put(p, value("NB", "", 1, 0, 2, 0));  // NB1, NB2
  put(p, value("DA", "", 1, 0, 1, 0));  // data mode: MD's mode with DATA on
  if (sg) {
    put(p, value("ML", "", 3, 0, 20, 10));
    p.has_sf = true;
  }
  return p;
}

RadioProfile ts590s(const Variant&) {
  return ts590(false);
}

RadioProfile ts590sg(const Variant&) {
  return ts590(true);
}

// TS-990/TS-890: the mode by OM, meters 0 to 70, menus "EX" + 5 digits.
RadioProfile newer_family() {
  RadioProfile p;
  p.family = Family::newer;
  // LSB USB CW FM AM FSK CW-R FSK-R PSK PSK-R LSB-D USB-D FM-D AM-D (open890 extract.ex
  // @operating_modes, Hamlib kenwood.c kenwood_mode_table).
  p.mode_codes = "12345679ABCDEF";
  p.has_om = true;
  p.vfo_choices = "013";  // VFO A, VFO B, memory
  p.has_split_command = true;
  p.has_sf = true;
  p.tx_choices = "012";
  p.rx_choices = "";
  p.firmware = "1.05";
  p.values = {
      power(100, 25),
      // FM narrow or wide in two digits, the one FW form left (Hamlib simts890.c answers
      // "FW1;" with "FW10;"; flrig TS890S.cxx); widths elsewhere are SL places.
      filter_width({counted("4E", 1, 1, 2)}),
      value("NR", "", 1, 0, 2, 0),
      value("RL", "1", 2, 0, 10, 5),  // noise reduction 1 level: "RL105;"
      value("RL", "2", 2, 0, 10, 5),
      value("NT", "", 1, 0, 2, 0),
      value("PR", "0", 1, 0, 1, 0),  // speech processor: "PR01;"
      value("PR", "1", 1, 0, 1, 0),  // processor effect
      value("VX", "", 1, 0, 1, 0),
      value("BI", "", 1, 0, 1, 0),
      value("ML", "", 3, 0, 20, 10),
      value("KS", "", 3, 4, 60, 20),
      value("MG", "", 3, 0, 100, 50),
      value("TN", "", 2, 0, 42, 8),
      value("CN", "", 2, 0, 41, 8),
      value("TO", "", 1, 0, 3, 0),  // 0 off, 1 tone, 2 CTCSS, 3 cross tone
      value("AI", "", 1, 0, 4, 0),
      value("CA", "", 1, 0, 1, 0),
  };
  // EX nnnnn value.
  p.menu = {{"00001", "3"}, {"00011", "000"}, {"00101", "05"}, {"00412", "1"}, {"00605", "050"}};
  p.menu_digits = 5;
  p.meter_top = 70;
  return p;
}

RadioProfile ts890(const Variant&) {
  RadioProfile p = newer_family();
  p.md_codes = p.mode_codes;  // the older MD still works beside OM
  // One receiver: the gains carry no receiver digit.
  put(p, value("AG", "", 3, 0, 255, 100));  // "AG100;"
  put(p, value("RG", "", 3, 0, 255, 255));
  put(p, value("SQ", "", 3, 0, 255, 0));  // "SQ000;"
  put(p, value("PA", "", 1, 0, 1, 0));    // "PA1;"
  put(p, value("RA", "", 1, 0, 3, 0));    // attenuator 6, 12, 18 dB: "RA2;"
  put(p, value("NB", "1", 1, 0, 1, 0));   // noise blanker 1: "NB11;"
  put(p, value("NB", "2", 1, 0, 1, 0));
  put(p, value("NL", "1", 3, 0, 20, 5));  // "NL1015;"
  put(p, value("NL", "2", 3, 0, 20, 5));
  put(p, value("DA", "", 1, 0, 1, 0));
  // High cut "SH0" + 3 digits, low cut "SL0" + 2 (open890 live/radio.ex adjust_filter,
  // Hamlib simts890.c). Index tables from open890 extract.ex: SSB high cut 600-5000 Hz,
  // AM 2000-5000, FM 1000-5000; low cut SSB 0-2000, AM 0-300, FM 0-1000; SL0 is the CW, FSK
  // and PSK width, SH0 the CW shift (10 Hz steps, 080 = 0).
  put(p, edge_by_mode("SH", 3,
                      {counted("12CD", 27, 24), counted(kAm, 13, 10), counted("4E", 23, 20),
                       counted(kCw, 160, 80)}));
  put(p, edge_by_mode("SL", 2,
                      {counted("12CD", 21, 3), counted(kAm, 3, 1), counted("4E", 11, 3),
                       counted(kCw, 18, 10), counted(kFsk, 7, 5), counted(kPsk, 25, 9)}));
  // 50 tones (Hamlib kenwood.c kenwood51_ctcss_list): 00-49 CTCSS, 50 the 1750 Hz burst.
  put(p, value("TN", "", 2, 0, 50, 8));
  put(p, value("CN", "", 2, 0, 49, 8));
  put(p, power(100, 25));    // Hamlib ts890s.c tx_range_list: AM 25 W
  p.s_meter_queries = {""};  // "SM;" answers "SM0035;"
  p.tuner_p1_fixed = true;
  p.meter_reply = MeterReply::enabled;
  p.meter_numbers = "123456";  // ALC, SWR, COMP, ID, VD, temperature
  return p;
}

RadioProfile ts990(const Variant&) {
  RadioProfile p = newer_family();
  // The data modes D1 to D3 of LSB, USB, FM and AM (flrig TS990.cxx TS990_mode_chr).
  p.mode_codes += "GHIJKLMN";
  p.has_control_band = true;
  // Noise reduction, notch, its level and the tones name the receiver too: "NR01;", "NT00;",
  // "RL1005;" (NR1 level of the main receiver), "TN008;".
  drop(p, "NR");
  drop(p, "NT");
  drop(p, "RL");
  drop(p, "TN");
  drop(p, "CN");
  for (const char* receiver : {"0", "1"}) {
    put(p, value("RL", std::string("1") + receiver, 2, 1, 10, 5));
    put(p, value("TN", receiver, 2, 0, 42, 8));
    put(p, value("CN", receiver, 2, 0, 41, 8));
    put(p, value("MO", receiver, 1, 0, 1, 0));  // transmit monitor switch; ML is its level
    put(p, value("NR", receiver, 1, 0, 2, 0));
    put(p, value("NT", receiver, 1, 0, 2, 0));
    put(p, value("AG", receiver, 3, 0, 255, 100));  // "AG0100;"
    put(p, value("RG", receiver, 3, 0, 255, 255));  // "RG0255;"
    put(p, value("SQ", receiver, 3, 0, 255, 0));    // "SQ0000;"
    put(p, value("PA", receiver, 1, 0, 1, 0));      // "PA01;"
    put(p, value("RA", receiver, 1, 0, 3, 0));      // "RA03;"
    put(p, value("NB", receiver, 1, 0, 3, 0));      // 1 NB1, 2 NB2, 3 both: "NB01;"
    put(p, value("NL", receiver, 3, 0, 20, 5));
  }
  // "SH0"/"SL0" + 2 digits (flrig TS990.cxx set_bwA): SSB and FM high cut 00-13 (1000-5000
  // Hz), low cut 00-11 (0-1000); AM 00-03 each; in CW SL0 the width 00-13 (50-2500 Hz) and
  // SH0 the shift 00-32; SL0 the FSK width 00-05 and the PSK width 00-11.
  const std::string ssb = "12CDGHKL";
  const std::string fm = "4EIM";
  const std::string am = "5FJN";
  put(p, edge_by_mode(
             "SH", 2,
             {counted(ssb, 13, 10), counted(fm, 13, 12), counted(am, 3, 2), counted(kCw, 32, 16)}));
  put(p, edge_by_mode("SL", 2,
                      {counted(ssb, 11, 3), counted(fm, 11, 5), counted(am, 3, 1),
                       counted(kCw, 13, 8), counted(kFsk, 5, 3), counted(kPsk, 11, 6)}));
  ValueForm pc = power(200, 50);  // Hamlib ts990s.c tx_range_list: 200 W, AM 50 W
  pc.caps[0].modes = am;
  put(p, pc);
  ValueForm zero_beat = value("CA", "", 1, 0, 1, 0);
  zero_beat.alt_digits = 2;
  put(p, zero_beat);
  p.s_meter_queries = {"0", "1"};  // "SM0;" answers "SM00035;"
  p.meter_reply = MeterReply::selected;
  p.meter_select_switch = true;  // "RM21;" shows the SWR meter
  p.meter_numbers = "12345";     // ALC, SWR, COMP, ID, VD
  return p;
}

RadioProfile reduced(const Variant&) {
  RadioProfile p;
  p.family = Family::reduced;
  p.mode_codes = "12345";
  p.md_codes = p.mode_codes;
  p.vfo_choices = "012";
  p.tx_choices = "0";
  p.rx_choices = "0";
  p.values = {
      value("AG", "0", 3, 0, 255, 100),
      value("RG", "", 3, 0, 255, 255),
      value("PC", "", 3, 0, 100, 5),
  };
  p.meter_top = 99;
  p.s_meter_queries = {""};
  p.s_meter_digits = 3;
  p.meter_reply = MeterReply::none;
  p.has_swr_command = true;
  p.has_tuner = false;
  return p;
}

struct Model {
  int id;
  const char* name;
  RadioProfile (*build)(const Variant&);
};

// The one list of emulated models.
constexpr Model kModels[] = {
    {19, "TS-2000", ts2000},   {20, "TS-480", ts480},     {21, "TS-590S", ts590s},
    {22, "TS-990S", ts990},    {23, "TS-590SG", ts590sg}, {24, "TS-890S", ts890},
    {100, "reduced", reduced},
};
constexpr int kDefaultId = 24;

}  // namespace

const std::vector<ModelName>& models() {
  static const std::vector<ModelName> list = [] {
    std::vector<ModelName> names;
    for (const Model& model : kModels) names.push_back({model.id, model.name});
    return names;
  }();
  return list;
}

bool is_known_id(int id) {
  return std::any_of(std::begin(kModels), std::end(kModels),
                     [id](const Model& model) { return model.id == id; });
}

std::string known_ids_text() {
  std::string text;
  const size_t count = std::size(kModels);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " or " : ", ";
    text += std::to_string(kModels[i].id);
  }
  return text;
}

RadioProfile profile_for(int id, const Variant& variant) {
  if (!is_known_id(id)) id = kDefaultId;
  const Model& model = *std::find_if(std::begin(kModels), std::end(kModels),
                                     [id](const Model& m) { return m.id == id; });
  RadioProfile profile = model.build(variant);
  profile.id = model.id;
  profile.name = model.name;
  return profile;
}

const ValueForm* find_form(const RadioProfile& profile, const std::string& code,
                           const std::string& selector) {
  for (const ValueForm& form : profile.values) {
    if (form.code == code && form.selector == selector) return &form;
  }
  return nullptr;
}

}  // namespace catsim
