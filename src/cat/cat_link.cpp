#include "cat/cat_link.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "cat/simulated_answers.h"
#include "cat/traffic_log.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {
constexpr int kMaxReplyBytes = 255;
// How often the port is looked at while an answer is awaited.
constexpr int kAnswerLookMs = 5;
// What is kept of the bytes written since the last read.
constexpr std::size_t kMostUnread = 1024;

// True when bytes is a copy of the start of what was written, ending where a frame does.
bool copies_what_was_sent(const std::string& bytes, const std::string& sent) {
  return !bytes.empty() && bytes.back() == ';' && sent.compare(0, bytes.size(), bytes) == 0;
}

// True when bytes hold a question ("FA;", "ID;"): two letters alone. "TX;" and "RX;" are
// settings.
bool holds_question(const std::string& bytes) {
  for (std::size_t start = 0, end; (end = bytes.find(';', start)) != std::string::npos;
       start = end + 1) {
    const std::string frame = bytes.substr(start, end - start);
    if (frame.size() == 2 && std::isupper(static_cast<unsigned char>(frame[0])) &&
        std::isupper(static_cast<unsigned char>(frame[1])) && frame != "TX" && frame != "RX")
      return true;
  }
  return false;
}

// Keeps track of what was written and read, and marks a read that only echoed it. A radio
// answers a question with its value, never with the question itself, while one reporting its
// settings (auto-information) may repeat a setting word for word: a copy is an echo when it
// holds a question, or when the line has already shown that it echoes.
void note_read(RadioState& s, const std::string& bytes) {
  s.line_echoed = 0;
  if (bytes.empty()) return;
  const bool copy = copies_what_was_sent(bytes, s.sent_unread);
  s.line_echoed = copy && (holds_question(bytes) || s.echo_reported == 1) ? 1 : 0;
  if (copy) {
    s.sent_unread.erase(0, bytes.size());
  } else {
    s.sent_unread.clear();
    s.echo_reported = 0;
  }
}

// Counts the read-back answers that came in these bytes off those still out.
void note_read_backs(RadioState& s, const std::string& bytes) {
  if (s.read_backs_out == 0) return;
  const std::string& question = s.read_back_question;
  for (std::size_t at = 0; s.read_backs_out > 0;) {
    const std::size_t end = bytes.find(';', at);
    if (end == std::string::npos) break;  // a frame not yet whole is no answer yet
    // The question itself (an echo) is no answer either.
    if (end > at + question.size() && bytes.compare(at, question.size(), question) == 0)
      --s.read_backs_out;
    at = end + 1;
  }
}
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
  s.sent_unread += sent;
  if (s.sent_unread.size() > kMostUnread)
    s.sent_unread.erase(0, s.sent_unread.size() - kMostUnread);
  ++s.commands_sent;
  if (s.log_traffic == 1) write_log_line(p, "TX=" + sent);
}

std::string read_reply(Panel& p) {
#ifdef VELTRA_SIMULATION
  const RadioState& s = p.state;
  if (s.simulation == 1) {
    std::string reply = simulated_answer(s.cat_command, s.last_set_command, s.mode);
    if (s.log_traffic == 1 && !reply.empty()) write_log_line(p, "RX=" + reply);
    note_read_backs(p.state, reply);
    return reply;
  }
#endif
  // Never waits: only what has already arrived.
  return take_radio_bytes(p, kMaxReplyBytes);
}

std::string take_radio_bytes(Panel& p, std::size_t most) {
  RadioState& s = p.state;
  const int waiting = p.os.serial.bytes_waiting(s.com_port);
  if (waiting <= 0) {
    s.line_echoed = 0;
    return "";
  }
  std::string bytes = p.os.serial.read_bytes(s.com_port, waiting);
  if (bytes.size() > most) {
    const std::size_t older = bytes.size() - most;
    if (s.log_traffic == 1)
      write_log_line(p, "RX dropped " + digits(static_cast<int>(older)) + " older bytes");
    bytes.erase(0, older);
  }
  if (s.log_traffic == 1 && !bytes.empty()) write_log_line(p, "RX=" + bytes);
  note_read(s, bytes);
  note_read_backs(s, bytes);
  return bytes;
}

void report_echoing_line(Panel& p) {
  RadioState& s = p.state;
  if (s.echo_reported == 1) return;
  s.echo_reported = 1;
  p.os.files.report("com" + digits(s.com_port) +
                    ": the line echoes what is sent: a loop-back plug or the wrong cable? No "
                    "radio answers there");
  speak_word(p, "nc");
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
