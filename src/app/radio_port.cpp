#include "app/radio_port.h"

#include "cat/cat_link.h"
#include "cat/relay.h"
#include "cat/traffic_log.h"
#include "controls/transmit_state.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

bool open_port(Panel& p, int port) {
  const RadioState& s = p.state;
  SerialLink& serial = p.os.serial;
  serial.close_port(port);
  if (!serial.open_port(port, s.baud_rate)) return false;
  // At once: opening raised both lines, and a radio set to key from one is now transmitting.
  if (port == s.com_port) serial.set_control_lines(port, s.dtr_line, s.rts_line);
  serial.set_immediate_reads(port);
  serial.set_format(port, s.port_data_bits, s.port_parity, s.port_stop_bits);
  return true;
}

// The radio's device has gone: nothing more is read from the dead descriptor.
void lose_radio_port(Panel& p) {
  RadioState& s = p.state;
  p.os.serial.close_port(s.com_port);
  s.radio_port_lost = 1;
  s.connected = 0;
  forget_poll_question(p);
  s.poll_misses = 0;
  log_contact_lost(p, "com" + digits(s.com_port) + " gone");
  // Keyed, the radio may still be on the air: "tx", "nc", and "RX" once it is back.
  note_lost_while_keyed(p);
  speak_word(p, "nc");
}

// Back, perhaps with another radio on the cable: the poll's next frequency answer brings the
// identity asked again, the settings read and "connected", as at first contact. Until then
// the poll asks nothing whose form depends on the model.
void regain_radio_port(Panel& p) {
  RadioState& s = p.state;
  s.radio_port_lost = 0;
  s.connected = 0;
  forget_poll_question(p);
  s.radio_identified = 0;
}

}  // namespace

bool open_radio_port(Panel& p) {
  // Until the radio has said which model it is, the receive command every model takes. The
  // ";" first ends whatever part of a command the radio may hold, as the finder does.
  p.os.serial.set_crash_bytes(p.state.com_port, ";RX;", "");
  return open_port(p, p.state.com_port);
}

std::vector<int> watched_ports(Panel& p) {
  const RadioState& s = p.state;
  const bool awaited = s.poll_pending == 1 || relay_turn_open(s);
  if (!awaited || s.poll_paused == 1 || s.simulation == 1 || s.radio_port_lost == 1) return {};
  const int handle = p.os.serial.wait_handle(s.com_port);
  if (handle < 0) return {};
  return {handle};
}

WindowEvent arrived_input_event(Panel& p, int handle) {
  const int port = p.state.com_port;
  if (handle < 0 || p.os.serial.wait_handle(port) != handle) return {};
  // Only the answer to the question asked (in a relay turn, to the program's last frame): a
  // stray or late one ("?;", the answer to the question before) is left with whatever follows
  // it for the tick, which reads them together.
  const RadioState& s = p.state;
  const std::string code = relay_turn_open(s) ? s.relay_awaited.str() : s.poll_answer_code.str();
  if (!p.os.serial.answer_waiting(port, code)) return {};
  return {EventKind::answer_waiting, port};
}

void tend_ports(Panel& p) {
  RadioState& s = p.state;
  SerialLink& serial = p.os.serial;
  if (s.simulation == 1) return;
  // The ports are looked at on ticks and after input that was no answer (a hang-up wakes the
  // wait as input), not after every key or answer.
  const EventKind kind = p.event.kind;
  if (kind != EventKind::timer_tick && kind != EventKind::none) return;
  if (s.radio_port_lost == 0 && serial.port_failed(s.com_port)) {
    lose_radio_port(p);
    s.port_retry_ms = p.os.clock.monotonic_ms() + kPortRetryMs;
  }
  if (s.relay_port > 0 && s.relay_port_lost == 0 && serial.port_failed(s.relay_port)) {
    serial.close_port(s.relay_port);
    s.relay_port_lost = 1;
    s.port_retry_ms = p.os.clock.monotonic_ms() + kPortRetryMs;
  }
  if (s.radio_port_lost == 0 && s.relay_port_lost == 0) return;
  const int64_t now = p.os.clock.monotonic_ms();
  if (now < s.port_retry_ms) return;
  s.port_retry_ms = now + kPortRetryMs;
  if (s.radio_port_lost == 1 && open_port(p, s.com_port)) regain_radio_port(p);
  if (s.relay_port_lost == 1 && open_port(p, s.relay_port)) s.relay_port_lost = 0;
}

}  // namespace veltra
