/*
 * Maps a port number to a path by the first rule that matches; only the link in the working folder
 * is checked for existence.
 */
#include "platform/port_names.h"

namespace veltra {

std::string port_device_path(int port, const std::string& ports_folder,
                             bool (*exists)(const std::string& path)) {
  if (port < 1 || port > 256) return "";
  const std::string link = "com" + std::to_string(port);
  if (!ports_folder.empty()) return ports_folder + "/" + link;
  if (exists(link)) return link;
  if (port <= 32) return "/dev/ttyS" + std::to_string(port - 1);
  if (port <= 64) return "/dev/ttyUSB" + std::to_string(port - 33);
  if (port <= 96) return "/dev/ttyACM" + std::to_string(port - 65);
  // Ports 97 to 256 are reachable only through links.
  return "";
}

}  // namespace veltra
