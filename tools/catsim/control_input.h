// Control lines from the person (or test) standing at the radio: standard input, or a named
// pipe that any number of writers may open and close in turn.
#pragma once
#include <string>
#include <vector>

namespace catsim {

class ControlInput {
 public:
  ControlInput() = default;
  ~ControlInput();
  ControlInput(const ControlInput&) = delete;
  ControlInput& operator=(const ControlInput&) = delete;

  // Empty path: standard input. Otherwise a named pipe, made when missing (and then removed
  // again on exit). False with the reason in error.
  bool open(const std::string& fifo_path, std::string& error);
  // -1 once standard input has ended.
  int fd() const { return fd_; }
  // Reads what is waiting; returns the complete lines, without their line ends.
  std::vector<std::string> read_lines();

 private:
  int fd_ = -1;
  bool own_fd_ = false;
  std::string fifo_path_;
  bool made_fifo_ = false;
  std::string partial_;
};

}  // namespace catsim
