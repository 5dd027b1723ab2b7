/*
 * Plays a disk out of maps keyed by path, so a test can set up files and faults and then look at
 * the result. Operations that can refuse do so through fail, which keeps the reason for
 * last_error. A success does not clear that reason, so it counts only right after a failure. Logs
 * are handles onto paths in the same map, so their text shows up as file content.
 */
#include "platform/fakes/fake_files.h"

namespace veltra {

namespace {
// The slash keeps "en" from matching "english/a"; "." becomes the empty prefix, which every path
// starts with.
std::string with_slash(std::string folder) {
  if (folder == ".") return "";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}
}  // namespace

bool FakeFiles::read_file(const std::string& path, std::string& content) {
  if (specials.count(path)) return fail("not a regular file");
  auto it = files.find(path);
  if (it == files.end()) return fail("No such file or directory");
  if (it->second.size() > kReadLimit) return fail("larger than 512 KB");
  content = it->second;
  return true;
}

bool FakeFiles::write_file(const std::string& path, const std::string& content) {
  if (read_only.count(path)) return fail("write-protected");
  if (specials.count(path)) return fail("not a regular file");
  if (fail_writes) return fail("No space left on device");
  // Reached only after every refusal, so a failed write leaves the old content whole and is not
  // counted.
  files[path] = content;
  ++writes;
  return true;
}

bool FakeFiles::write_new_file(const std::string& path, const std::string& content) {
  if (name_taken(path)) return fail("File exists");
  return write_file(path, content);
}

bool FakeFiles::write_copy(const std::string& path, const std::string& content,
                           const std::string& original) {
  if (!write_new_file(path, content)) return false;
  // Checked first because modes[original] would otherwise create an entry of 0 for a file without
  // set bits.
  if (modes.count(original)) modes[path] = modes[original];
  return true;
}

bool FakeFiles::remove_file(const std::string& path) {
  if (read_only.count(path)) return fail("write-protected");
  // Removing a path that does not exist also succeeds.
  files.erase(path);
  specials.erase(path);
  return true;
}

bool FakeFiles::rename_file(const std::string& from, const std::string& to) {
  if (!name_taken(from)) return fail("No such file or directory");
  if (read_only.count(from)) return fail("write-protected");
  if (name_taken(to)) return fail("File exists");
  if (fail_writes) return fail("Read-only file system");
  // A special has no content to carry over, so only its name moves.
  if (specials.erase(from)) {
    specials.insert(to);
    return true;
  }
  files[to] = files[from];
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
  std::set<std::string> names;
  const std::string prefix = with_slash(path);
  auto add = [&](const std::string& name) {
    if (name.rfind(prefix, 0) != 0) return;
    const std::string rest = name.substr(prefix.size());
    // For "en", "en/one.wav" gives "one.wav", while "en/x/two.wav" lies deeper and is left out.
    if (!rest.empty() && rest.find('/') == std::string::npos) names.insert(rest);
  };
  for (const auto& [name, content] : files) add(name);
  for (const auto& name : specials) add(name);
  return {names.begin(), names.end()};
}

int FakeFiles::open_log(const std::string& path, bool truncate) {
  // The comma keeps the reason and then returns 0, which is free to mean failure because handles
  // count from 1.
  if (folders.count(path)) return fail("a folder, not a file"), 0;
  if (specials.count(path)) return fail("a FIFO that no program reads"), 0;
  if (read_only.count(path)) return fail("write-protected"), 0;
  if (fail_writes) return fail("No space left on device"), 0;
  if (truncate || !files.count(path)) files[path] = "";
  logs[next_handle_] = path;
  return next_handle_++;
}

bool FakeFiles::append_log(int handle, const std::string& text) {
  auto it = logs.find(handle);
  if (it == logs.end()) return fail("not open");
  if (fail_writes) return fail("No space left on device");
  files[it->second] += text;
  return true;
}

}  // namespace veltra
