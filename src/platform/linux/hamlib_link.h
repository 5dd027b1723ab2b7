// The route through Hamlib: a serial link whose library port (kLibraryPort) reaches a radio
// Hamlib drives, every other port going to the serial link it wraps. The Kenwood frames
// written to the port are translated into Hamlib calls on a thread of the link's own, so no
// Hamlib call ever holds up the panel; the answers come back as bytes, and an eventfd is the
// port's descriptor for the wait. A radio whose link is gone is reopened on request, once a
// second at most.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/linux/rig_calls.h"
#include "platform/serial_link.h"

namespace veltra {

class PosixFiles;

class HamlibLink : public SerialLink {
 public:
  // make_rig: the calls for a route (tests give a fake); by default Hamlib's.
  using RigMaker = std::unique_ptr<RigCalls> (*)(int model, const std::string& address, int speed);
  HamlibLink(SerialLink& serial, PosixFiles& files, RigMaker make_rig = nullptr);
  ~HamlibLink() override;
  HamlibLink(const HamlibLink&) = delete;
  HamlibLink& operator=(const HamlibLink&) = delete;

  // A device path must be the operator's or reached through his or root's links, and a
  // character device; Hamlib is then given the device itself.
  std::string route_port(int port, int model, const std::string& address, int speed) override;

  bool open_port(int port, int speed) override;
  OpenFailure open_failure(int port) override;
  bool set_format(int port, int data_bits, int parity, int stop_bits) override;
  bool set_immediate_reads(int port) override;
  int bytes_waiting(int port) override;
  std::string read_bytes(int port, int max_bytes) override;
  int write_bytes(int port, const std::string& bytes) override;
  int write_bytes_briefly(int port, const std::string& bytes) override;
  // Frames still queued are carried out first (a receive command among them), for a few
  // seconds at most.
  bool close_port(int port) override;
  bool offer_port(int port) override;
  bool set_control_lines(int port, int dtr, int rts) override;
  void set_crash_bytes(int port, const std::string& bytes, const std::string& then) override;
  int wait_handle(int port) override;
  bool answer_waiting(int port, const std::string& code) override;
  bool port_failed(int port) override;

  // The most frames waiting for the radio; beyond it the oldest question is dropped.
  static constexpr std::size_t kMostFrames = 64;

 private:
  bool routed(int port) const { return port_ > 0 && port == port_; }
  void run();
  void pull();

  SerialLink& serial_;
  PosixFiles& files_;
  RigMaker make_rig_;
  int port_ = 0;
  std::string name_;
  std::unique_ptr<RigCalls> rig_;

  // The panel's side.
  bool open_ = false;
  std::string partial_;   // a frame written without its ";" yet
  std::string buffered_;  // answers taken from the thread, not yet read
  int event_fd_ = -1;

  // Shared with the thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> frames_;
  std::string answers_;
  bool rig_open_ = false;
  bool open_wanted_ = false;
  bool tried_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace veltra
