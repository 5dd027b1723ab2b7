/*
 * Chooses file names through the FileSystem it is handed and clears away what interrupted writes
 * left behind. Two functions return a name, or an empty string when none may be used, so callers
 * must test the result before opening it. The third deletes files, and so matches names strictly.
 */
#include <cctype>
#include <vector>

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
  auto path = [&](const std::string& entry) {
    return folder == "." ? entry : folder + "/" + entry;
  };
  std::vector<std::string> candidates;
  // The exact spelling goes in first, whatever order the folder is listed in; the loop skips it so
  // that it is not tried twice.
  if (files.name_taken(path(name))) candidates.push_back(name);
  for (const std::string& entry : files.list_folder(folder))
    if (entry != name && same_ignoring_case(entry, name)) candidates.push_back(entry);
  if (candidates.empty()) return name;
  // Another user's file in a folder he may write to must not choose the operator's settings.
  for (const std::string& entry : candidates) {
    if (files.owned_by_operator(path(entry))) return entry;
    files.report(entry + " is not used (" + files.last_error() + ")");
  }
  return "";
}

std::string free_aside_name(FileSystem& files, const std::string& name) {
  constexpr int kMostAsideCopies = 999;
  const std::string first = name + ".bad";
  std::string aside = first;
  // The loop ends on a free name or on a taken ".bad.999", and only the query in the return tells
  // which.
  for (int n = 1; files.name_taken(aside) && n <= kMostAsideCopies; ++n)
    aside = first + "." + std::to_string(n);
  return files.name_taken(aside) ? "" : aside;
}

void remove_stale_temporaries(FileSystem& files, const std::string& name) {
  constexpr std::size_t kTail = 4 + 6;  // ".tmp" and six letters or digits
  for (const std::string& entry : files.list_folder(".")) {
    // The length test keeps ".tmp" from overlapping the name: "savmem.dat" needs 20 characters,
    // and "savmem.dat.bad.1.tmpAb12Cd" has 26, with its tail at 16.
    if (entry.size() < name.size() + kTail || entry.compare(0, name.size(), name) != 0) continue;
    const std::size_t tail = entry.size() - kTail;
    bool temporary = entry.compare(tail, 4, ".tmp") == 0;
    for (std::size_t i = tail + 4; i < entry.size(); ++i)
      temporary = temporary && std::isalnum(static_cast<unsigned char>(entry[i]));
    if (temporary) files.remove_file(entry);
  }
}

}  // namespace veltra
