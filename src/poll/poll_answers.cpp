#include "poll/poll_answers.h"

#include <algorithm>

#include "controls/radio_follow.h"
#include "core/command_forms.h"
#include "display/meter_display.h"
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

// The character right after text at position at of the answer, when the answer's frame ends
// one character later ("MD2;"); '\0' otherwise.
char field_after(const std::string& reply, int at, const std::string& text) {
  const int field = at + static_cast<int>(text.size());
  if (at == 0 || mid(reply, field + 1, 1) != ";") return '\0';
  const std::string c = mid(reply, field, 1);
  return c.empty() ? '\0' : c[0];
}

}  // namespace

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
    if (c != '\0') follow_radio_mode(p, c, true);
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

}  // namespace veltra
