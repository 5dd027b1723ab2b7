#include "radio_profile.h"

namespace catsim {

namespace {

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

// CW automatic zero-beat; "CA1" on most models, the two-digit form is taken as well.
ValueForm zero_beat() {
  ValueForm form = value("CA", "", 1, 0, 1, 0);
  form.alt_digits = 2;
  return form;
}

// Where a real model's exact range was uncertain the wider range is taken, so the emulation
// rejects only what a radio surely would.
std::vector<ValueForm> older_values() {
  return {
      value("AG", "0", 3, 0, 255, 100),                     // AF gain, main receiver
      value("RG", "", 3, 0, 255, 255),                      // RF gain
      value("PC", "", 3, 5, 100, 100),                      // transmit power in watts
      value("SQ", "0", 3, 0, 255, 0),                       // squelch, main receiver
      value("SH", "", 2, 0, 13, 10),                        // high cut (SSB) index
      value("SL", "", 2, 0, 11, 3),                         // low cut (SSB) index
      value("FW", "", 4, 0, 9999, 600),                     // filter width in Hz
      with_tail(value("PA", "", 1, 0, 1, 0), "0", false),   // preamplifier: "PA10;"
      with_tail(value("RA", "", 2, 0, 1, 0), "00", false),  // attenuator: "RA0100;"
      value("NB", "", 1, 0, 2, 0),                          // noise blanker
      value("NL", "", 3, 0, 10, 5),                         // noise-blanker level
      value("NR", "", 1, 0, 2, 0),                          // noise reduction
      value("RL", "", 2, 0, 10, 5),                         // noise-reduction level
      with_tail(value("NT", "", 1, 0, 2, 0), "0", true),    // notch: "NT10;"
      value("PR", "", 1, 0, 1, 0),                          // speech processor
      value("VX", "", 1, 0, 1, 0),                          // VOX
      value("BI", "", 1, 0, 1, 0),                          // break-in
      value("ML", "", 3, 0, 20, 10),                        // monitor level
      value("KS", "", 3, 4, 60, 20),                        // keyer speed
      value("MG", "", 3, 0, 100, 50),                       // microphone gain
      value("TN", "", 2, 0, 42, 8),                         // transmit tone number
      value("CN", "", 2, 0, 41, 8),                         // CTCSS tone number
      value("CT", "", 1, 0, 2, 0),                          // CTCSS on/off
      value("TO", "", 1, 0, 1, 0),                          // tone on/off
      value("AI", "", 1, 0, 2, 0),                          // auto information: kept, never sent
      zero_beat(),
  };
}

std::vector<ValueForm> newer_values() {
  ValueForm width = value("FW", "", 4, 0, 9999, 600);
  width.alt_digits = 2;  // the two-digit FM filter form
  return {
      value("AG", "", 3, 0, 255, 100),
      value("RG", "", 3, 0, 255, 255),
      value("PC", "", 3, 5, 100, 100),
      value("SQ", "", 3, 0, 255, 0),
      value("SH", "0", 2, 0, 27, 18),
      value("SL", "0", 2, 0, 27, 3),
      width,
      value("PA", "0", 1, 0, 1, 0),  // main receiver preamplifier: "PA01;"
      value("RA", "0", 1, 0, 3, 0),  // main receiver attenuator steps: "RA03;"
      value("NB", "1", 1, 0, 1, 0),  // noise blanker 1: "NB11;"
      value("NB", "2", 1, 0, 1, 0),
      value("NL", "1", 3, 0, 20, 5),  // "NL1015;"
      value("NL", "2", 3, 0, 20, 5),
      value("NR", "", 1, 0, 2, 0),
      value("RL", "1", 2, 0, 10, 5),  // "RL105;"
      value("RL", "2", 2, 0, 10, 5),
      with_tail(value("NT", "", 1, 0, 2, 0), "0", true),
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
      zero_beat(),
  };
}

std::vector<ValueForm> reduced_values() {
  return {
      value("AG", "0", 3, 0, 255, 100),
      value("RG", "", 3, 0, 255, 255),
      value("PC", "", 3, 0, 100, 5),
  };
}

}  // namespace

bool is_known_id(int id) {
  return id == 19 || id == 20 || id == 21 || id == 22 || id == 23 || id == 24 || id == 100;
}

RadioProfile profile_for(int id) {
  if (!is_known_id(id)) id = 24;
  RadioProfile profile;
  profile.id = id;
  if (id == 100) {
    profile.family = Family::reduced;
    profile.mode_codes = "12345";
    profile.values = reduced_values();
    profile.meter_top = 99;
    profile.s_meter_queries = {""};
    profile.s_meter_prefix = "SM";
    profile.s_meter_digits = 3;
  } else if (id == 22 || id == 24) {
    profile.family = Family::newer;
    profile.mode_codes = "123456789ABCDEF";
    profile.has_om = true;
    profile.has_md = id == 24;
    profile.values = newer_values();
    profile.menu = {
        {"00001", "3"}, {"00011", "000"}, {"00101", "05"}, {"00412", "1"}, {"00605", "050"}};
    profile.meter_top = 70;
    if (id == 24) {
      profile.s_meter_queries = {""};  // "SM;" answers "SM0035;"
      profile.s_meter_prefix = "SM";
    } else {
      profile.s_meter_queries = {"0", ""};  // the main receiver, "SM00035;"
      profile.s_meter_prefix = "SM0";
    }
  } else {
    profile.family = Family::older;
    profile.mode_codes = "12345679";
    profile.values = older_values();
    profile.menu = {{"001", "3"}, {"005", "05"}, {"019", "1"}, {"031", "050"}};
    profile.meter_top = 30;
    profile.s_meter_queries = {"0"};
    profile.s_meter_prefix = "SM0";
  }
  return profile;
}

}  // namespace catsim
