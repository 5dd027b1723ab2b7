// The emulated radio's serial port: a pseudo-terminal whose slave side the panel opens, with
// an optional symlink to it ("com3") so the panel finds it as a numbered port.
#pragma once
#include <string>

namespace catsim {

class PtyPort {
 public:
  PtyPort() = default;
  ~PtyPort();
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  // Opens a new pseudo-terminal in raw mode and keeps its slave side open, so the master
  // never sees a hang-up when the other side closes and reopens the port. With a link path,
  // points the link at the new slave. False with the reason in error.
  bool open(const std::string& link_path, std::string& error);
  // Closes both sides, as a pulled cable: whoever holds the slave open sees a hang-up.
  // The link stays until remove_link.
  void close();
  void remove_link();

  bool is_open() const { return master_ >= 0; }
  int master_fd() const { return master_; }
  const std::string& slave_path() const { return slave_path_; }
  // The output speed the other side set on the line in baud, 0 when unknown.
  int line_speed() const;

 private:
  bool point_link(std::string& error);

  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
  std::string link_path_;
  bool link_made_ = false;
};

}  // namespace catsim
