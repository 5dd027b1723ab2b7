// Files and logs on a POSIX file system.
#pragma once
#include <sys/types.h>

#include <map>
#include <optional>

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
  bool write_new_file(const std::string& path, const std::string& content) override;
  bool write_copy(const std::string& path, const std::string& content,
                  const std::string& original) override;
  bool remove_file(const std::string& path) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool file_exists(const std::string& path) override;
  bool name_taken(const std::string& path) override;
  bool owned_by_operator(const std::string& path) override;
  bool folder_exists(const std::string& path) override;
  std::vector<std::string> list_folder(const std::string& path) override;
  std::string last_error() override { return error_; }
  void report(const std::string& line) override;
  int open_log(const std::string& path, bool truncate) override;
  bool append_log(int handle, const std::string& text) override;
  void close_log(int handle) override;

 private:
  bool fail(const std::string& why);
  bool fail_errno();
  bool write_protected(const std::string& path);
  struct Owner {
    uid_t uid;
    gid_t gid;
  };
  // nullopt: the mode a new file gets from the umask, the owner a new file gets.
  bool write_beside(const std::string& target, const std::string& content,
                    std::optional<mode_t> mode, bool replace,
                    std::optional<Owner> owner = std::nullopt);
  // Gives the new file behind fd the owner and group of the one it replaces; says so on the
  // error output when it cannot.
  void keep_owner(int fd, const std::string& target, Owner owner);
  // The name path leads to through links of the operator or root, path itself when it is no
  // link; false, with the reason, at a link of anyone else.
  bool follow_trusted_links(const std::string& path, std::string& name);

  std::map<int, int> logs_;  // handle -> file descriptor
  int next_handle_ = 1;
  std::string error_;
};

}  // namespace veltra
