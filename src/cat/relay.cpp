#include "cat/relay.h"

#include <string_view>
#include <vector>

#include "cat/cat_link.h"
#include "cat/traffic_log.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr int kTurnTicks = 3;
constexpr std::size_t kMostUnfinished = 255;
// The most of the radio's bytes one read keeps: a turn's answers, never a whole flood.
constexpr std::size_t kMostRadioBytes = 4096;
constexpr int kMostDropReads = 64;  // a tick's reads when dropping what came before a key

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_printable(char c) {
  return c >= 0x20 && c <= 0x7e;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Bytes as they can stand in a log line: control and 8-bit bytes shown as ".".
std::string printable(std::string s) {
  for (char& c : s)
    if (!is_printable(c)) c = '.';
  return s;
}

bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The keyer's text (KY): letters, digits and the punctuation Morse has.
bool is_keyer_character(char c) {
  return is_letter(c) || is_digit(c) ||
         std::string_view(" \"$'()+,-./:=?@").find(c) != std::string_view::npos;
}

}  // namespace

bool is_kenwood_frame(const std::string& frame) {
  // Longer than any command of the radios (a memory write is about 50 characters).
  constexpr std::size_t kLongestFrame = 64;
  if (frame.size() < 2 || frame.size() > kLongestFrame || !is_upper(frame[0]) ||
      !is_upper(frame[1]))
    return false;
  const bool keyer_text = frame.compare(0, 2, "KY") == 0;
  for (std::size_t i = 2; i < frame.size(); ++i) {
    const char c = frame[i];
    const bool parameter = is_upper(c) || is_digit(c) || c == ' ' || c == '+' || c == '-';
    if (!parameter && !(keyer_text && is_keyer_character(c))) return false;
  }
  return true;
}

