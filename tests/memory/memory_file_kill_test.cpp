// Saves on the real file system, killed at arbitrary moments: the file left behind is always
// one whole save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "memory/memory_file.h"
#include "memory_fixture.h"
#include "platform/linux/posix_files.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;
using Fixture = MemoryFixture<PosixFiles>;

// Every save of round r, pass i, stores the same record in all 100 channels: on 40 m, pass
// and round counted in hertz above 7 MHz.
constexpr int kBaseHz = 7000000;
std::string record_of(int round, int pass) {
  return "0204A" + zero_padded(kBaseHz + pass, 11) + "B" + zero_padded(kBaseHz + round, 11) +
         "9990";
}

[[noreturn]] void save_until_killed(const fs::path& folder, int round) {
  if (chdir(folder.c_str()) != 0) _exit(2);
  Fixture f;
  for (int pass = 1;; ++pass) {
    for (auto& channel : f.s.channels) channel = record_of(round, pass);
    save_memory_file(f.p);
  }
}

std::string read_text(const fs::path& path) {
  PosixFiles files;
  std::string content;
  files.read_file(path.string(), content);
  return content;
}

// Round of the whole save held by the file, or -1 when the file is not one whole save.
int round_of_whole_save(const std::string& content) {
  const auto lines = split_lines(content);
  if (lines.size() != 115 || content.substr(content.size() - 2) != "\r\n") return -1;
  if (lines[0] != "VELTRA v3.2b   3.5a 4") return -1;
  for (int row = 1; row <= 14; ++row)
    if (lines[row] != kTestRows[row]) return -1;
  for (int n = 16; n < 115; ++n)
    if (lines[n] != lines[15]) return -1;
  if (lines[15] == "9") return 0;
  const int pass = int_value(mid(lines[15], 6, 11)) - kBaseHz;
  const int round = int_value(mid(lines[15], 18, 11)) - kBaseHz;
  if (pass > 0 && lines[15] == record_of(round, pass)) return round;
  return -1;
}

// The empty listing of the first save, or one of 100 stored channels: the two header lines,
// then ten banks of "  ", BankN and 10 slot lines.
bool is_whole_listing(const std::string& content) {
  if (content == "Memory Bank Information\r\n  \r\nEmpty\r\n") return true;
  const auto lines = split_lines(content);
  return lines.size() == 122 && lines[0] == "Memory Bank Information" && lines[111] == "Bank9" &&
         lines[121].rfind("Slot 9 A=", 0) == 0 && content.substr(content.size() - 2) == "\r\n";
}

TEST(MemoryFileOnDisk, KilledSaveLeavesOneWholeFile) {
  char name[] = "/tmp/veltra-memory-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path folder = name;
  {
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    Fixture f;
    save_memory_file(f.p);
    fs::current_path(here);
  }
  ASSERT_EQ(round_of_whole_save(read_text(folder / "savmem.dat")), 0);

  for (int round = 1; round <= 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_until_killed(folder, round);
    // Wait for this round's first whole save, then kill it in the middle of a later one.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (round_of_whole_save(read_text(folder / "savmem.dat")) != round &&
           std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(round * 700 % 5000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, round " << round;

    const std::string content = read_text(folder / "savmem.dat");
    EXPECT_EQ(round_of_whole_save(content), round) << "round " << round << ":\n" << content;
    EXPECT_TRUE(is_whole_listing(read_text(folder / "memory.txt"))) << "round " << round;
  }

  // The next start clears whatever temporaries the kills left, and keeps the last save.
  const fs::path here = fs::current_path();
  fs::current_path(folder);
  Fixture next;
  load_memory_file(next.p);
  fs::current_path(here);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_EQ(round_of_whole_save(read_text(folder / "savmem.dat")), 12);
  // and loads its channels as they were saved, with no copy kept aside.
  EXPECT_EQ(next.s.channels[0], split_lines(read_text(folder / "savmem.dat"))[15]);
  EXPECT_FALSE(fs::exists(folder / "savmem.dat.bad"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace veltra
