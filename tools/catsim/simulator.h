// The single-threaded event loop of catsim: commands from the port, control lines from the
// person at the radio, and answers sent when their delay has passed.
#pragma once
#include <deque>
#include <map>
#include <string>

#include "command_log.h"
#include "control_input.h"
#include "emulated_radio.h"
#include "noise.h"
#include "options.h"
#include "pty_port.h"

namespace catsim {

// Call before anything else that a stop signal should not cut short: from then on SIGTERM,
// SIGINT and SIGHUP end Simulator::run cleanly.
void catch_stop_signals();

class Simulator {
 public:
  Simulator(const Options& options, EmulatedRadio& radio, PtyPort& port, ControlInput& control,
            CommandLog& log, Noise& noise);
  // Runs until "quit" or SIGTERM/SIGINT/SIGHUP; the exit status.
  int run();

  // One control line, as if read from the control input.
  void on_control(const std::string& line);

 private:
  struct Pending {
    long long due_ms;
    std::string bytes;
    std::string note;  // logged once the bytes have all gone out; empty for none
  };
  struct Mark {
    unsigned long long end;  // stream offset just past the bytes
    std::string note;
  };

  void read_port();
  void on_command(const std::string& command);
  void queue_answer(const std::string& answer);
  void queue(const std::string& bytes, long long due_ms, const std::string& note);
  void log_changes(const std::map<std::string, std::string>& before);
  void send_due();
  int poll_timeout_ms() const;
  void hang_up();

  const Options& options_;
  EmulatedRadio& radio_;
  PtyPort& port_;
  ControlInput& control_;
  CommandLog& log_;
  Noise& noise_;

  std::string received_;  // bytes since the last ";"
  bool overflowed_ = false;
  std::deque<Pending> pending_;
  long long last_due_ms_ = 0;
  char last_byte_ = '\0';                 // last byte queued for sending
  std::string unsent_;                    // due but not yet taken by the port
  std::deque<Mark> marks_;                // notes for bytes in unsent_
  unsigned long long queued_bytes_ = 0;   // put into unsent_ since the start
  unsigned long long written_bytes_ = 0;  // taken from it by the port
  bool silent_ = false;
  bool woken_ = false;  // the first answer has been queued (--wake-delay-ms)
  bool split_next_ = false;
  int split_pause_ms_ = 50;
  bool quit_ = false;
};

}  // namespace catsim
