// Which device file stands for serial port n.
#pragma once
#include <string>

namespace veltra {

// The panel takes ports 1 to 99: its configuration line holds at most two digits.
constexpr int kLastPanelPort = 99;

// ports_folder: the VELTRA_PORTS setting (empty when unset); then only <folder>/com<n> counts.
// Otherwise "com<n>" in the working folder when it exists, else 1-32 /dev/ttyS0-31,
// 33-64 /dev/ttyUSB0-31, 65-96 /dev/ttyACM0-31. Empty text: port n has no device.
std::string port_device_path(int port, const std::string& ports_folder,
                             bool (*exists)(const std::string& path));

}  // namespace veltra
