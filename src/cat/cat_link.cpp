#include "cat/cat_link.h"

#include <algorithm>
#include <cstdint>

#include "cat/simulated_answers.h"
#include "cat/traffic_log.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {
constexpr int kMaxReplyBytes = 255;
// How often the port is looked at while an answer is awaited.
constexpr int kAnswerLookMs = 5;
}  // namespace

void send_command(Panel& p, const std::string& command) {
  RadioState& s = p.state;
  // One-shot suppression: the command vanishes, unchanged and unlogged.
  if (s.skip_next_send == 1) {
    s.skip_next_send = 0;
    return;
  }
  // With split on, VFO A commands go to VFO B.
  std::string sent =
      s.split != Split::off && left(command, 2) == "FA" ? "FB" + mid(command, 3) : command;
  sent += ";";
  s.cat_command = sent;
  const std::string head = left(sent, 2);
  if ((head == "FA" || head == "FB") && sent.size() > 5) s.last_set_command = sent;
  p.os.serial.write_bytes(s.com_port, sent);
  ++s.commands_sent;
  if (s.log_traffic == 1) write_log_line(p, "TX=" + sent);
}

std::string read_reply(Panel& p) {
#ifdef VELTRA_SIMULATION
  const RadioState& s = p.state;
  if (s.simulation == 1) {
    std::string reply = simulated_answer(s.cat_command, s.last_set_command, s.mode);
    if (s.log_traffic == 1 && !reply.empty()) write_log_line(p, "RX=" + reply);
    return reply;
  }
#endif
  // Never waits: only what has already arrived.
  return take_radio_bytes(p, kMaxReplyBytes);
}

std::string take_radio_bytes(Panel& p, std::size_t most) {
  RadioState& s = p.state;
  const int waiting = p.os.serial.bytes_waiting(s.com_port);
  if (waiting <= 0) return "";
  std::string bytes = p.os.serial.read_bytes(s.com_port, waiting);
  if (bytes.size() > most) {
    const std::size_t older = bytes.size() - most;
    if (s.log_traffic == 1)
      write_log_line(p, "RX dropped " + digits(static_cast<int>(older)) + " older bytes");
    bytes.erase(0, older);
  }
  if (s.log_traffic == 1 && !bytes.empty()) write_log_line(p, "RX=" + bytes);
  return bytes;
}

std::optional<std::string> ask(Panel& p, const std::string& question) {
  return ask(p, question, question);
}

std::optional<std::string> ask(Panel& p, const std::string& question, const std::string& code) {
  send_command(p, question);
  speak_pause(p);
  const std::string reply = read_reply(p);
  const int at = position(reply, code);
  if (at == 0) return std::nullopt;
  return mid(reply, at);
}

void forget_poll_question(Panel& p) {
  p.state.poll_pending = 0;
}

bool wait_for_answer(Panel& p, const std::string& code, int most_ms) {
  const RadioState& s = p.state;
  if (s.simulation == 1) return false;
  SerialLink& serial = p.os.serial;
  Clock& clock = p.os.clock;
  const int64_t deadline = clock.monotonic_ms() + most_ms;
  while (!serial.answer_waiting(s.com_port, code)) {
    if (serial.wait_handle(s.com_port) < 0 || serial.port_failed(s.com_port)) return false;
    const int64_t now = clock.monotonic_ms();
    if (now >= deadline) return false;
    clock.sleep_ms(static_cast<int>(std::min<int64_t>(kAnswerLookMs, deadline - now)));
  }
  return true;
}

}  // namespace veltra
