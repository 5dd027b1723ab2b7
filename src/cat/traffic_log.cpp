#include "cat/traffic_log.h"

namespace veltra {

namespace {

constexpr const char* kLogName = "debug.dat";

// "18-12-2026   09:05:07"
std::string date_and_time(const LocalTime& t) {
  return zero_padded(t.day, 2) + "-" + zero_padded(t.month, 2) + "-" + zero_padded(t.year, 4) +
         "   " + zero_padded(t.hour, 2) + ":" + zero_padded(t.minute, 2) + ":" +
         zero_padded(t.second, 2);
}

}  // namespace

void open_traffic_log(Panel& p) {
  RadioState& s = p.state;
  if (s.log_traffic != 1) return;
  close_traffic_log(p);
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
  if (p.state.log_file != 0) p.os.files.append_log(p.state.log_file, line + "\r\n");
}

void close_traffic_log(Panel& p) {
  if (p.state.log_file == 0) return;
  p.os.files.close_log(p.state.log_file);
  p.state.log_file = 0;
}

}  // namespace veltra
