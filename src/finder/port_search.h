// The search for the radio: every serial port, each at the usual CAT speeds from the fastest
// down, asked for its VFO A frequency until something answers like a Kenwood radio.
#pragma once
#include <array>

#include "finder/finder_context.h"

namespace veltra {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 256;
constexpr std::array<int, 8> kSearchSpeeds{115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200};

// Sets search_result (-1 quit with "q", 0 nothing found, 1 found) and, when found,
// found_port and found_speed. Every port is closed again before it returns.
void search_ports(FinderContext& f);

// Asks the open port_under_test for its frequency; search_result := 1 when the answer holds
// "FA", otherwise unchanged.
void probe_port(FinderContext& f);

}  // namespace veltra
