#include "finder/port_search.h"

#include <algorithm>
#include <cctype>

#include "platform/port_names.h"

namespace veltra {

namespace {

// "FA" and eleven digits and ";" starting at i.
bool frequency_answer_at(const std::string& text, std::size_t i) {
  if (text.compare(i, 2, "FA") != 0 || i + 14 > text.size() || text[i + 13] != ';') return false;
  for (std::size_t k = i + 2; k < i + 13; ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
  return true;
}

// The key that cut a word, else one pressed since the last look.
std::string take_key(FinderContext& f) {
  std::string key;
  key.swap(f.state.pending_key);
  return key.empty() ? f.console.read_key() : key;
}

// The console is polled, never waited for. q (or Q, with Caps Lock on) stops the search; any
// other key is told how.
bool stop_requested(FinderContext& f) {
  const std::string key = take_key(f);
  if (key.empty()) return false;
  if (key == "q" || key == "Q") {
    f.state.search_result = -1;
    return true;
  }
  f.console.write_line("Press q to stop the search");
  f.words.speak_word("fhowstop");
  return false;
}

enum class PortResult { none, radio, echo, stopped };

// One pass over the speeds. A frequency answer counts only when a second question at the same
// speed is answered too: a radio slow to wake answers late, and that answer would otherwise be
// taken for the speed asked next. something is set when the port sent any byte.
PortResult try_speeds(FinderContext& f, int n, bool slow, bool& something) {
  FinderState& s = f.state;
  for (int speed : kSearchSpeeds) {
    if (stop_requested(f)) return PortResult::stopped;
    s.port_under_test = n;
    s.speed_under_test = speed;
    // Not tested: a port that fails to open now simply gives no answer.
    f.serial.open_port(n, speed);
    // The last speed of the quick pass waits long too: its late answer has no later speed to
    // show up at.
    const bool last = speed == kSearchSpeeds.back();
    ProbeAnswer answer = probe_port(f, slow || last ? kWakeWindows : kQuickWindows);
    if (answer == ProbeAnswer::radio && probe_port(f, kQuickWindows) != ProbeAnswer::radio)
      answer = ProbeAnswer::noise;  // a late answer to an earlier speed
    f.serial.close_port(n);
    if (answer == ProbeAnswer::echo) {
      f.files.report("com" + digits(n) +
                     " sends back what it is sent (a loop-back plug, or a modem or TNC in "
                     "command mode): no radio, skipped");
      return PortResult::echo;
    }
    if (answer == ProbeAnswer::radio) {
      s.found_speed = speed;
      return PortResult::radio;
    }
    if (answer != ProbeAnswer::nothing) something = true;
  }
  return PortResult::none;
}

// A quick pass first; the slow one only on a port that sent something, so that a port with
// nothing on it costs the quick pass alone.
PortResult try_port(FinderContext& f, int n) {
  bool something = false;
  const PortResult quick = try_speeds(f, n, false, something);
  if (quick != PortResult::none || !something) return quick;
  return try_speeds(f, n, true, something);
}

void note_refusal(FinderContext& f, int n) {
  FinderState& s = f.state;
  switch (f.serial.open_failure(n)) {
    case OpenFailure::denied:
      s.denied_ports.push_back(n);
      break;
    case OpenFailure::in_use:
      s.busy_ports.push_back(n);
      break;
    case OpenFailure::no_device:
      if (s.free_port == 0 && n <= kLastPanelPort) s.free_port = n;
      break;
    default:
      break;
  }
}

}  // namespace

ProbeAnswer answer_kind(const std::string& answer) {
  if (answer.find("FA;") != std::string::npos) return ProbeAnswer::echo;
  for (std::size_t i = answer.find("FA"); i != std::string::npos; i = answer.find("FA", i + 1))
    if (frequency_answer_at(answer, i)) return ProbeAnswer::radio;
  return answer.empty() ? ProbeAnswer::nothing : ProbeAnswer::noise;
}

void search_ports(FinderContext& f) {
  FinderState& s = f.state;
  s = FinderState{};
  f.words.cut_words_when([&f] {
    if (f.state.pending_key.empty()) f.state.pending_key = f.console.read_key();
    return !f.state.pending_key.empty();
  });
  f.words.speak_word("fcps");
  int found = 0;
  int speed = 0;
  for (int n = kFirstPort; n <= kLastPort && s.search_result != -1; ++n) {
    if (stop_requested(f)) break;
    // A quick open and close tells whether the port exists and is free.
    if (!f.serial.open_port(n, kSearchSpeeds.front())) {
      note_refusal(f, n);
      continue;
    }
    f.serial.close_port(n);
    f.console.write_line("Com: " + digits(n) + " ");
    f.words.speak_number(n);  // progress, cut by a key
    const PortResult result = try_port(f, n);
    if (result == PortResult::stopped) break;
    if (result != PortResult::radio) continue;
    // The lowest port wins; the others are named so the operator can choose.
    if (found == 0) {
      found = n;
      speed = s.found_speed;
    } else {
      s.other_radios.push_back(n);
    }
  }
  f.words.cut_words_when(nullptr);
  if (s.search_result == -1) return;
  s.search_result = found ? 1 : 0;
  s.found_port = found;
  s.found_speed = speed;
}

ProbeAnswer probe_port(FinderContext& f, int first_byte_windows) {
  FinderState& s = f.state;
  const int n = s.port_under_test;
  f.serial.write_bytes(n, ";;;");  // ends whatever partial command the radio may hold
  f.words.speak_pause();
  f.serial.write_bytes(n, "FA;");
  std::string answer;
  int empty = 0;
  while (answer.size() < 255) {
    const std::string got =
        f.serial.read_bytes(n, std::min<int>(kWindowBytes, 255 - static_cast<int>(answer.size())));
    if (got.empty()) {
      if (++empty >= (answer.empty() ? first_byte_windows : kQuietWindows)) break;
      continue;
    }
    empty = 0;
    answer += got;
    const ProbeAnswer kind = answer_kind(answer);
    if (kind == ProbeAnswer::radio || kind == ProbeAnswer::echo) break;
  }
  s.probe_answer = answer;
  return answer_kind(answer);
}

}  // namespace veltra
