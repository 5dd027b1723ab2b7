#include "keys/transmit_keys.h"

#include "cat/cat_link.h"
#include "cat/relay.h"
#include "controls/adjustments.h"
#include "controls/modes.h"
#include "controls/transmit_state.h"
#include "core/command_forms.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

constexpr int kTunerPauses = 21;  // the radio's tuner is given this many pause words

// The number of width digits right after the first `field` in the answer; 0 without one.
int field_value(const std::string& reply, const std::string& field, int width) {
  const int at = position(reply, field);
  if (at == 0) return 0;
  const int v = int_value(mid(reply, at + static_cast<int>(field.size()), width));
  return v < 0 ? 0 : v;
}

// Break-in (or, where break-in is the VOX switch, a VOX that was on) comes back after the
// keyer state.
void restore_break_in(Panel& p) {
  const RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (s.break_in_on == 1 || (forms.break_in_is_vox == 1 && s.vox_on == 1))
    send_command(p, forms.break_in_on);
}

void tune_off(Panel& p) {
  RadioState& s = p.state;
  s.tune_active = 0;
  speak_word(p, "off.wav");
  if (s.swr_announce == 2) s.swr_announce = 1;
  const char* tuner = command_forms(s).tuner_in_line;
  if (tuner != nullptr && s.tuner_option == TunerOption::tuner) {
    send_command(p, tuner);
    return;
  }
  end_tune_carrier(p);
}

// The carrier part of the tune routine (and the CW routine of the reduced radio).
void tune_carrier(Panel& p) {
  RadioState& s = p.state;
  if (s.tuner_option == TunerOption::carrier_only && !s.tuner_on) {
    speak_word(p, "atu");
    speak_word(p, "off");
  }
  if (command_forms(s).tuner_in_line == nullptr) {  // no tuner: a CW carrier keyed by hand
    if (s.tune_active == 1) {
      tune_off(p);
      return;
    }
    s.tune_active = 1;
    keep_crash_words(p);
    speak_word(p, "on");
    send_command(p, command_forms(s).cw);
    speak_word(p, "presskey");
    send_command(p, command_forms(s).cw);
    return;
  }
  // A 5 W AM carrier; the AM command in the radio's own form. A crash meanwhile puts the
  // mode and power back as well.
  keep_crash_words(p);
  send_command(p, command_forms(s).tune_carrier_power);
  send_command(p, command_forms(s).am);
  send_command(p, command_forms(s).tune_carrier);
}

}  // namespace

void toggle_transmit(Panel& p) {
  RadioState& s = p.state;
  drop_queued_relay_frames(p);
  if (s.tx_state == 0) {
    mark_transmitting(p);
    // The meter the poll reads while on the air is the SWR meter.
    const char* swr_meter = command_forms(s).swr_meter_select;
    if (*swr_meter != '\0') send_command(p, swr_meter);
    send_command(p, command_forms(s).transmit);
    return;
  }
  mark_receiving(p);
  send_command(p, command_forms(s).receive);
  speak_word(p, "tx");
  speak_word(p, "off");
}

void speak_meter(Panel& p) {
  RadioState& s = p.state;
  if (s.tune_active == 0 && s.tx_state == 0) {
    speak_s_meter(p);
    return;
  }
  if (command_forms(s).swr_in_tenths == 0) {
    // Asked for, the reading is said whole, whoever keyed the radio and whatever the poll
    // said before.
    s.swr_lead_in_said = 0;
    speak_swr(p);
    return;
  }
  // The reduced radio reports the SWR itself, in tenths ("SW16;" is 1.6).
  speak_word(p, "swr");
  speak_word(p, digits(s.swr_reading / 10 % 10));
  speak_word(p, "point");
  speak_word(p, digits(s.swr_reading % 10));
}

