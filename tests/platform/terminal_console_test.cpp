#include "platform/linux/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/linux/posix_clock.h"

namespace veltra {
namespace {

// Standard input replaced by a pipe for as long as the object lives.
class PipedInput {
 public:
  PipedInput() {
    saved_ = dup(STDIN_FILENO);
    int ends[2];
    if (pipe(ends) != 0) return;
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    writer_ = ends[1];
  }
  ~PipedInput() {
    end_input();
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  void type(const std::string& keys) {
    ASSERT_EQ(write(writer_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void end_input() {
    if (writer_ >= 0) close(writer_);
    writer_ = -1;
  }

 private:
  int saved_ = -1, writer_ = -1;
};

TEST(TerminalConsole, PipedKeysComeOneByOneWithoutWaiting) {
  PipedInput input;
  TerminalConsole console;
  EXPECT_EQ(console.read_key(), "");  // nothing typed, writer still open: no wait
  input.type("qz");
  EXPECT_EQ(console.read_key(), "q");
  EXPECT_EQ(console.read_key(), "z");
  EXPECT_EQ(console.read_key(), "");
  input.end_input();
  EXPECT_EQ(console.read_key(), "");
  EXPECT_EQ(console.read_key(), "");
}

// Started with standard input closed, the next file opened takes its number; the console must
// not read that file (a serial port, the sound server's socket) as keys.
TEST(TerminalConsole, ClosedStandardInputGivesNoKeysEvenWhenItsNumberIsReused) {
  const int saved = dup(STDIN_FILENO);
  close(STDIN_FILENO);
  TerminalConsole console;
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  ASSERT_EQ(ends[0], STDIN_FILENO);  // the lowest free number
  ASSERT_EQ(write(ends[1], "q", 1), 1);
  EXPECT_EQ(console.read_key(), "");
  char left = 0;
  EXPECT_EQ(read(ends[0], &left, 1), 1);  // the byte is still there for its owner
  close(ends[1]);
  dup2(saved, STDIN_FILENO);
  close(saved);
}

TEST(PosixRandom, CoversTheRangeWithoutLeavingIt) {
  PosixRandom random;
  int low = 32767, high = 0;
  for (int i = 0; i < 5000; ++i) {
    const int v = random.next_int();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 1000);
  EXPECT_GT(high, 31767);
}

}  // namespace
}  // namespace veltra
