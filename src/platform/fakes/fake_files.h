// Files held in memory; writes can be made to fail to test what survives.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace veltra {

class FakeFiles : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::set<std::string> read_only;  // paths whose write, remove and rename fail
  bool fail_writes = false;         // every write_file fails
  std::map<int, std::string> logs;  // open log handle -> path
  int writes = 0;

  bool read_file(const std::string& path, std::string& content) override;
  bool write_file(const std::string& path, const std::string& content) override;
  bool remove_file(const std::string& path) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool file_exists(const std::string& path) override { return files.count(path) > 0; }
  bool folder_exists(const std::string& path) override;
  std::vector<std::string> list_folder(const std::string& path) override;
  int open_log(const std::string& path, bool truncate) override;
  void append_log(int handle, const std::string& text) override;
  void close_log(int handle) override { logs.erase(handle); }

 private:
  int next_handle_ = 1;
};

}  // namespace veltra
