// Serial ports on Linux through termios; port numbers map to devices by port_device_path.
#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/linux/pseudo_terminal.h"
#include "platform/serial_link.h"

namespace veltra {

class TermiosSerial : public SerialLink {
 public:
  // Which failed opens get a line on stderr. The finder tries every port number, so it
  // only wants the failures a user can act on (no permission, device busy or locked, a link
  // of another user or one older than the pseudo-terminal it names).
  enum class OpenReports { every_failure, actionable_only };

  // ports_folder: the VELTRA_PORTS setting, "" when unset.
  explicit TermiosSerial(std::string ports_folder,
                         OpenReports reports = OpenReports::every_failure);
  ~TermiosSerial() override;
  TermiosSerial(const TermiosSerial&) = delete;
  TermiosSerial& operator=(const TermiosSerial&) = delete;

  bool open_port(int port, int speed) override;
  OpenFailure open_failure(int port) override;
  bool set_format(int port, int data_bits, int parity, int stop_bits) override;
  bool set_immediate_reads(int port) override;
  int bytes_waiting(int port) override;
  std::string read_bytes(int port, int max_bytes) override;
  int write_bytes(int port, const std::string& bytes) override;
  int write_bytes_briefly(int port, const std::string& bytes) override;
  bool close_port(int port) override;
  // Only where port n has no device: the link com<n> (in the ports folder, else the working
  // folder) then names the pseudo-terminal, which is said on stderr.
  bool offer_port(int port) override;
  // A pseudo-terminal has no control lines: it counts as done. Other refusals are said on
  // stderr.
  bool set_control_lines(int port, int dtr, int rts) override;
  void set_crash_bytes(int port, const std::string& bytes, const std::string& then) override;
  int wait_handle(int port) override;
  bool answer_waiting(int port, const std::string& code) override;
  bool port_failed(int port) override;

  // The most bytes the link holds for a port beyond what the device holds itself.
  static constexpr std::size_t kBufferLimit = 4096;

 private:
  struct Open {
    int fd = -1;
    bool immediate = false;
    PseudoTerminal offered;  // for a port offered as a pseudo-terminal; fd is its master
    bool failed = false;
    std::string buffered;  // arrived, taken from the device, not yet read
    bool stuck = false;    // the last brief write found no room for all it had
  };
  Open* find_open(int port);
  void report_failure(int port, const std::string& device, const std::string& reason,
                      bool actionable);
  // One line on stderr for something the user should know of, once a run.
  void note(const std::string& line);
  // Writes until the device has taken no byte for stall_ms; the number written.
  static int write_within(Open& o, const std::string& bytes, int stall_ms);
  // Moves bytes from the buffer into out, up to want in all.
  static void take_buffered(Open& o, std::string& out, std::size_t want);

  std::string ports_folder_;
  OpenReports reports_;
  std::map<int, Open> open_;
  int crash_port_ = 0;  // the port the crash bytes go to
  // The last failure reported per port: a port tried again and again while its device is
  // away gets one line, not one a try.
  std::map<int, std::string> reported_;
  std::set<std::string> noted_;
  std::map<int, OpenFailure> failures_;  // of the last open, by port
};

}  // namespace veltra
