#include "keys/poll_readings.h"

#include <algorithm>

#include "controls/radio_follow.h"
#include "core/command_forms.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// A meter field that is no number (or a stray "-") reads as 0.
int meter_value(const std::string& field) {
  return std::max(0, int_value(field));
}

// The SWR lead-in and value of the radio without the SWR readout: the meter digits as they came.
void speak_swr_digits(Panel& p, const std::string& reply) {
  RadioState& s = p.state;
  const bool lead_in = s.swr_lead_in_said == 0;
  if (lead_in) speak_word(p, "swr");
  speak_word(p, mid(reply, 3, 1));
  speak_word(p, "point");
  speak_word(p, mid(reply, 4, 1));
  if (lead_in) speak_word(p, "21");
  s.swr_lead_in_said = 1;
}

constexpr int kStateRound = 10;
constexpr int kModeTurn = 3;
constexpr int kSplitTurn = 6;
constexpr int kTransmitTurn = 9;

// The state question of a meter turn, or nullptr for a meter: the mode, the split and the
// transmit state each once in a round of kStateRound meter turns (one a second with a prompt
// radio), the mode at once when a band change owes it.
const char* state_question(const RadioState& s) {
  const CommandForms& forms = command_forms(s);
  if (s.mode_query_owed == 1 && forms.mode_query != nullptr) return forms.mode_query;
  switch (s.poll_state_turn) {
    case kModeTurn:
      return forms.mode_query;
    case kSplitTurn:
      return forms.split_query;
    case kTransmitTurn:
      return forms.transmit_query;
    default:
      return nullptr;
  }
}

// The character right after text at position at of the answer, when the answer's frame ends
// one character later ("MD2;"); '\0' otherwise.
char field_after(const std::string& reply, int at, const std::string& text) {
  const int field = at + static_cast<int>(text.size());
  if (at == 0 || mid(reply, field + 1, 1) != ";") return '\0';
  const std::string c = mid(reply, field, 1);
  return c.empty() ? '\0' : c[0];
}

}  // namespace

std::string poll_question(const RadioState& s) {
  // The meter questions differ between models: until the radio has said which it is (or the
  // first contact has settled on one), only the frequency is asked.
  const bool forms_known = s.radio_identified == 1 || s.connected == 1;
  if (s.poll_meter_turn == 0 || !forms_known) return s.split != Split::off ? "FB" : "FA";
  if (const char* question = state_question(s)) return question;
  if (s.alc_metering > 0) return "RM";
  // On the air (tuning, or transmitting by Space) the meter turn reads the SWR.
  if (s.tune_active == 1 || s.tx_state > 0) return command_forms(s).swr_meter_query;
  return command_forms(s).s_meter_query;
}

void note_question_asked(RadioState& s, const std::string& question) {
  s.poll_asked_after = s.commands_sent;
  if (left(question, 2) == "FA" || left(question, 2) == "FB") return;
  const char* mode_query = command_forms(s).mode_query;
  if (mode_query != nullptr && question == mode_query) s.mode_query_owed = 0;
  s.poll_state_turn = (s.poll_state_turn + 1) % kStateRound;
}

void take_state_answer(Panel& p, const std::string& reply) {
  RadioState& s = p.state;
  // A command sent after the question may have changed what the answer reports.
  if (s.commands_sent != s.poll_asked_after) return;
  const CommandForms& forms = command_forms(s);
  // The tune carrier holds the radio in its own mode until it ends and the panel's is put back.
  if (forms.mode_query != nullptr && s.tune_active == 0) {
    const char c = field_after(reply, position(reply, forms.mode_query), forms.mode_query);
    // Spoken: a mode changed at the radio (its MODE key, its band memory) changes what the
    // operator transmits, and he cannot see its display.
    if (c != '\0') follow_radio_mode(p, panel_mode_of(c, s.mode), true);
  }
  if (forms.split_query != nullptr) {
    const char c = field_after(reply, position(reply, forms.split_query), forms.split_query);
    if (c >= '0' && c <= '9') follow_radio_split(p, c != '0');
  }
  if (forms.transmit_query != nullptr) {
    const int at = position(reply, forms.transmit_query);
    const std::string c = at > 0 ? mid(reply, at + forms.transmit_digit_at - 1, 1) : "";
    // VOX and break-in key the radio at every word or character: theirs is no change to say.
    const bool own_keying = s.vox_on == 1 || s.break_in_on == 1;
    if ((c == "0" || c == "1") && !own_keying) follow_radio_transmit(p, c == "1");
  }
}

std::string simulated_poll_answer(Panel& p) {
  const RadioState& s = p.state;
  if (s.poll_meter_turn == 1) return s.last_set_command;
  if (s.alc_metering > 0) {
    const int n = p.os.random.next_int() % 31;
    return (n >= 10 ? "RM10050;RM300" : "RM10050;RM3000") + digits(n < 0 ? -n : n);
  }
  if (s.tune_active == 1) return "RM10050";
  return command_forms(s).simulated_s_meter;
}

int s_meter_of(const RadioState& s, const std::string& reply) {
  const CommandForms& forms = command_forms(s);
  return forms.s_meter_units(meter_value(mid(reply, forms.s_meter_at, forms.s_meter_width)));
}

void take_swr_reading(Panel& p, const std::string& reply) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  const int at = position(reply, forms.swr_meter_field);
  if (at == 0) return;
  // The last two digits of the meter value, on the radio's own scale (its calibration speaks it).
  const int v = meter_value(mid(reply, at + forms.swr_value_offset, 2));
  // While transmitting, the peak is held once the first readings after keying have passed.
  if (s.tx_state > 0 && s.tx_settle_polls == 0)
    s.swr_reading = std::max(s.swr_reading, v);
  else
    s.swr_reading = v;
  s.swr_text = digits(s.swr_reading);
  if (s.swr_announce > 0) {
    if (forms.swr_in_tenths == 1)
      speak_swr_digits(p, reply);
    else
      speak_swr(p);
  }
  if (s.tx_settle_polls > 0) --s.tx_settle_polls;
}

void take_alc_reading(Panel& p, const std::string& reply) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  // The ALC meter's own field: an answer to "RM;" may carry every meter.
  const int at = position(reply, forms.alc_meter_field);
  if (at == 0 || s.alc_metering <= 0) return;
  // The four meter digits after the field, on the scale the F11 key reads.
  const int a = meter_value(mid(reply, at + 3, 4)) / forms.meter_divisor;
  if (a > s.alc_peak) s.alc_peak = a;
  if (s.settle_ticks > 10) speak_alc(p);
}

void take_s_meter_reading(Panel& p, const std::string& reply) {
  RadioState& s = p.state;
  if (left(reply, 2) != "SM" || s.tune_active != 0) return;
  s.s_meter = s_meter_of(s, reply);
  draw_s_meter(p);
}

void draw_s_meter(Panel& p) {
  static const char* const kAboveS9[] = {"+5db", "+10db", "+15db", "+20db", "+30db", "+40db"};
  const int value = p.state.s_meter;
  PanelWindow& w = p.os.window;
  w.move_pen(750, 45);
  // A shorter reading leaves nothing of a longer one ("S5" after "S9+40db").
  w.erase_to(950);
  w.print("S");
  if (value <= 9) {
    w.print(digits(std::max(0, value)) + "  ");
    return;
  }
  w.print("9");
  w.choose_font("ARIEL", 20, 20);
  if (value <= 15) w.print(kAboveS9[value - 10]);
  w.choose_font("ARIEL", 50, 700);
}

}  // namespace veltra
