/*
 * Runs a single-threaded loop that waits in ppoll for bytes from the port, control lines and the
 * moment the next answer falls due. Port bytes are cut into commands at each ";", run on the
 * emulated radio, and the answers go into pending_ with a due time. When that time comes, send_due
 * moves them to unsent_, from which the port takes as many bytes as it can. Control lines change
 * the radio's state or the way it answers, and can put noise into the same queue.
 * catch_stop_signals has to run before run(), because ppoll uses the signal mask it prepares.
 */
#include "simulator.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace catsim {

namespace {

constexpr size_t kLongestCommand = 1024;  // more bytes without ";" overflow the radio's buffer
// send_due checks this limit before it appends, so unsent_ can pass it by one entry. The largest
// garbage or flood, 1000000 bytes, is below the 1048576 allowed here.
constexpr size_t kLongestUnsent = 1 << 20;
constexpr long long kMostNoise = 1000000;

volatile sig_atomic_t stop_signal = 0;
sigset_t signals_during_wait;

void note_stop(int) {
  stop_signal = 1;
}

// The steady clock keeps due times right when the system's wall clock is changed. The value is
// good for differences only, not as a time of day.
long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Takes plain digits only, so signs and spaces are refused. The limit of 12 characters keeps stoll
// from overflowing. out is also written when the number is outside low to high, so use it only
// after a true result.
bool parse_count(const std::string& text, long long low, long long high, long long& out) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  out = std::stoll(text);
  return out >= low && out <= high;
}

void complain(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  std::fflush(stderr);
}

// The flush lets a program reading stdout through a pipe see the line at once instead of when the
// buffer fills.
void print_line(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

// Only references are kept, so the options, radio, port, control input, log and noise must outlive
// the simulator.
Simulator::Simulator(const Options& options, EmulatedRadio& radio, PtyPort& port,
                     ControlInput& control, CommandLog& log, Noise& noise)
    : options_(options), radio_(radio), port_(port), control_(control), log_(log), noise_(noise) {}

void catch_stop_signals() {
  // The stop signals are only let through while waiting in ppoll, so none is missed between
  // the check and the wait.
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  sigaddset(&blocked, SIGINT);
  sigaddset(&blocked, SIGHUP);
  // signals_during_wait receives the mask that was in force before; the three stop signals are
  // then taken out of it, so ppoll lets them in even if they were blocked at the start.
  sigprocmask(SIG_BLOCK, &blocked, &signals_during_wait);
  sigdelset(&signals_during_wait, SIGTERM);
  sigdelset(&signals_during_wait, SIGINT);
  sigdelset(&signals_during_wait, SIGHUP);
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

int Simulator::run() {
  while (!quit_ && !stop_signal) {
    pollfd fds[2];
    nfds_t count = 0;
    int port_slot = -1;
    int control_slot = -1;
    // A closed port gets no slot, so a hangup leaves the loop serving control lines. POLLOUT is
    // asked for only while bytes are waiting, since a writable port would otherwise end every wait
    // at once.
    if (port_.is_open()) {
      port_slot = static_cast<int>(count);
      fds[count++] = {port_.master_fd(),
                      static_cast<short>(POLLIN | (unsent_.empty() ? 0 : POLLOUT)), 0};
    }
    if (control_.fd() >= 0) {
      control_slot = static_cast<int>(count);
      fds[count++] = {control_.fd(), POLLIN, 0};
    }
    const int timeout = poll_timeout_ms();
    // For a timeout of 1500 ms this gives 1 s and 500000000 ns. A negative timeout is passed to
    // ppoll as null, which waits without limit.
    timespec wait{timeout / 1000, (timeout % 1000) * 1000000L};
    const int ready = ppoll(fds, count, timeout < 0 ? nullptr : &wait, &signals_during_wait);
    // An interrupted wait is no failure. ready is then negative, so the revents fields are not
    // looked at, and answers that are due still go out below.
    if (ready < 0 && errno != EINTR) {
      complain("poll failed");
      return 1;
    }
    if (stop_signal) break;
    // Control lines first: what the person at the radio did before a command arrived in the
    // same wake-up is taken as done first.
    if (ready > 0 && control_slot >= 0 && (fds[control_slot].revents & (POLLIN | POLLHUP))) {
      for (const std::string& line : control_.read_lines()) {
        on_control(line);
        if (quit_) break;
      }
    }
    // The port is checked again because a control line in this round may have hung it up. The slot
    // check covers a port that was opened only now and was not part of this wait.
    if (ready > 0 && !quit_ && port_.is_open() && port_slot >= 0 &&
        (fds[port_slot].revents & POLLIN)) {
      read_port();
    }
    send_due();
  }
  return 0;
}

int Simulator::poll_timeout_ms() const {
  // Only pending answers need a timer. Bytes in unsent_ wake the loop through POLLOUT instead, and
  // an answer already overdue gives a timeout of 0.
  if (pending_.empty()) return -1;
  return static_cast<int>(std::max(0LL, pending_.front().due_ms - now_ms()));
}

void Simulator::read_port() {
  char buffer[4096];
  // Reading until nothing is left needs a non-blocking descriptor; with a blocking one, the loop
  // would stall here once the bytes ran out.
  while (port_.is_open()) {
    const ssize_t n = ::read(port_.master_fd(), buffer, sizeof(buffer));
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c != ';') {
        received_ += c;
        // Byte 1025 without a ";" empties the buffer and collecting goes on. Of 1030 bytes, the
        // last 5 are left when the ";" comes, and they are logged and answered with "?;".
        if (received_.size() > kLongestCommand) {
          received_.clear();
          overflowed_ = true;
        }
        continue;
      }
      std::string command;
      command.swap(received_);
      const bool overflowed = overflowed_;
      overflowed_ = false;
      if (overflowed) {
        // The start of the command was lost: what is left cannot be a valid command.
        log_.write(command + ";");
        log_.note('?', command + ";");
        if (radio_.powered() && !silent_) queue_answer("?;");
        continue;
      }
      on_command(command);
    }
  }
}

