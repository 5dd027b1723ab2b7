#include "platform/linux/termios_serial.h"

namespace veltra {

TermiosSerial::TermiosSerial(std::string f) : ports_folder_(std::move(f)) {}
TermiosSerial::~TermiosSerial() = default;
int TermiosSerial::open_port(int, int) { return 0; }
int TermiosSerial::set_format(int, int, int, int) { return 0; }
int TermiosSerial::set_immediate_reads(int) { return 0; }
int TermiosSerial::bytes_waiting(int) { return 0; }
std::string TermiosSerial::read_bytes(int, int) { return ""; }
int TermiosSerial::write_bytes(int, const std::string&) { return 0; }
int TermiosSerial::close_port(int) { return 0; }

}  // namespace veltra