void toggle_tune(Panel& p) {
  RadioState& s = p.state;
  drop_queued_relay_frames(p);
  speak_word(p, "tune.wav");
  const char* tuner = command_forms(s).tuner_in_line;
  if (tuner == nullptr) {
    tune_carrier(p);
    return;
  }
  send_command(p, command_forms(s).swr_meter_select);
  if (!s.tuner_on && s.tuner_option != TunerOption::carrier_only) {
    send_command(p, tuner);
    s.tuner_on = true;
    s.swr_lead_in_said = 0;
  }
  if (s.tune_active == 1) {
    tune_off(p);
    return;
  }
  s.tune_active = 1;
  s.swr_text = "";  // no reading of this tuning yet
  speak_word(p, "on.wav");
  if (s.tuner_option == TunerOption::tuner || s.tuner_option == TunerOption::tuner_then_carrier)
    send_command(p, command_forms(s).tuner_start);
  if (s.tuner_option == TunerOption::tuner) return;  // the radio's tuner tunes by itself
  if (s.tuner_option == TunerOption::tuner_then_carrier) {
    for (int i = 0; i < kTunerPauses; ++i) speak_pause(p);
    speak_word(p, "ok");
    send_command(p, tuner);
  }
  tune_carrier(p);
}

void toggle_tuner(Panel& p) {
  RadioState& s = p.state;
  speak_word(p, "tuner");
  const char* tuner = command_forms(s).tuner_in_line;
  if (tuner == nullptr) {
    speak_word(p, "off");
    s.tuner_option = TunerOption::carrier_only;
    return;
  }
  if (!s.tuner_on) {
    send_command(p, tuner);
    speak_word(p, "on");
    s.tuner_on = true;
  } else {
    send_command(p, command_forms(s).tuner_off);
    speak_word(p, "off");
    s.tuner_on = false;
  }
  s.swr_lead_in_said = 0;
}

void start_mic_gain_metering(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  speak_word(p, "micgain");
  s.entry_state = EntryState::mic_gain;
  s.settle_ticks = 0;
  speak_word(p, "lev");

  s.mic_gain = field_value(ask(p, "MG").value_or(""), "MG", 3);

  // The answer may carry several meters; the ALC reading is the field of the ALC meter.
  s.alc_peak = 0;
  send_command(p, forms.alc_meter_select);
  const std::string meters = ask(p, "RM", forms.alc_meter_field).value_or("");
  s.alc_peak = field_value(meters, forms.alc_meter_field, 4) / forms.meter_divisor;

  // The gain after "lev", then the ALC after its own word; the poll's metering then says
  // "alc" once more before the first reading it follows.
  speak_number(p, s.mic_gain);
  s.alc_metering = 1;
  speak_alc(p);
  speak_pause(p);
  s.alc_peak = 0;
  s.alc_metering = 1;
}

void end_alc_metering(Panel& p) {
  RadioState& s = p.state;
  s.alc_metering = -1;
  speak_word(p, "micgain");
  speak_word(p, "lev");
  s.alc_peak = s.mic_gain;
  speak_alc(p);
  s.alc_metering = 0;
  s.alc_peak = 0;
  speak_word(p, "off");
}

void toggle_keyer_speed(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  speak_word(p, "ks");
  if (s.entry_state == EntryState::keyer_speed) {
    s.entry_state = EntryState::none;
    s.mode = s.saved_mode;
    s.mode_variant = s.saved_mode_variant;
    set_mode(p);
    speak_word(p, "off");
    speak_keyer_speed(p);
    restore_break_in(p);
    return;
  }
  // A radio without a keyer has no break-in commands either.
  if (command_forms(s).keyer_speed_prefix == nullptr) {
    speak_word(p, "na");
    return;
  }
  s.saved_mode = s.mode;
  s.saved_mode_variant = s.mode_variant;
  s.mode = Mode::cw;
  s.mode_variant = ModeVariant::plain;
  set_mode(p);
  s.entry_state = EntryState::keyer_speed;
  const std::string keyer = forms.keyer_speed_prefix;
  if (const auto answer = ask(p, keyer)) s.keyer_speed = field_value(*answer, keyer, 3);
  speak_word(p, "on");
  // Break-in off while the speed is set, so the keyer can be tried without transmitting.
  send_command(p, forms.break_in_off);
  speak_keyer_speed(p);
}

void leave_keyer_state(Panel& p) {
  RadioState& s = p.state;
  s.entry_state = EntryState::none;
  s.mode = s.saved_mode;
  s.mode_variant = s.saved_mode_variant;
  set_mode(p);
  restore_break_in(p);
}

}  // namespace veltra
