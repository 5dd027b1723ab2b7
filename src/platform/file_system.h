// Files in the working folder (or any path), and append-only logs written through at once.
#pragma once
#include <string>
#include <vector>

namespace veltra {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool read_file(const std::string& path, std::string& content) = 0;
  // Replaces the file atomically: a temporary file beside it, flushed to disk, renamed over it.
  // On failure the old file is untouched.
  virtual bool write_file(const std::string& path, const std::string& content) = 0;
  // A missing file is no error.
  virtual bool remove_file(const std::string& path) = 0;
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  virtual bool file_exists(const std::string& path) = 0;
  virtual bool folder_exists(const std::string& path) = 0;
  // Names of the entries of a folder, empty when it cannot be read.
  virtual std::vector<std::string> list_folder(const std::string& path) = 0;
  // Opens a log for appending (truncate: created anew). Handle above 0, or 0 on failure.
  virtual int open_log(const std::string& path, bool truncate) = 0;
  // Appends the text as given (callers add their line end); it reaches the file at once.
  virtual void append_log(int handle, const std::string& text) = 0;
  virtual void close_log(int handle) = 0;
};

}  // namespace veltra
