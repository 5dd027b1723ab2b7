// Serial ports numbered 1 to 256. Every operation on a closed or unknown port
// does nothing and returns 0 (or the empty text).
#pragma once
#include <string>

namespace veltra {

class SerialLink {
 public:
  virtual ~SerialLink() = default;
  // Opens port n exclusively, raw, 8 data bits, no parity, 1 stop bit. 1 on success, else 0.
  // A port opened this way reads with the finder's time-outs until set_immediate_reads.
  virtual int open_port(int port, int speed) = 0;
  // Stop bits: one when stop_bits is 1, two otherwise. Parity 0 none, 1 odd, 2 even.
  virtual int set_format(int port, int data_bits, int parity, int stop_bits) = 0;
  // Reads then return at once with what has arrived.
  virtual int set_immediate_reads(int port) = 0;
  virtual int bytes_waiting(int port) = 0;
  // Up to max_bytes bytes. Immediate mode: what is there now. Otherwise it returns when
  // max_bytes have arrived, 1000 ms after the first byte, or after 5 ms per requested byte.
  virtual std::string read_bytes(int port, int max_bytes) = 0;
  // Writes all bytes; returns the number written.
  virtual int write_bytes(int port, const std::string& bytes) = 0;
  virtual int close_port(int port) = 0;
  // For a port that has no device: offers port n as a pseudo-terminal whose other side is
  // linked as com<n>, for a program on the same machine, and opens it. 1 on success, else 0.
  virtual int offer_port(int /*port*/) { return 0; }
};

}  // namespace veltra
