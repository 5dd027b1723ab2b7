#include "radio_profile.h"

#include <algorithm>

namespace catsim {

namespace {

// Mode groups of the MD/OM mode characters.
const std::string kSsbFm = "124CDE";    // LSB, USB, FM and their data forms
const std::string kSsbFmFsk = "12469";  // the older family also shapes FSK with SH/SL
const std::string kAm = "5F";           // AM and AM data
const std::string kCw = "37";           // CW, CW-R
const std::string kFsk = "69";          // FSK, FSK-R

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

// A filter edge: its index range in SSB/FM (the `ssb` modes) and in AM; CW has FW instead.
ValueForm filter_edge(std::string code, std::string selector, const std::string& ssb, int ssb_max,
                      int ssb_start, int am_max, int am_start) {
  ValueForm form = value(std::move(code), std::move(selector), 2, 0, ssb_max, ssb_start);
  form.by_mode = {counted(ssb, ssb_max, ssb_start), counted(kAm, am_max, am_start)};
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
      clamped(value("PC", "", 3, 5, 100, 100)),
      value("SQ", "0", 3, 0, 255, 0),                  // squelch: "SQ0000;"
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
      value("RL", "", 2, 0, 10, 5),                         // noise-reduction level
      with_tail(value("NT", "", 1, 0, 2, 0), "0", true),    // notch: "NT10;"
      value("PR", "", 1, 0, 1, 0),                          // speech processor
      value("VX", "", 1, 0, 1, 0),                          // VOX
      value("BI", "", 1, 0, 1, 0),                          // break-in
      value("ML", "", 3, 0, 9, 5),                          // monitor level
      value("KS", "", 3, 4, 60, 20),                        // keyer speed
      value("MG", "", 3, 0, 100, 50),                       // microphone gain
      value("TN", "", 2, 0, 42, 8),                         // transmit tone number
      value("CN", "", 2, 0, 41, 8),                         // CTCSS tone number
      value("CT", "", 1, 0, 2, 0),                          // CTCSS on/off (2 cross tone)
      value("TO", "", 1, 0, 1, 0),                          // tone on/off
      value("AI", "", 1, 0, 4, 0),                          // auto information: kept, never sent
      value("CA", "", 1, 0, 1, 0),                          // CW automatic zero-beat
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
// without cross tone.
void first_generation(RadioProfile& p) {
  put(p, value("KS", "", 3, 10, 60, 20));
  put(p, value("CT", "", 1, 0, 1, 0));
  // Fewer CW widths; in SSB the IF filter (normal, NAR1, NAR2), in AM and FM narrow or wide.
  put(p, filter_width({stepped(kCw, kFirstCwWidths, 600), stepped(kFsk, kFskWidths, 500),
                       counted("12", 2, 0), counted("5", 1, 0), counted("4", 1, 1)}));
}

RadioProfile ts2000() {
  RadioProfile p = older_family();
  p.name = "TS-2000";
  first_generation(p);
  put(p, filter_edge("SH", "", kSsbFmFsk, 11, 8, 3, 3));  // high cut 1400 Hz up
  // One meter at a time: "RM;" answers only the one chosen with RM1 (SWR) .. RM3 (ALC).
  p.meter_reply = MeterReply::selected;
  // A sub receiver: P1 = 1 reaches it, also on RX and TX.
  put(p, value("AG", "1", 3, 0, 255, 100));
  put(p, value("SQ", "1", 3, 0, 255, 0));
  p.s_meter_queries = {"0", "1"};
  put(p, value("TN", "", 2, 1, 39, 8));
  put(p, value("CN", "", 2, 1, 39, 8));
  p.rx_choices = "01";  // main or sub transceiver
  p.tx_choices = "01";
  p.has_satellite = true;
  return p;
}

RadioProfile ts480() {
  RadioProfile p = older_family();
  p.name = "TS-480";
  first_generation(p);
  put(p, value("RG", "", 3, 0, 100, 100));           // RF gain 0 to 100
  put(p, clamped(value("PC", "", 3, 5, 200, 100)));  // the HX model reaches 200 W
  p.meter_top = 20;                                  // S9 at 11, +60 dB at 20; SWR 3.0 at 12
  return p;
}

RadioProfile ts590(bool sg) {
  RadioProfile p = older_family();
  p.name = sg ? "TS-590SG" : "TS-590S";
  put(p, value("NB", "", 1, 0, 2, 0));  // NB1, NB2
  put(p, value("DA", "", 1, 0, 1, 0));  // data mode
  if (sg) {
    put(p, value("ML", "", 3, 0, 20, 10));
    p.has_sf = true;
  }
  return p;
}

// TS-990/TS-890: the mode by OM, meters 0 to 70, menus "EX" + 5 digits.
RadioProfile newer_family() {
  RadioProfile p;
  p.family = Family::newer;
  p.mode_codes = "12345679ABCDEF";  // as MD, then PSK, PSK-R and the data modes
  p.has_om = true;
  p.vfo_choices = "013";  // VFO A, VFO B, memory
  p.has_split_command = true;
  p.has_sf = true;
  p.tx_choices = "012";
  p.rx_choices = "";
  p.firmware = "1.05";
  p.values = {
      clamped(value("PC", "", 3, 5, 100, 100)),
      // SSB/FM high cut 00-13 (1000 to 5000 Hz), low cut 00-11 (0 to 1000 Hz).
      filter_edge("SH", "0", kSsbFm, 13, 10, 3, 3),
      filter_edge("SL", "0", kSsbFm, 11, 3, 3, 0),
      // CW and FSK widths; FM narrow or wide in two digits ("FW01;"); none in SSB and AM.
      filter_width(
          {stepped(kCw, kCwWidths, 600), stepped(kFsk, kFskWidths, 500), counted("4E", 1, 1, 2)}),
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

RadioProfile ts890() {
  RadioProfile p = newer_family();
  p.name = "TS-890S";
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
  ValueForm power = clamped(value("PC", "", 3, 5, 100, 100));
  power.caps = {counted(kAm, 25, 25)};  // AM carrier power up to 25 W
  put(p, power);
  // High cut in three digits over its own tables: SSB 00-27 (600 Hz to 5 kHz), AM 00-13, FM
  // 00-23; the CW width is a place in its 19-width list, set by SL (open890 extract.ex).
  ValueForm high_cut = value("SH", "0", 3, 0, 27, 18);
  high_cut.by_mode = {counted("12CD", 27, 18), counted(kAm, 13, 12), counted("4E", 23, 16)};
  put(p, high_cut);
  ValueForm low_cut = filter_edge("SL", "0", kSsbFm, 11, 3, 3, 0);
  low_cut.by_mode.push_back(counted(kCw, 18, 11));
  put(p, low_cut);
  p.s_meter_queries = {""};  // "SM;" answers "SM0035;"
  p.tuner_p1_fixed = true;
  p.meter_reply = MeterReply::enabled;
  p.meter_numbers = "123456";  // ALC, SWR, COMP, ID, VD, temperature
  return p;
}

RadioProfile ts990() {
  RadioProfile p = newer_family();
  p.name = "TS-990S";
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
  put(p, clamped(value("PC", "", 3, 5, 200, 100)));
  // The CW width is a place in its 14-width list, set by SL (flrig TS990.cxx).
  ValueForm low_cut = filter_edge("SL", "0", kSsbFm, 11, 3, 3, 0);
  low_cut.by_mode.push_back(counted(kCw, 13, 9));
  put(p, low_cut);
  ValueForm zero_beat = value("CA", "", 1, 0, 1, 0);
  zero_beat.alt_digits = 2;
  put(p, zero_beat);
  p.s_meter_queries = {"0", "1"};  // "SM0;" answers "SM00035;"
  p.meter_reply = MeterReply::selected;
  p.meter_select_switch = true;  // "RM21;" shows the SWR meter
  p.meter_numbers = "12345";     // ALC, SWR, COMP, ID, VD
  return p;
}

RadioProfile reduced() {
  RadioProfile p;
  p.name = "reduced";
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

}  // namespace

bool is_known_id(int id) {
  return id == 19 || id == 20 || id == 21 || id == 22 || id == 23 || id == 24 || id == 100;
}

RadioProfile profile_for(int id) {
  if (!is_known_id(id)) id = 24;
  RadioProfile profile;
  switch (id) {
    case 19:
      profile = ts2000();
      break;
    case 20:
      profile = ts480();
      break;
    case 21:
      profile = ts590(false);
      break;
    case 23:
      profile = ts590(true);
      break;
    case 22:
      profile = ts990();
      break;
    case 100:
      profile = reduced();
      break;
    default:
      profile = ts890();
      break;
  }
  profile.id = id;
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
