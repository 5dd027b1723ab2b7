/*
 * Serves one port through a Hamlib radio and passes calls for other ports on to the SerialLink.
 * route_port starts a worker thread; write_bytes cuts the caller's text into frames and queues
 * them; run translates each and appends the answer to answers_, from where pull moves it to
 * buffered_ for reading. mutex_ guards frames_, answers_ and the state flags both sides use.
 * open_, partial_ and buffered_ are also touched without it, so calls for the routed port belong
 * on one thread.
 */
#include "platform/linux/hamlib_link.h"

#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/linux/hamlib_rig.h"
#include "platform/linux/hamlib_watchdog.h"
#include "platform/linux/kenwood_translator.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/trusted_links.h"

namespace veltra {

namespace {

// The first open waits this long for the radio, as the panel waits for a radio's identity;
// later opens only ask for another try and never wait.
constexpr auto kFirstOpenWait = std::chrono::milliseconds(3000);
// What close_port gives the frames still queued.
constexpr auto kDrainWait = std::chrono::milliseconds(3000);
constexpr std::size_t kMostBuffered = 4096;
constexpr std::size_t kMostPartial = 256;

std::unique_ptr<RigCalls> make_hamlib_rig(int model, const std::string& address, int speed) {
  return std::make_unique<HamlibRig>(model, address, speed);
}

// Picks out the frames that key or un-key the radio, which write_bytes must keep when the queue is
// full.
bool is_transmit_frame(const std::string& frame) {
  return frame.rfind("TX", 0) == 0 || frame.rfind("RX", 0) == 0;
}

}  // namespace

HamlibLink::HamlibLink(SerialLink& serial, PosixFiles& files, RigMaker make_rig)
    : serial_(serial), files_(files), make_rig_(make_rig ? make_rig : make_hamlib_rig) {}

// The thread is joined before the descriptor is closed, because run writes to it. Frames still
// queued are dropped here; close_port is the call that waits for them.
HamlibLink::~HamlibLink() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  if (event_fd_ >= 0) ::close(event_fd_);
}

// Returns an empty string on success, else the reason in words. port_ is set only after the
// checks, so a refused route can be tried again with other settings.
std::string HamlibLink::route_port(int port, int model, const std::string& address, int speed) {
  if (port_ != 0) return "a radio is already routed through Hamlib";
  if (make_rig_ == make_hamlib_rig) {
    const std::string problem = hamlib_model_problem(model);
    if (!problem.empty()) return problem;
  }
  std::string device = address;
  // A slash marks a device path, which must lead to a character device; an address without one
  // reaches the rig unchanged.
  if (address.find('/') != std::string::npos) {
    // As the panel's own port links: only through links of the operator or root.
    std::string refused;
    if (!follow_trusted_links(address, device, refused)) return address + ": " + refused;
    struct stat st;
    if (stat(device.c_str(), &st) != 0) return address + ": no such device";
    if (!S_ISCHR(st.st_mode)) return address + ": not a serial device";
  }
  event_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (event_fd_ < 0) return "no eventfd for the Hamlib route";
  port_ = port;
  name_ = "Hamlib model " + std::to_string(model) + (address.empty() ? "" : " at " + address);
  rig_ = make_rig_(model, device, speed);
  if (make_rig_ == make_hamlib_rig) watch_hamlib_radio(model, device, speed);
  thread_ = std::thread([this] { run(); });
  return "";
}

// The worker's loop, where the rig is opened, used and closed. mutex_ is released around the rig
// calls, so a slow radio does not hold up callers that queue or read.
void HamlibLink::run() {
  KenwoodTranslator translator(*rig_);
  std::string said;  // the last failure said on stderr, said again only when it changes
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (open_wanted_ && !rig_open_) || !frames_.empty(); });
    if (stop_) break;
    if (open_wanted_ && !rig_open_) {
      open_wanted_ = false;
      busy_ = true;
      lock.unlock();
      std::string why;
      const bool opened = rig_->open(why) == RigStatus::done;
      if (!opened && why != said)
        std::fprintf(stderr, "%s: %s; tried again every second\n", name_.c_str(), why.c_str());
      if (opened && !said.empty()) std::fprintf(stderr, "%s: open again\n", name_.c_str());
      said = opened ? "" : why;
      lock.lock();
      rig_open_ = opened;
      tried_ = true;
      busy_ = false;
      idle_.notify_all();
      continue;
    }
    if (!rig_open_) {
      frames_.clear();  // nobody to answer them: the panel hears silence, as from a cable
      idle_.notify_all();
      continue;
    }
    const std::string frame = frames_.front();
    frames_.pop_front();
    // The frame has left the queue but is not done yet: busy_ keeps close_port waiting until it
    // is.
    busy_ = true;
    lock.unlock();
    const std::string out = translator.translate(frame);
    const bool lost = translator.lost();
    if (lost) {
      rig_->close();
      // Setting said here makes the next successful open print "open again".
      said = "the link to the radio is gone";
      std::fprintf(stderr, "%s: %s\n", name_.c_str(), said.c_str());
    }
    lock.lock();
    busy_ = false;
    if (lost) {
      rig_open_ = false;
      frames_.clear();
    }
    if (!out.empty()) {
      answers_ += out;
      const uint64_t one = 1;
      const ssize_t n = ::write(event_fd_, &one, sizeof one);
      (void)n;
    }
    idle_.notify_all();
  }
  lock.unlock();
  rig_->close();
}

