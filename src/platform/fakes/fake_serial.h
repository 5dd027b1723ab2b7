// In-memory serial ports: records what was written and plays back scripted answers.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/serial_link.h"

namespace veltra {

class FakeSerial : public SerialLink {
 public:
  struct Port {
    bool open = false;
    int speed = 0, data_bits = 8, parity = 0, stop_bits = 1;
    bool immediate = false;
    std::string incoming;  // bytes waiting to be read
    std::string written;   // everything written since the port was created
    int opens = 0;
    bool offered = false;              // the panel's own pseudo-terminal
    bool failed = false;               // the device has gone (a pulled cable); reopening clears it
    int dtr = kLineOn, rts = kLineOn;  // opening raises both, as on Linux
    // How many more bytes a brief write gets rid of (a program that stops reading); -1 all.
    long takes = -1;
  };

  // Ports that can be opened; every other number fails to open.
  std::set<int> present;
  // Ports that exist but refuse to open, with the cause (no permission, in use).
  std::map<int, OpenFailure> refused;
  // Present ports another program holds: they fail to open, in use.
  std::set<int> busy;
  std::map<int, OpenFailure> failures;  // of the last open, by port
  std::map<int, Port> ports;
  int open_calls = 0;  // every open_port, also those that fail
  int crash_port = 0;
  std::string crash_bytes;
  std::string crash_then;
  // Called with each write; may append an answer to incoming (a radio's reply).
  std::function<void(int port, const std::string& bytes, Port& state)> on_write;

  void feed(int port, const std::string& bytes) { ports[port].incoming += bytes; }
  const std::string& written(int port) { return ports[port].written; }

  bool open_port(int port, int speed) override;
  OpenFailure open_failure(int port) override;
  bool set_format(int port, int data_bits, int parity, int stop_bits) override;
  bool set_immediate_reads(int port) override;
  int bytes_waiting(int port) override;
  std::string read_bytes(int port, int max_bytes) override;
  int write_bytes(int port, const std::string& bytes) override;
  int write_bytes_briefly(int port, const std::string& bytes) override;
  bool close_port(int port) override;
  // Any port that is not present can be offered.
  bool offer_port(int port) override;
  // The descriptor of an open, working port is 1000 + its number.
  bool set_control_lines(int port, int dtr, int rts) override;
  void set_crash_bytes(int port, const std::string& bytes, const std::string& then) override {
    crash_port = port;
    crash_bytes = bytes;
    crash_then = then;
  }
  int wait_handle(int port) override;
  bool answer_waiting(int port, const std::string& code) override;
  bool port_failed(int port) override;

 private:
  Port* open_one(int port);
};

}  // namespace veltra
