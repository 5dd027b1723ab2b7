// Files held in memory; writes can be made to fail, and names can stand for things that are
// not regular files, to test what survives.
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
  std::set<std::string> read_only;   // paths whose write, remove and rename fail
  std::set<std::string> specials;    // names of FIFOs or devices: there, but never read
  bool fail_writes = false;          // every write fails, as on a full disk
  std::map<int, std::string> logs;   // open log handle -> path
  std::vector<std::string> reports;  // every line reported, in order
  int writes = 0;
  // Permission bits, where a test gives them; a copy kept aside takes its original's.
  std::map<std::string, unsigned> modes;
  // Owners other than the operator, where a test gives them.
  std::map<std::string, unsigned> other_owners;

  bool read_file(const std::string& path, std::string& content) override;
  bool write_file(const std::string& path, const std::string& content) override;
  bool write_new_file(const std::string& path, const std::string& content) override;
  bool write_copy(const std::string& path, const std::string& content,
                  const std::string& original) override;
  bool remove_file(const std::string& path) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool file_exists(const std::string& path) override { return files.count(path) > 0; }
  bool name_taken(const std::string& path) override {
    return files.count(path) > 0 || specials.count(path) > 0 || folders.count(path) > 0;
  }
  bool owned_by_operator(const std::string& path) override {
    if (!name_taken(path)) return fail("No such file or directory");
    auto it = other_owners.find(path);
    return it == other_owners.end() ||
           fail("a file of another user (uid " + std::to_string(it->second) + ")");
  }
  bool folder_exists(const std::string& path) override;
  std::vector<std::string> list_folder(const std::string& path) override;
  std::string last_error() override { return error_; }
  void report(const std::string& line) override { reports.push_back(line); }
  int open_log(const std::string& path, bool truncate) override;
  bool append_log(int handle, const std::string& text) override;
  void close_log(int handle) override { logs.erase(handle); }

 private:
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }
  int next_handle_ = 1;
  std::string error_;
};

}  // namespace veltra