void HamlibLink::pull() {
  uint64_t count = 0;
  // Resets the event counter before the answers are taken. An answer arriving in between leaves at
  // worst one needless wake-up; in the other order its signal could be wiped while its text stayed
  // behind in answers_.
  const ssize_t n = ::read(event_fd_, &count, sizeof count);
  (void)n;
  std::lock_guard lock(mutex_);
  buffered_ += answers_;
  answers_.clear();
  // Keeps the newest text when nobody reads: of 5000 bytes the first 904 go, and the cut may fall
  // inside an answer.
  if (buffered_.size() > kMostBuffered) buffered_.erase(0, buffered_.size() - kMostBuffered);
}

OpenFailure HamlibLink::open_failure(int port) {
  if (!routed(port)) return serial_.open_failure(port);
  std::lock_guard lock(mutex_);
  return rig_open_ ? OpenFailure::none : OpenFailure::no_device;
}

// After the first attempt this does not wait for the radio: it asks the worker for another try and
// returns the state as it stands, so a radio that comes back is seen by a later call.
bool HamlibLink::open_port(int port, int speed) {
  if (!routed(port)) return serial_.open_port(port, speed);
  std::unique_lock lock(mutex_);
  if (!rig_open_ && !busy_) {
    open_wanted_ = true;
    wake_.notify_all();
  }
  // tried_ is set after a failed open too, so a refusal ends the wait early.
  if (!tried_) idle_.wait_for(lock, kFirstOpenWait, [&] { return tried_; });
  if (!rig_open_) {
    open_ = false;
    return false;
  }
  // Answers left from before this open would otherwise be read as replies to new questions.
  answers_.clear();
  lock.unlock();
  open_ = true;
  partial_.clear();
  buffered_.clear();
  return true;
}

bool HamlibLink::set_format(int port, int data_bits, int parity, int stop_bits) {
  if (!routed(port)) return serial_.set_format(port, data_bits, parity, stop_bits);
  return open_;
}

bool HamlibLink::set_immediate_reads(int port) {
  if (!routed(port)) return serial_.set_immediate_reads(port);
  return open_;
}

int HamlibLink::bytes_waiting(int port) {
  if (!routed(port)) return serial_.bytes_waiting(port);
  if (!open_) return 0;
  pull();
  return static_cast<int>(buffered_.size());
}

std::string HamlibLink::read_bytes(int port, int max_bytes) {
  if (!routed(port)) return serial_.read_bytes(port, max_bytes);
  if (!open_ || max_bytes <= 0) return "";
  pull();
  const std::string out = buffered_.substr(0, static_cast<std::size_t>(max_bytes));
  buffered_.erase(0, out.size());
  return out;
}

int HamlibLink::write_bytes(int port, const std::string& bytes) {
  if (!routed(port)) return serial_.write_bytes(port, bytes);
  if (!open_) return 0;
  partial_ += bytes;
  std::lock_guard lock(mutex_);
  // Only complete frames are queued: "FA;MD2;IF" queues "FA" and "MD2" and keeps "IF" in partial_
  // until a later write brings its ";".
  for (std::size_t end; (end = partial_.find(';')) != std::string::npos;) {
    const std::string frame = partial_.substr(0, end);
    partial_.erase(0, end + 1);
    if (frame.empty()) continue;
    if (frames_.size() >= kMostFrames) {
      // A radio that answers slower than it is asked: the oldest question goes, never a
      // transmit or receive command.
      for (auto it = frames_.begin(); it != frames_.end(); ++it)
        if (!is_transmit_frame(*it)) {
          frames_.erase(it);
          break;
        }
    }
    frames_.push_back(frame);
  }
  // Text this long without a ";" is dropped, so partial_ cannot grow without end.
  if (partial_.size() > kMostPartial) partial_.clear();
  wake_.notify_all();
  return static_cast<int>(bytes.size());
}

int HamlibLink::write_bytes_briefly(int port, const std::string& bytes) {
  if (!routed(port)) return serial_.write_bytes_briefly(port, bytes);
  return write_bytes(port, bytes);
}

bool HamlibLink::close_port(int port) {
  if (!routed(port)) return serial_.close_port(port);
  if (!open_) return false;
  std::unique_lock lock(mutex_);
  // Gives a last command, such as a return to receive, time to reach the radio. The rig itself
  // stays open, so the next open_port can succeed at once.
  idle_.wait_for(lock, kDrainWait, [&] { return frames_.empty() && !busy_; });
  answers_.clear();
  lock.unlock();
  open_ = false;
  partial_.clear();
  buffered_.clear();
  return true;
}

bool HamlibLink::offer_port(int port) {
  return routed(port) ? 0 : serial_.offer_port(port);
}

bool HamlibLink::set_control_lines(int port, int dtr, int rts) {
  if (!routed(port)) return serial_.set_control_lines(port, dtr, rts);
  return open_;
}

void HamlibLink::set_crash_bytes(int port, const std::string& bytes, const std::string& then) {
  // A crash may not call Hamlib: the watchdog un-keys a routed radio.
  if (!routed(port)) serial_.set_crash_bytes(port, bytes, then);
}

// The descriptor signals new answers only: text that pull has already moved to buffered_ no longer
// makes it readable, so check bytes_waiting before sleeping on it.
int HamlibLink::wait_handle(int port) {
  if (!routed(port)) return serial_.wait_handle(port);
  return open_ ? event_fd_ : -1;
}

bool HamlibLink::answer_waiting(int port, const std::string& code) {
  if (!routed(port)) return serial_.answer_waiting(port, code);
  if (!open_) return false;
  pull();
  return holds_answer(buffered_, code);
}

// A lost radio shows here while open_ stays true; the worker tries the rig again only once
// open_port asks for it.
bool HamlibLink::port_failed(int port) {
  if (!routed(port)) return serial_.port_failed(port);
  if (!open_) return false;
  std::lock_guard lock(mutex_);
  return rig_open_ ? 0 : 1;
}

}  // namespace veltra
