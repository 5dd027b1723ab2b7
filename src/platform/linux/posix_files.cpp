#include <cstdio>

#include "platform/linux/posix_files.h"

namespace veltra {

PosixFiles::~PosixFiles() = default;
bool PosixFiles::read_file(const std::string& path, std::string& content) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[4096];
  std::size_t n;
  content.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return true;
}
bool PosixFiles::write_file(const std::string&, const std::string&) { return false; }
bool PosixFiles::remove_file(const std::string&) { return false; }
bool PosixFiles::rename_file(const std::string&, const std::string&) { return false; }
bool PosixFiles::file_exists(const std::string&) { return false; }
bool PosixFiles::folder_exists(const std::string&) { return false; }
std::vector<std::string> PosixFiles::list_folder(const std::string&) { return {}; }
int PosixFiles::open_log(const std::string&, bool) { return 0; }
void PosixFiles::append_log(int, const std::string&) {}
void PosixFiles::close_log(int) {}

}  // namespace veltra
