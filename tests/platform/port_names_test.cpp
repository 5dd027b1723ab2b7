#include "platform/port_names.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

bool links_7_and_200(const std::string& path) {
  return path == "com7" || path == "com200";
}

TEST(PortDevicePath, MapsPortNumbersToDevices) {
  struct Case {
    int port;
    std::string folder, want;
  } cases[] = {
      {0, "", ""},
      {-1, "", ""},
      {257, "", ""},
      {257, "/tmp/ports", ""},
      // A ports folder is the only place looked at, links in the working folder or not.
      {7, "/tmp/ports", "/tmp/ports/com7"},
      {3, "/tmp/ports", "/tmp/ports/com3"},
      {256, "/tmp/ports", "/tmp/ports/com256"},
      // A com<n> link in the working folder wins over the usual devices, at any number.
      {7, "", "com7"},
      {200, "", "com200"},
      {1, "", "/dev/ttyS0"},
      {32, "", "/dev/ttyS31"},
      {33, "", "/dev/ttyUSB0"},
      {64, "", "/dev/ttyUSB31"},
      {65, "", "/dev/ttyACM0"},
      {96, "", "/dev/ttyACM31"},
      {97, "", ""},
      {256, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(port_device_path(c.port, c.folder, links_7_and_200), c.want)
        << "port " << c.port << " folder '" << c.folder << "'";
}

}  // namespace
}  // namespace veltra
