// Files and logs on a POSIX file system.
#pragma once
#include <map>

#include "platform/file_system.h"

namespace veltra {

class PosixFiles : public FileSystem {
 public:
  PosixFiles() = default;
  ~PosixFiles() override;
  PosixFiles(const PosixFiles&) = delete;
  PosixFiles& operator=(const PosixFiles&) = delete;
  bool read_file(const std::string& path, std::string& content) override;
  bool write_file(const std::string& path, const std::string& content) override;
  bool remove_file(const std::string& path) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool file_exists(const std::string& path) override;
  bool folder_exists(const std::string& path) override;
  std::vector<std::string> list_folder(const std::string& path) override;
  int open_log(const std::string& path, bool truncate) override;
  void append_log(int handle, const std::string& text) override;
  void close_log(int handle) override;

 private:
  std::map<int, int> logs_;  // handle -> file descriptor
  int next_handle_ = 1;
};

}  // namespace veltra