void Simulator::on_command(const std::string& command) {
  log_.write(command + ";");
  // A speed of 0 in the options accepts commands at any line speed.
  const bool heard = options_.speed == 0 || port_.line_speed() == options_.speed;
  if (!radio_.powered()) {
    if (heard) radio_.handle(command);  // only "PS1" does anything
    return;
  }
  if (!heard) {
    // At the wrong speed the radio decodes nothing: no setting takes effect, and a question
    // gets what the garbled bytes make it send.
    EmulatedRadio trial = radio_;
    // The command runs on a copy, which shows whether it would have been answered without changing
    // the real radio.
    if (trial.run(command) && !silent_) {
      const std::string misheard = noise_.misheard(last_byte_);
      queue(misheard, now_ms() + options_.delay_ms, misheard);
    }
    return;
  }
  // handle may change any setting, so the settings are copied first for log_changes to compare
  // with.
  const auto before = radio_.settings();
  const auto answer = radio_.handle(command);
  if (answer && *answer == "?;") {
    log_.note('?', command + ";");
  } else {
    log_changes(before);
  }
  // Silence holds back the answer only; the command has already taken effect and been logged.
  if (answer && !silent_) queue_answer(*answer);
}

// Compares by name and logs each setting whose value differs, as "name old -> new". A name that
// was not there before is shown with an empty old value.
void Simulator::log_changes(const std::map<std::string, std::string>& before) {
  for (const auto& [name, now] : radio_.settings()) {
    const auto old = before.find(name);
    const std::string was = old == before.end() ? "" : old->second;
    if (was != now) log_.note('=', name + " " + was + " -> " + now);
  }
}

void Simulator::queue_answer(const std::string& answer) {
  long long due = now_ms() + options_.delay_ms;
  // Slow to wake: the first answer is late, and those after it queue behind it.
  if (!woken_) {
    due += options_.wake_delay_ms;
    woken_ = true;
  }
  // An answer of 14 bytes goes out as 7 and 7, the second part split_pause_ms_ later. Only the
  // second part carries the note, so the log shows one whole answer, once it is complete. The
  // request stays set until an answer of at least two bytes uses it up.
  if (split_next_ && answer.size() > 1) {
    split_next_ = false;
    const size_t half = answer.size() / 2;
    queue(answer.substr(0, half), due, "");
    queue(answer.substr(half), due + split_pause_ms_, answer);
    return;
  }
  queue(answer, due, answer);
}

void Simulator::queue(const std::string& bytes, long long due_ms, const std::string& note) {
  if (!port_.is_open() || bytes.empty()) return;
  // Answers leave in the order they were made.
  due_ms = std::max(due_ms, last_due_ms_);
  last_due_ms_ = due_ms;
  last_byte_ = bytes.back();
  pending_.push_back({due_ms, bytes, note});
}

void Simulator::send_due() {
  const long long now = now_ms();
  while (!pending_.empty() && pending_.front().due_ms <= now) {
    Pending& due = pending_.front();
    // When the other end does not read, further entries are dropped whole, along with their notes,
    // so memory use stays bounded.
    if (unsent_.size() < kLongestUnsent) {
      unsent_ += due.bytes;
      queued_bytes_ += due.bytes.size();
      // The mark holds the stream offset at which this entry ends, so its note can wait through
      // several partial writes.
      if (!due.note.empty()) marks_.push_back({queued_bytes_, due.note});
    }
    pending_.pop_front();
  }
  if (unsent_.empty() || !port_.is_open()) return;
  const ssize_t n = ::write(port_.master_fd(), unsent_.data(), unsent_.size());
  // On an error or a full port the bytes stay in unsent_ for a later round.
  if (n <= 0) return;
  unsent_.erase(0, static_cast<size_t>(n));
  written_bytes_ += static_cast<unsigned long long>(n);
  // The time an answer was written is the time its last byte went to the port.
  while (!marks_.empty() && marks_.front().end <= written_bytes_) {
    log_.note('>', marks_.front().note);
    marks_.pop_front();
  }
}