namespace {

// The frames of text (each without its ";"). Line noise before a command (control or 8-bit
// bytes) is cut off; what is then not a command of the radios' grammar is refused.
std::vector<std::string> frames_of(const std::string& text, std::vector<std::string>& dropped) {
  std::vector<std::string> frames;
  std::size_t start = 0;
  for (std::size_t end = text.find(';'); end != std::string::npos;
       start = end + 1, end = text.find(';', start)) {
    std::string frame = text.substr(start, end - start);
    std::size_t from = frame.size();
    while (from > 0 && is_printable(frame[from - 1])) --from;
    frame.erase(0, from);
    if (is_kenwood_frame(frame))
      frames.push_back(frame);
    else if (!frame.empty())
      dropped.push_back(frame);
  }
  return frames;
}

// Auto-information would make the radio send reports no one asked for into the panel's poll.
bool is_passed(const std::string& frame) {
  return !(upper(frame.substr(0, 2)) == "AI" && frame.size() > 2 && frame.substr(2) != "0");
}

bool is_transmit(const std::string& frame) {
  return upper(frame.substr(0, 2)) == "TX";
}

// A bare code is a question, which the radio always answers (with its answer or "?;"); "TX;"
// and "RX;" are the bare settings.
bool is_question(const std::string& frame) {
  const std::string code = upper(frame);
  return code.size() == 2 && code != "TX" && code != "RX";
}

enum class Outcome { done, refused, unsure };

// What each frame of a turn got. The radio answers in the order of the frames: a question
// gets one answer, a setting nothing or "?;". So a "?;" belongs to a frame between the frames
// whose answers stand around it: to a question there first, since it had to answer. Where
// that still leaves more frames than refusals, which of them were refused is not known.
std::vector<Outcome> outcomes_of(const std::vector<std::string>& frames,
                                 const std::string& answer) {
  const int n = static_cast<int>(frames.size());
  std::vector<Outcome> outcome(frames.size(), Outcome::done);
  std::vector<bool> answered(frames.size(), false);
  // The frame each answer belongs to, with the refusals between the answers counted.
  std::vector<int> refusals_before(frames.size() + 1, 0);
  std::vector<int> gap_end(frames.size() + 1, n);
  int last = -1;
  int refusals = 0;
  for (std::size_t at = 0, end; (end = answer.find(';', at)) != std::string::npos; at = end + 1) {
    const std::string token = upper(answer.substr(at, end - at));
    if (token == "?") {
      ++refusals;
      continue;
    }
    // A setting gets no answer: the answer is the question's of its letters where there is one.
    int k = n;
    for (int j = n - 1; j > last; --j) {
      const std::string& frame = frames[static_cast<std::size_t>(j)];
      if (upper(frame.substr(0, 2)) != token.substr(0, 2)) continue;
      if (k == n || is_question(frame) || !is_question(frames[static_cast<std::size_t>(k)])) k = j;
    }
    if (k == n) continue;
    answered[static_cast<std::size_t>(k)] = true;
    refusals_before[static_cast<std::size_t>(last + 1)] = refusals;
    gap_end[static_cast<std::size_t>(last + 1)] = k;
    refusals = 0;
    last = k;
  }
  refusals_before[static_cast<std::size_t>(last + 1)] = refusals;
  gap_end[static_cast<std::size_t>(last + 1)] = n;

  // Each gap: the frames from `from` up to the next answered one, and its refusals.
  for (int from = 0; from <= n; ++from) {
    int left_over = refusals_before[static_cast<std::size_t>(from)];
    if (left_over == 0) continue;
    std::vector<std::size_t> others;
    for (int k = from; k < gap_end[static_cast<std::size_t>(from)]; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (answered[i]) continue;
      if (left_over > 0 && is_question(frames[i])) {
        outcome[i] = Outcome::refused;
        --left_over;
      } else {
        others.push_back(i);
      }
    }
    if (left_over == 0) continue;
    const Outcome rest =
        left_over >= static_cast<int>(others.size()) ? Outcome::refused : Outcome::unsure;
    for (std::size_t i : others) outcome[i] = rest;
  }
  return outcome;
}

// The frames of the turn the radio took, in order. A setting that may have been refused
// counts as refused, except a transmit: a radio that may be on the air is taken to be, so the
// panel says so and sends RX when it ends.
std::vector<std::string> frames_taken(const std::vector<std::string>& frames,
                                      const std::string& answer) {
  const std::vector<Outcome> outcome = outcomes_of(frames, answer);
  std::vector<std::string> taken;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (outcome[i] == Outcome::done || (outcome[i] == Outcome::unsure && is_transmit(frames[i])))
      taken.push_back(frames[i]);
  return taken;
}

void pass_back(Panel& p, const std::string& answer) {
  RadioState& s = p.state;
  if (answer.empty()) return;
  if (s.log_traffic == 1) write_log_line(p, "***VTX1=" + answer);
  // A program that writes but does not read must not hold up the poll and the keys: what it
  // does not take at once is dropped.
  SerialLink& serial = p.os.serial;
  const int taken = serial.write_bytes_briefly(s.relay_port, answer);
  const int dropped = static_cast<int>(answer.size()) - taken;
  if (dropped <= 0 || s.relay_port_lost == 1 || serial.port_failed(s.relay_port)) return;
  if (s.log_traffic == 1)
    write_log_line(p, "***VTX1 dropped " + digits(dropped) + " bytes the program did not take");
  if (s.relay_drops_said == 0) {
    s.relay_drops_said = 1;
    p.os.files.report("com" + digits(s.relay_port) +
                      ": the program there does not read its answers; what it does not take "
                      "is dropped");
  }
}

void end_turn(Panel& p, RelayOutcome& out) {
  RadioState& s = p.state;
  const std::string answer = s.relay_answer;
  const std::string sent = s.relay_sent;
  s.relay_turn = 0;
  s.relay_ticks = 0;
  s.relay_answer = "";
  s.relay_partial = "";
  s.relay_sent = "";
  s.relay_refused = 0;
  s.relay_answers = 0;
  s.relay_poll_owed = 1;
  // The program first: what the panel takes over may speak, which would keep it waiting.
  pass_back(p, answer);
  log_unanswered_relay(p, sent, answer);
  // A radio that is not there changed nothing the panel can tell.
  if (s.connected == 1) {
    std::vector<std::string> unused;
    out.taken_frames = frames_taken(frames_of(sent, unused), answer);
  }
}

// True when the frame (with its ";") answers one of the frames sent in this turn. Anything
// else is a late answer to the poll's own question.
bool answers_sent_frame(const RadioState& s, const std::string& frame) {
  if (frame == "?;") return true;
  const std::string code = upper(frame.substr(0, 2));
  const std::string& sent = s.relay_sent;
  for (std::size_t at = 0, end; (end = sent.find(';', at)) != std::string::npos; at = end + 1)
    if (upper(sent.substr(at, 2)) == code) return true;
  return false;
}

// How many answers with the awaited letters end the turn: one for each bare question of those
// letters ("PC;" three times in one write gets three answers), at least one.
int questions_awaited(const RadioState& s) {
  const std::string& sent = s.relay_sent;
  int count = 0;
  for (std::size_t at = 0, end; (end = sent.find(';', at)) != std::string::npos; at = end + 1)
    if (end - at == 2 && upper(sent.substr(at, 2)) == s.relay_awaited.str()) ++count;
  return count > 0 ? count : 1;
}

void read_radio_for_relay(Panel& p, RelayOutcome& out) {
  const std::string bytes = take_radio_bytes(p, kMostRadioBytes);
  if (bytes.empty()) return;
  RelayOutcome read = take_relay_answer(p, bytes);
  out.radio_frames.insert(out.radio_frames.end(), read.radio_frames.begin(),
                          read.radio_frames.end());
  if (!read.taken_frames.empty()) out.taken_frames = read.taken_frames;
}

// Reads and logs what is waiting on the relay port, without passing it on.
void drop_waiting(Panel& p) {
  RadioState& s = p.state;
  SerialLink& serial = p.os.serial;
  for (int reads = 0; reads < kMostDropReads && serial.bytes_waiting(s.relay_port) > 0; ++reads) {
    const std::string chunk = serial.read_bytes(s.relay_port, static_cast<int>(kMostUnfinished));
    if (chunk.empty()) break;
    if (s.log_traffic == 1) write_log_line(p, "***VRX1 dropped for a key=" + printable(chunk));
  }
}

}  // namespace

