/*
 * Simulates serial ports as entries in a map, which a test fills with incoming bytes and inspects
 * for what was written. A port has to be opened or offered first; until then reads come back empty
 * and writes take 0 bytes. Closing only clears the open flag, so unread input and the written
 * record last into the next opening.
 */
#include "platform/fakes/fake_serial.h"

namespace veltra {

// Looks up with find, so asking about an unknown port does not create it. A failed port still
// counts as open here, so its waiting bytes can be read.
FakeSerial::Port* FakeSerial::open_one(int port) {
  auto it = ports.find(port);
  if (it == ports.end() || !it->second.open) return nullptr;
  return &it->second;
}

bool FakeSerial::open_port(int port, int speed) {
  ++open_calls;
  OpenFailure& failure = failures[port];
  const auto refusal = refused.find(port);
  // The first cause that applies wins: a scripted refusal, then a missing port, then one held
  // elsewhere or already open here. The result is stored through the reference, where open_failure
  // finds it.
  failure = refusal != refused.end()                                      ? refusal->second
            : !present.count(port)                                        ? OpenFailure::no_device
            : busy.count(port) || (ports.count(port) && ports[port].open) ? OpenFailure::in_use
                                                                          : OpenFailure::none;
  if (failure != OpenFailure::none) return false;
  Port& p = ports[port];
  p.open = true;
  p.speed = speed;
  p.data_bits = 8;
  p.parity = 0;
  p.stop_bits = 1;
  p.immediate = false;
  p.failed = false;
  p.dtr = kLineOn;
  p.rts = kLineOn;
  ++p.opens;
  return true;
}

OpenFailure FakeSerial::open_failure(int port) {
  const auto it = failures.find(port);
  return it == failures.end() ? OpenFailure::none : it->second;
}

bool FakeSerial::set_control_lines(int port, int dtr, int rts) {
  Port* p = open_one(port);
  if (!p) return false;
  if (dtr != kLineAsOpened) p->dtr = dtr;
  if (rts != kLineAsOpened) p->rts = rts;
  return true;
}

bool FakeSerial::set_format(int port, int data_bits, int parity, int stop_bits) {
  Port* p = open_one(port);
  if (!p) return false;
  p->data_bits = data_bits;
  p->parity = parity;
  p->stop_bits = stop_bits == 1 ? 1 : 2;
  return true;
}

bool FakeSerial::set_immediate_reads(int port) {
  Port* p = open_one(port);
  if (!p) return false;
  p->immediate = true;
  return true;
}

int FakeSerial::bytes_waiting(int port) {
  Port* p = open_one(port);
  return p ? static_cast<int>(p->incoming.size()) : 0;
}

std::string FakeSerial::read_bytes(int port, int max_bytes) {
  Port* p = open_one(port);
  if (!p || max_bytes <= 0) return "";
  std::string out = p->incoming.substr(0, static_cast<std::size_t>(max_bytes));
  // Erases what was really taken, which may be less than max_bytes: with 5 bytes waiting and a
  // limit of 8, out holds 5.
  p->incoming.erase(0, out.size());
  return out;
}

int FakeSerial::write_bytes(int port, const std::string& bytes) {
  Port* p = open_one(port);
  if (!p) return 0;
  p->written += bytes;
  // Runs after the bytes are recorded, and an answer it appends to incoming is there for the next
  // read.
  if (on_write) on_write(port, bytes, *p);
  return static_cast<int>(bytes.size());
}

int FakeSerial::write_bytes_briefly(int port, const std::string& bytes) {
  Port* p = open_one(port);
  // A negative takes means no limit. With takes at 5, two writes of 3 bytes return 3 and then 2,
  // and later ones return 0 without calling on_write.
  if (!p || p->takes < 0) return write_bytes(port, bytes);
  const std::string taken = bytes.substr(0, static_cast<std::size_t>(p->takes));
  p->takes -= static_cast<long>(taken.size());
  return taken.empty() ? 0 : write_bytes(port, taken);
}

bool FakeSerial::close_port(int port) {
  Port* p = open_one(port);
  if (!p) return false;
  p->open = false;
  return true;
}

bool FakeSerial::offer_port(int port) {
  // Tests count before indexing, so a refused offer leaves no new entry in ports.
  if (port < 1 || port > 256 || present.count(port) || (ports.count(port) && ports[port].open))
    return false;
  Port& p = ports[port];
  p.open = true;
  p.offered = true;
  p.immediate = false;
  ++p.opens;
  return true;
}

int FakeSerial::wait_handle(int port) {
  Port* p = open_one(port);
  return p && !p->failed ? 1000 + port : -1;
}

bool FakeSerial::answer_waiting(int port, const std::string& code) {
  Port* p = open_one(port);
  return p && holds_answer(p->incoming, code);
}

bool FakeSerial::port_failed(int port) {
  Port* p = open_one(port);
  return p && p->failed;
}

}  // namespace veltra
