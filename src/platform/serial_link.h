// Serial ports numbered 1 to 256, and kLibraryPort for a radio a library drives. On a closed
// or unknown port every operation but opening and offering does nothing and returns false, 0
// or the empty text; wait_handle returns -1.
#pragma once
#include <string>

namespace veltra {

// The port number of a radio driven through a radio library (route_port).
constexpr int kLibraryPort = 300;

// True when text holds code and after it a ";": a complete answer of that kind.
bool holds_answer(const std::string& text, const std::string& code);

// The DTR and RTS settings of a port: lowered, raised, or left as opening the port left them.
enum ControlLine { kLineOff = 0, kLineOn = 1, kLineAsOpened = 2 };

// Why the last open of a port failed, as far as a user can act on it.
enum class OpenFailure { none, no_device, denied, in_use, other };

class SerialLink {
 public:
  virtual ~SerialLink() = default;
  // Opens port n exclusively, raw, 8 data bits, no parity, 1 stop bit. True on success.
  // A port opened this way reads with the finder's time-outs until set_immediate_reads.
  virtual bool open_port(int port, int speed) = 0;
  // Why the last open_port of port n failed; none after one that succeeded.
  virtual OpenFailure open_failure(int /*port*/) { return OpenFailure::other; }
  // Stop bits: one when stop_bits is 1, two otherwise. Parity 0 none, 1 odd, 2 even.
  virtual bool set_format(int port, int data_bits, int parity, int stop_bits) = 0;
  // Reads then return at once with what has arrived.
  virtual bool set_immediate_reads(int port) = 0;
  virtual int bytes_waiting(int port) = 0;
  // Up to max_bytes bytes. Immediate mode: what is there now. Otherwise it returns when
  // max_bytes have arrived, 1000 ms after the first byte, or after 5 ms per requested byte.
  virtual std::string read_bytes(int port, int max_bytes) = 0;
  // Writes all bytes; returns the number written.
  virtual int write_bytes(int port, const std::string& bytes) = 0;
  // Writes what the other side takes within a few milliseconds and drops the rest, for a
  // program that may have stopped reading; returns the number written.
  virtual int write_bytes_briefly(int port, const std::string& bytes) = 0;
  virtual bool close_port(int port) = 0;
  // For a port that has no device: offers port n as a pseudo-terminal whose other side is
  // linked as com<n>, for a program on the same machine, and opens it. True on success.
  virtual bool offer_port(int /*port*/) { return false; }

  // The descriptor a wait can watch for bytes arriving on the port; -1 when there is none
  // (not open, gone, or the link's own buffer is full).
  virtual int wait_handle(int port) = 0;
  // Takes what has arrived into the link's buffer, where bytes_waiting and read_bytes find it
  // first; true when the buffer holds a complete answer with the code ("FA" then, later, a ";").
  // Never waits.
  virtual bool answer_waiting(int port, const std::string& code) = 0;
  // DTR and RTS of an open port, each a ControlLine. True when done (a line left as it is
  // counts), false when the port is not open or its device refused.
  virtual bool set_control_lines(int /*port*/, int /*dtr*/, int /*rts*/) { return false; }
  // The bytes written to port n should the program crash (the radio's receive command), and
  // those written a moment later (then: the mode and power a tune carrier replaced), while the
  // port is open; one port at a time, a later call replacing the earlier.
  virtual void set_crash_bytes(int /*port*/, const std::string& /*bytes*/,
                               const std::string& /*then*/) {}

  // Takes port n to a radio driven through a radio library (Hamlib) instead of a device: the
  // library's model number, the radio's device or network address ("" for none) and speed (0:
  // the model's own). The port then opens, reads and writes as a radio's. "" when taken, else
  // why not (an unknown model, a device link of another user).
  virtual std::string route_port(int /*port*/, int /*model*/, const std::string& /*address*/,
                                 int /*speed*/) {
    return "this program has no radio library";
  }

  // True once the port's device has gone (hung up, unplugged, a read or write error). The port
  // stays open and dead until closed; then it can be opened again.
  virtual bool port_failed(int port) = 0;
};

}  // namespace veltra
