#include "controls/transmit_state.h"

#include "cat/cat_link.h"
#include "controls/adjustments.h"
#include "controls/modes.h"
#include "core/command_forms.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr int kCarrierEndPauses = 5;  // before mode and power are put back after the carrier
// How long a radio that has answered "ID" is given for its transmit state.
constexpr int kTransmitAnswerMs = 1000;

// A radio without a tuner tunes by a CW carrier the operator keys.
bool has_tuner(const RadioState& s) {
  return command_forms(s).tuner_in_line != nullptr;
}

// The tune routine put the radio in AM at 5 W (without a tuner, in CW).
bool carrier_changed_mode(const RadioState& s) {
  return s.tune_active == 1 && (!has_tuner(s) || s.tuner_option != TunerOption::tuner);
}

}  // namespace

void mark_transmitting(Panel& p) {
  RadioState& s = p.state;
  speak_word(p, "tx");
  speak_word(p, "on");
  s.tx_state = s.swr_announce + 10;
  s.swr_announce = 0;
  s.swr_reading = 0;
  s.swr_text = "";  // no reading on the air yet
  s.tx_settle_polls = 2;
  // The first SWR reading on the air says its lead-in again, whoever keyed the radio (Space,
  // a program on the relay, the radio itself); the tuner stays as it is.
  s.swr_lead_in_said = 0;
}

void mark_receiving(Panel& p) {
  RadioState& s = p.state;
  s.swr_announce = s.tx_state - 10;
  s.tx_state = 0;
  s.swr_reading = 0;
}

bool transmitter_keyed(const RadioState& s) {
  return s.tx_state > 0 || s.tune_active == 1;
}

void end_tune_carrier(Panel& p) {
  RadioState& s = p.state;
  if (has_tuner(s)) {
    send_command(p, command_forms(s).receive);
    for (int i = 0; i < kCarrierEndPauses; ++i) speak_pause(p);
  }
  set_mode(p);
  if (has_tuner(s)) {
    s.power_restore = 1;
    set_power(p);
    s.power_restore = 0;
  }
  keep_crash_words(p);
}

void release_transmitter(Panel& p) {
  RadioState& s = p.state;
  if (!transmitter_keyed(s)) return;
  if (carrier_changed_mode(s)) {
    if (!has_tuner(s)) send_command(p, command_forms(s).receive);
    end_tune_carrier(p);
  } else {
    send_command(p, command_forms(s).receive);
  }
  if (s.tx_state > 0) mark_receiving(p);
  s.tune_active = 0;
  keep_crash_words(p);
}

void note_lost_while_keyed(Panel& p) {
  RadioState& s = p.state;
  if (!transmitter_keyed(s)) return;
  speak_word(p, "tx");
  s.receive_owed = 1;
}

void announce_lost_radio(Panel& p) {
  if (!transmitter_keyed(p.state)) return;
  note_lost_while_keyed(p);
  speak_word(p, "nc");
  // In case the radio still hears; it gets "RX" again when it is back.
  release_transmitter(p);
}

void send_owed_receive(Panel& p) {
  RadioState& s = p.state;
  if (s.receive_owed == 0) return;
  s.receive_owed = 0;
  if (transmitter_keyed(s))
    release_transmitter(p);
  else
    send_command(p, command_forms(s).receive);
}

void keep_crash_words(Panel& p) {
  const RadioState& s = p.state;
  std::string then;
  if (carrier_changed_mode(s)) {
    const std::string mode = mode_command(s);
    if (!mode.empty()) then += mode + ";";
    if (has_tuner(s)) then += "PC" + zero_padded(s.power_watts, 3) + ";";
  }
  p.os.serial.set_crash_bytes(s.com_port, ";" + std::string(command_forms(s).receive) + ";", then);
}

void unkey_radio_found_keyed(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (forms.transmit_query != nullptr) {
    const std::string question = forms.transmit_query;
    send_command(p, question);
    wait_for_answer(p, left(question, 2), kTransmitAnswerMs);
    const std::string reply = read_reply(p);
    const int at = position(reply, question);
    const std::string digit = at > 0 ? mid(reply, at + forms.transmit_digit_at - 1, 1) : "";
    if (digit == "0") return;
    send_command(p, forms.receive);
    if (digit != "1") return;  // no clear answer: receive is safe either way
    speak_word(p, "tx");
    speak_word(p, "off");
    return;
  }
  send_command(p, forms.receive);
}

}  // namespace veltra
