#include <cctype>

#include "platform/file_system.h"

namespace veltra {

namespace {
bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::string name_in_any_case(FileSystem& files, const std::string& folder,
                             const std::string& name) {
  if (files.name_taken(folder == "." ? name : folder + "/" + name)) return name;
  for (const std::string& entry : files.list_folder(folder))
    if (same_ignoring_case(entry, name)) return entry;
  return name;
}

void remove_stale_temporaries(FileSystem& files, const std::string& name) {
  const std::string mark = name + ".tmp";
  for (const std::string& entry : files.list_folder(".")) {
    if (entry.size() != mark.size() + 6 || entry.compare(0, mark.size(), mark) != 0) continue;
    bool random_tail = true;
    for (std::size_t i = mark.size(); i < entry.size(); ++i)
      random_tail = random_tail && std::isalnum(static_cast<unsigned char>(entry[i]));
    if (random_tail) files.remove_file(entry);
  }
}

}  // namespace veltra
