// The search for the radio: every serial port, each at the usual CAT speeds from the fastest
// down, asked for its VFO A frequency until something answers as a Kenwood radio does.
#pragma once
#include <array>
#include <string>

#include "finder/finder_context.h"

namespace veltra {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 256;
constexpr std::array<int, 8> kSearchSpeeds{115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200};

// A probe reads in windows of up to this many bytes: at most 50 ms each on a port the finder
// opened (5 ms a byte), shorter when the bytes come.
constexpr int kWindowBytes = 10;
// How long a probe waits for a first byte, in windows: 400 ms at first, which a radio that is
// awake answers in at 1200 baud; 2 s, as the panel waits for the identity, for a radio slow to
// wake, where the port has shown that something is there.
constexpr int kQuickWindows = 8;
constexpr int kWakeWindows = 40;
// Silence that ends an answer once bytes came: 200 ms.
constexpr int kQuietWindows = 4;

// What a port sent back to the frequency question.
enum class ProbeAnswer {
  nothing,  // silence
  noise,    // bytes, but no frequency answer: a wrong speed, or something that is no radio
  echo,     // the question came back: a loop-back plug, a modem or TNC in command mode
  radio,    // "FA", eleven digits and ";"
};

// The kind of what a port sent: the question itself ("FA;") is an echo, even around a
// frequency answer; a frequency answer anywhere is a radio.
ProbeAnswer answer_kind(const std::string& answer);

// Sets search_result (-1 stopped with "q", 0 nothing found, 1 found), found_port and
// found_speed at the lowest port where a radio answered, the other ports where one answered,
// and the ports that could not be opened for a cause the user can mend. Every port is closed
// again before it returns. Words are cut by a key while it runs.
void search_ports(FinderContext& f);

// Asks the open port_under_test for its frequency, waiting up to first_byte_windows for the
// first byte; sets probe_answer and returns what it was.
ProbeAnswer probe_port(FinderContext& f, int first_byte_windows);

}  // namespace veltra