void open_relay_port(Panel& p) {
  RadioState& s = p.state;
  // The radio's own port is no relay port: its answers would come back to it as commands.
  if (s.relay_port <= 0 || s.relay_port == s.com_port) return;
  if (s.relay_offered == 1) return;
  SerialLink& serial = p.os.serial;
  serial.close_port(s.relay_port);
  // Offered only where the port has no device, so a real port is opened as ever.
  if (serial.offer_port(s.relay_port))
    s.relay_offered = 1;
  else if (!serial.open_port(s.relay_port, s.baud_rate))
    return;
  serial.set_immediate_reads(s.relay_port);
  serial.set_format(s.relay_port, s.port_data_bits, s.port_parity, s.port_stop_bits);
  s.relay_buffer = "";
}

bool relay_second_port(Panel& p) {
  RadioState& s = p.state;
  s.relay_end = 0;
  if (s.relay_port <= 0 || s.relay_port == s.com_port || relay_turn_open(s)) return false;
  if (s.relay_poll_owed == 1) {
    s.relay_poll_owed = 0;
    return false;
  }
  SerialLink& serial = p.os.serial;
  if (serial.bytes_waiting(s.relay_port) <= 0) {
    s.relay_dropping = 0;
    return false;
  }
  if (s.relay_dropping == 1) {
    drop_waiting(p);
    return false;
  }

  // Never more than the buffer holds; the rest waits for the next tick.
  const int room = static_cast<int>(kMostUnfinished - s.relay_buffer.size());
  s.relay_chunk = serial.read_bytes(s.relay_port, room);
  s.relay_buffer += s.relay_chunk;
  const std::string buffer = s.relay_buffer;
  const std::size_t last = buffer.rfind(';');
  if (last == std::string::npos) {
    // A full buffer without a ";" is no command: dropped, so the relay can never jam.
    if (buffer.size() >= kMostUnfinished) {
      if (s.log_traffic == 1)
        write_log_line(
            p, "***VRX1 dropped " + digits(static_cast<int>(buffer.size())) + " bytes without ;");
      s.relay_buffer = "";
    }
    return false;
  }
  const std::string text = buffer.substr(0, last + 1);
  s.relay_buffer = buffer.substr(last + 1);
  s.relay_end = position(buffer, ";");
  if (s.log_traffic == 1) write_log_line(p, "***VRX1=" + text);

  std::vector<std::string> refused;
  std::vector<std::string> dropped;
  std::string frames;
  std::string awaited;
  for (const std::string& frame : frames_of(text, refused)) {
    if (!is_passed(frame)) {
      dropped.push_back(frame);
      continue;
    }
    frames += frame + ";";
    awaited = upper(frame.substr(0, 2));
  }
  if (s.log_traffic == 1)
    for (const auto* list : {&refused, &dropped})
      for (const std::string& frame : *list)
        write_log_line(p, "***VRX1 not passed=" + printable(frame) + ";");
  // No command of the radios: the program hears what a radio says to a wrong form, at once.
  std::string refusals;
  for (std::size_t i = 0; i < refused.size(); ++i) refusals += "?;";
  pass_back(p, refusals);
  if (frames.empty()) return false;

  s.relay_active = 1;
  serial.write_bytes(s.com_port, frames);
  if (s.log_traffic == 1) write_log_line(p, "TX=" + frames);
  s.relay_turn = 1;
  s.relay_ticks = 0;
  s.relay_sent = frames;
  s.relay_awaited = awaited;
  s.relay_answer = "";
  return true;
}

