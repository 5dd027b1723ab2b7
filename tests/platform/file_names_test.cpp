/*
 * Checks how a file name is looked up without regard to case: each table row fills a fresh
 * in-memory folder, then compares the spelling returned and the reports left for files passed
 * over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/fakes/fake_files.h"
#include "platform/file_system.h"

namespace veltra {
namespace {

TEST(NameInAnyCase, TakesTheOperatorsOwnSpellingExactFirst) {
  struct Case {
    const char* what;
    std::map<std::string, unsigned> present;  // name -> owner, 0 for the operator's own
    std::string want;
    std::vector<std::string> reports;
  } cases[] = {
      {"nothing there", {}, "veltra.cfg", {}},
      {"another spelling only", {{"VELTRA.CFG", 0}}, "VELTRA.CFG", {}},
      {"the exact spelling wins", {{"VELTRA.CFG", 0}, {"veltra.cfg", 0}}, "veltra.cfg", {}},
      {"another user's exact spelling is passed over",
       {{"VELTRA.CFG", 0}, {"veltra.cfg", 1001}},
       "VELTRA.CFG",
       {"veltra.cfg is not used (a file of another user (uid 1001))"}},
      {"only another user's",
       {{"Veltra.Cfg", 1001}},
       "",
       {"Veltra.Cfg is not used (a file of another user (uid 1001))"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFiles files;
    // This unrelated file is in each folder, so the first row looks through a folder that is not
    // empty.
    files.files["savmem.dat"] = "";
    for (const auto& [name, owner] : c.present) {
      files.files[name] = "com=3\r\n";
      if (owner != 0) files.other_owners[name] = owner;
    }
    // With no spelling present the name comes back as asked for, but with only another user's file
    // it comes back empty.
    EXPECT_EQ(name_in_any_case(files, ".", "veltra.cfg"), c.want);
    EXPECT_EQ(files.reports, c.reports);
  }
}

}  // namespace
}  // namespace veltra
