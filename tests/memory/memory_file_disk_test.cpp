// The channel file on the real file system, against the things a folder can hold in its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "memory/memory_file.h"
#include "memory_fixture.h"
#include "platform/linux/posix_files.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

// The file work stays that of PosixFiles. Only the reports are caught, so that a test can count
// them and check their wording.
struct QuietFiles : PosixFiles {
  std::vector<std::string> lines;
  void report(const std::string& line) override { lines.push_back(line); }
};

class MemoryFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This has to be a writable array, because mkdtemp puts the real name in place of the six X
    // characters.
    char name[] = "/tmp/veltra-memory-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    here_ = fs::current_path();
    // The channel file is opened by its bare name, so the working directory decides where it lies.
    fs::current_path(folder_);
  }
  void TearDown() override {
    // The old directory comes back first, so that the process does not stand in a folder that is
    // being removed.
    fs::current_path(here_);
    fs::remove_all(folder_);
  }
  static std::string read_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path folder_, here_;
};

TEST_F(MemoryFileOnDiskTest, NoFileInItsPlaceBlocksTheStartOrIsLost) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<bool()> kept_aside;  // true when savmem.dat.bad is what stood there
  } cases[] = {
      {"a FIFO", [] { ASSERT_EQ(mkfifo("savmem.dat", 0644), 0); },
       [] { return fs::is_fifo(fs::symlink_status("savmem.dat.bad")); }},
      {"a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "savmem.dat"), 0); },
       [] { return fs::read_symlink("savmem.dat.bad") == "/dev/zero"; }},
      {"a 50 MB file",
       [] {
         // The stream is a temporary, closed at the end of this statement, so the header is on
         // disk before the file is stretched.
         std::ofstream("savmem.dat") << "VELTRA v3.2b   3.5a 4\r\n";
         // Growing a file this way fills it with zero bytes: 50 << 20 is 52,428,800 bytes behind a
         // good header.
         ASSERT_EQ(truncate("savmem.dat", 50 << 20), 0);
       },
       [] {
         return fs::file_size("savmem.dat.bad") == 50u << 20 &&
                read_text("savmem.dat.bad").rfind("VELTRA v3.2b", 0) == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    MemoryFixture<QuietFiles> f;
    alarm(10);  // an open that blocks fails the test instead of hanging it
    load_memory_file(f.p);
    // Without this the alarm would stay armed and could end the program during a later case.
    alarm(0);
    EXPECT_TRUE(c.kept_aside());
    EXPECT_EQ(read_text("savmem.dat"), default_memory_file());
    EXPECT_TRUE(f.tables_are_defaults());
    ASSERT_EQ(f.files.lines.size(), 1u);
    EXPECT_NE(f.files.lines[0].find("moved aside as savmem.dat.bad"), std::string::npos);
    // A leftover savmem.dat.bad would change the name used in the next case. For a link, remove
    // takes the link itself and not its target.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
  }
}

// The first fixture stores a channel and the second plays the next start, which must read the
// protected file yet not replace it.
TEST_F(MemoryFileOnDiskTest, WriteProtectedFileIsLeftAsItIs) {
  MemoryFixture<QuietFiles> first;
  first.s.channels[5] = "0104A00007100000B000071000009990";
  save_memory_file(first.p);
  ASSERT_EQ(chmod("savmem.dat", 0444), 0);
  const std::string before = read_text("savmem.dat");

  MemoryFixture<QuietFiles> f;
  load_memory_file(f.p);
  EXPECT_EQ(f.s.channels[5], "0104A00007100000B000071000009990");
  f.s.channels[6] = f.s.channels[5];
  save_memory_file(f.p);
  EXPECT_EQ(read_text("savmem.dat"), before);
  EXPECT_EQ(fs::status("savmem.dat").permissions(), fs::perms(0444));
  EXPECT_EQ(f.files.lines,
            std::vector<std::string>{
                "savmem.dat not saved (write-protected); the channels are kept in memory only"});
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  // A directory is listed in no fixed order. The two names also show that the save left no
  // temporary and no copy behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"memory.txt", "savmem.dat"}));
}

}  // namespace
}  // namespace veltra
