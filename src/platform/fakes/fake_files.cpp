#include "platform/fakes/fake_files.h"

namespace veltra {

namespace {
std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}
}  // namespace

bool FakeFiles::read_file(const std::string& path, std::string& content) {
  auto it = files.find(path);
  if (it == files.end()) return false;
  content = it->second;
  return true;
}

bool FakeFiles::write_file(const std::string& path, const std::string& content) {
  if (fail_writes || read_only.count(path)) return false;
  files[path] = content;
  ++writes;
  return true;
}

bool FakeFiles::remove_file(const std::string& path) {
  if (read_only.count(path)) return false;
  files.erase(path);
  return true;
}

bool FakeFiles::rename_file(const std::string& from, const std::string& to) {
  auto it = files.find(from);
  if (it == files.end() || read_only.count(from) || read_only.count(to)) return false;
  files[to] = it->second;
  files.erase(from);
  return true;
}

bool FakeFiles::folder_exists(const std::string& path) {
  if (folders.count(path) || folders.count(with_slash(path))) return true;
  const std::string prefix = with_slash(path);
  for (const auto& [name, content] : files)
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

std::vector<std::string> FakeFiles::list_folder(const std::string& path) {
  std::vector<std::string> names;
  const std::string prefix = path.empty() ? "" : with_slash(path);
  for (const auto& [name, content] : files) {
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}

int FakeFiles::open_log(const std::string& path, bool truncate) {
  if (fail_writes || read_only.count(path)) return 0;
  if (truncate || !files.count(path)) files[path] = "";
  logs[next_handle_] = path;
  return next_handle_++;
}

void FakeFiles::append_log(int handle, const std::string& text) {
  auto it = logs.find(handle);
  if (it != logs.end()) files[it->second] += text;
}

}  // namespace veltra