bool relay_turn_open(const RadioState& s) {
  return s.relay_turn == 1;
}

RelayOutcome take_relay_answer(Panel& p, const std::string& bytes) {
  RadioState& s = p.state;
  RelayOutcome out;
  if (!relay_turn_open(s)) return out;
  const std::string raw = s.relay_partial + bytes;
  std::string answer = s.relay_answer;
  std::size_t start = 0;
  for (std::size_t end = raw.find(';'); end != std::string::npos;
       start = end + 1, end = raw.find(';', start)) {
    const std::string frame = raw.substr(start, end - start + 1);
    // Longer than any answer a radio gives (and than a text holds): line noise, not passed on.
    if (frame.size() > kTextLimit) {
      if (s.log_traffic == 1)
        write_log_line(p, "***VTX1 dropped " + digits(static_cast<int>(frame.size())) +
                              " bytes without ; from the radio");
      continue;
    }
    out.radio_frames.push_back(frame);
    if (!answers_sent_frame(s, frame)) continue;
    // More than a text holds goes back at once, so nothing is lost.
    if (answer.size() + frame.size() > kTextLimit) {
      pass_back(p, answer);
      answer = "";
    }
    answer += frame;
    if (frame == "?;") s.relay_refused = 1;
    if (upper(frame.substr(0, 2)) == s.relay_awaited.str()) ++s.relay_answers;
  }
  s.relay_answer = answer;
  const bool complete = s.relay_answers >= questions_awaited(s);
  // An unfinished frame waits for the rest; one that never ends is dropped.
  const std::string partial = raw.substr(start);
  s.relay_partial = partial.size() < kTextLimit ? partial : "";
  if (complete) end_turn(p, out);
  return out;
}

RelayOutcome continue_relay_turn(Panel& p) {
  RadioState& s = p.state;
  RelayOutcome out;
  if (!relay_turn_open(s)) return out;
  read_radio_for_relay(p, out);
  if (!relay_turn_open(s)) return out;
  // A refusal ("?;") may be all the radio says; what it sent with it has been read by now.
  if (s.relay_refused == 1 || ++s.relay_ticks >= kTurnTicks) end_turn(p, out);
  return out;
}

RelayOutcome take_arrived_relay_answer(Panel& p) {
  RelayOutcome out;
  if (relay_turn_open(p.state)) read_radio_for_relay(p, out);
  return out;
}

RelayOutcome end_relay_activity(Panel& p) {
  RadioState& s = p.state;
  RelayOutcome out;
  if (relay_turn_open(s)) {
    speak_pause(p);
    read_radio_for_relay(p, out);
    if (relay_turn_open(s)) end_turn(p, out);
  }
  if (s.relay_active == 1) {
    s.relay_active = 0;
    out.activity_ended = true;
  }
  return out;
}

void drop_queued_relay_frames(Panel& p) {
  RadioState& s = p.state;
  if (s.relay_port <= 0 || s.relay_port == s.com_port) return;
  if (s.log_traffic == 1 && !s.relay_buffer.empty())
    write_log_line(p, "***VRX1 dropped for a key=" + printable(s.relay_buffer));
  s.relay_buffer = "";
  drop_waiting(p);
  s.relay_dropping = 1;
}

}  // namespace veltra
