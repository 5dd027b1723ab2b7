#include "cat/traffic_log.h"

#include <vector>

namespace veltra {

namespace {

constexpr const char* kLogName = "debug.dat";

// "18-12-2026   09:05:07"
std::string date_and_time(const LocalTime& t) {
  return zero_padded(t.day, 2) + "-" + zero_padded(t.month, 2) + "-" + zero_padded(t.year, 4) +
         "   " + zero_padded(t.hour, 2) + ":" + zero_padded(t.minute, 2) + ":" +
         zero_padded(t.second, 2);
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Commands of two letters alone that act rather than ask: the radio answers none of them.
bool is_bare_action(const std::string& code) {
  for (const char* action : {"TX", "RX", "UP", "DN", "BU", "BD", "VV", "SV", "QI"})
    if (code == action) return true;
  return false;
}

// The frames of a text of commands or answers, each with its ";".
std::vector<std::string> frames_of(const std::string& text) {
  std::vector<std::string> frames;
  for (std::size_t at = 0, end; (end = text.find(';', at)) != std::string::npos; at = end + 1)
    frames.push_back(text.substr(at, end - at + 1));
  return frames;
}

}  // namespace

void open_traffic_log(Panel& p) {
  RadioState& s = p.state;
  if (s.log_traffic != 1) return;
  close_traffic_log(p);
  s.log_lines_lost = 0;
  // A log that cannot be created leaves log_file 0, and every line is then dropped.
  s.log_file = p.os.files.open_log(kLogName, true);
  if (s.log_file == 0)
    p.os.files.report(std::string(kLogName) + " cannot be written (" + p.os.files.last_error() +
                      "); the traffic is not logged");
  write_log_line(p, "VELTRA " + s.version_text + "   " + date_and_time(p.os.clock.local_time()));
  write_log_line(
      p, "Comport=" + decimal_text(s.com_port) + "  Speed=" + decimal_text(s.baud_rate) + " Baud");
}

void write_log_line(Panel& p, const std::string& line) {
  RadioState& s = p.state;
  if (s.log_file == 0 || p.os.files.append_log(s.log_file, line + "\r\n")) return;
  // Said once: a full disk would otherwise fill the error output line by line.
  if (s.log_lines_lost == 1) return;
  s.log_lines_lost = 1;
  p.os.files.report(std::string(kLogName) + " misses lines from here on (" +
                    p.os.files.last_error() + ")");
}

void close_traffic_log(Panel& p) {
  if (p.state.log_file == 0) return;
  p.os.files.close_log(p.state.log_file);
  p.state.log_file = 0;
}

void log_contact_lost(Panel& p, const std::string& why) {
  write_log_line(p, "***NC=" + why);
}

void log_contact_made(Panel& p) {
  write_log_line(p, "***CONNECTED");
}

void log_unanswered_relay(Panel& p, const std::string& sent, const std::string& answer) {
  std::vector<std::string> answers = frames_of(answer);
  std::string unanswered;
  for (const std::string& frame : frames_of(sent)) {
    const std::string code = upper(frame.substr(0, 2));
    // A setting or an action is not answered.
    if (frame.size() != 3 || is_bare_action(code)) continue;
    auto taken = answers.end();
    for (auto it = answers.begin(); it != answers.end() && taken == answers.end(); ++it)
      if (upper(it->substr(0, 2)) == code) taken = it;
    for (auto it = answers.begin(); it != answers.end() && taken == answers.end(); ++it)
      if (*it == "?;") taken = it;
    if (taken != answers.end())
      answers.erase(taken);
    else
      unanswered += frame;
  }
  if (!unanswered.empty()) write_log_line(p, "***VTX1 no answer=" + unanswered);
}

}  // namespace veltra