void Simulator::hang_up() {
  port_.close();
  pending_.clear();
  unsent_.clear();
  marks_.clear();
  // The dropped bytes count as written, or later notes would come late. With 100 queued and 60
  // written, a new 10-byte answer ends at 110, but the count would reach only 70.
  written_bytes_ = queued_bytes_;
  received_.clear();
  overflowed_ = false;
}

void Simulator::on_control(const std::string& line) {
  std::istringstream words(line);
  std::string verb;
  std::string argument;
  words >> verb;
  words >> argument;
  long long n = 0;

  if (verb.empty()) return;
  if (verb == "vfo" || verb == "vfob") {
    if (!parse_count(argument, 0, 99999999999LL, n) ||
        !radio_.set_frequency(verb == "vfo" ? 'A' : 'B', n)) {
      complain(verb + " needs a frequency in Hz from 30000 to 1300000000");
    }
  } else if (verb == "off") {
    radio_.set_powered(false);
    pending_.clear();  // answers not yet sent die with the power
  } else if (verb == "on") {
    radio_.set_powered(true);
  } else if (verb == "smeter" || verb == "swr" || verb == "alc") {
    if (!parse_count(argument, 0, 9999, n)) {
      complain(verb + " needs a meter reading");
    } else if (verb == "smeter") {
      radio_.set_s_meter(static_cast<int>(n));
    } else if (verb == "swr") {
      radio_.set_swr(static_cast<int>(n));
    } else {
      radio_.set_alc(static_cast<int>(n));
    }
  } else if (verb == "mode") {
    if (argument.size() != 1 || !radio_.set_mode(argument[0])) {
      const RadioProfile& profile = radio_.profile();
      complain("mode needs one of the " + profile.name +
               "'s mode characters: " + profile.mode_codes);
    }
  } else if (verb == "split" || verb == "tx") {
    if (argument != "on" && argument != "off") {
      complain(verb + " needs on or off");
    } else if (verb == "split") {
      radio_.set_split(argument == "on");
    } else {
      radio_.set_transmitting(argument == "on");
    }
  } else if (verb == "garbage" || verb == "flood") {
    if (!parse_count(argument, 1, kMostNoise, n)) {
      complain(verb + " needs a byte count from 1 to 1000000");
    } else if (verb == "garbage") {
      // Noise is due at once, yet queue still places it behind answers that are already waiting.
      queue(noise_.garbage(static_cast<size_t>(n), last_byte_), now_ms(),
            "[" + std::to_string(n) + " bytes of garbage]");
    } else {
      // The flood is built from the radio's present answers for both frequencies and the S-meter;
      // a query without an answer adds nothing.
      const std::string answers = radio_.run("FA").value_or("") +
                                  radio_.run(radio_.s_meter_query()).value_or("") +
                                  radio_.run("FB").value_or("");
      queue(Noise::flood(static_cast<size_t>(n), answers), now_ms(),
            "[" + std::to_string(n) + " bytes of flood]");
    }
  } else if (verb == "split-next") {
    if (!argument.empty() && !parse_count(argument, 0, 60000, n)) {
      complain("split-next takes a pause in ms");
    } else {
      split_next_ = true;
      split_pause_ms_ = argument.empty() ? 50 : static_cast<int>(n);
    }
  } else if (verb == "silence") {
    if (argument == "on" || argument == "off") {
      silent_ = argument == "on";
    } else {
      complain("silence needs on or off");
    }
  } else if (verb == "hangup") {
    hang_up();
  } else if (verb == "replug") {
    std::string error;
    if (port_.is_open()) {
      complain("replug: the port is still connected");
    } else if (!port_.open(options_.link, error)) {
      complain("replug: " + error);
    } else {
      print_line(port_.slave_path());
    }
  } else if (verb == "ask") {
    std::string command = argument;
    // "ask FA;" and "ask FA" are the same, as run takes the command without its ";". The answer
    // goes to stdout, with no delay and without passing through the port.
    if (!command.empty() && command.back() == ';') command.pop_back();
    print_line(radio_.run(command).value_or(""));
  } else if (verb == "echo") {
    // A marker for whoever drives catsim: every line before it has been carried out.
    print_line(line.size() > 5 ? line.substr(5) : "");
  } else if (verb == "quit") {
    quit_ = true;
  } else {
    complain("unknown control line: " + line);
  }
}

}  // namespace catsim
