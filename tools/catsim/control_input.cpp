/*
 * Gathers text from standard input or a named pipe and hands it on as whole lines. After open,
 * read_lines makes one read per call and keeps an unfinished line in partial_ until its end
 * arrives. A descriptor of -1 means there is no input, and reading then returns nothing.
 */
#include "control_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace catsim {

ControlInput::~ControlInput() {
  if (own_fd_ && fd_ >= 0) ::close(fd_);
  // A pipe that already existed belongs to someone else and stays.
  if (made_fifo_) ::unlink(fifo_path_.c_str());
}

bool ControlInput::open(const std::string& fifo_path, std::string& error) {
  if (fifo_path.empty()) {
    fd_ = STDIN_FILENO;
    return true;
  }
  fifo_path_ = fifo_path;
  struct stat info {};
  if (stat(fifo_path.c_str(), &info) != 0) {
    if (mkfifo(fifo_path.c_str(), 0600) != 0) {
      error = "mkfifo " + fifo_path + ": " + std::strerror(errno);
      return false;
    }
    made_fifo_ = true;
  } else if (!S_ISFIFO(info.st_mode)) {
    error = fifo_path + " is not a named pipe";
    return false;
  }
  // Open for writing too, so the pipe never reads as ended when a writer closes it.
  fd_ = ::open(fifo_path.c_str(), O_RDWR | O_NONBLOCK);
  if (fd_ < 0) {
    error = "open " + fifo_path + ": " + std::strerror(errno);
    return false;
  }
  own_fd_ = true;
  return true;
}

std::vector<std::string> ControlInput::read_lines() {
  std::vector<std::string> lines;
  if (fd_ < 0) return lines;
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof(buffer));
  // EAGAIN means that nothing is waiting and EINTR that the read was interrupted; neither ends the
  // input.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    // Standard input ended: the radio carries on without a person at it.
    if (own_fd_) ::close(fd_);
    fd_ = -1;
    // A last line without a line end is still delivered.
    if (!partial_.empty()) lines.push_back(partial_);
    partial_.clear();
    return lines;
  }
  if (n < 0) return lines;
  partial_.append(buffer, static_cast<size_t>(n));
  size_t start = 0;
  for (size_t end = partial_.find('\n'); end != std::string::npos;
       end = partial_.find('\n', start)) {
    std::string line = partial_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  // After "a\r\nb" the line "a" is returned and "b" waits here.
  partial_.erase(0, start);
  if (partial_.size() > 65536) partial_.clear();  // no line is that long
  return lines;
}

}  // namespace catsim
