#include "platform/linux/pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/termios_serial.h"
#include "platform/temp_folder.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

// What arrives on fd within a second, up to count bytes.
std::string read_from(int fd, std::size_t count) {
  std::string out;
  while (out.size() < count) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) break;
    char buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

TEST(OfferedPort, AProgramOpensTheLinkAndTalksThroughIt) {
  TempFolder folder;
  std::string offered_at;
  {
    TermiosSerial serial(folder.path());
    ASSERT_EQ(serial.offer_port(6), 1);
    serial.set_immediate_reads(6);
    offered_at = fs::read_symlink(folder.file("com6")).string();
    EXPECT_EQ(offered_at.rfind("/dev/pts/", 0), 0u) << offered_at;

    const int program = open(folder.file("com6").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(program, 0);
    // The program's line is raw: nothing it is sent comes back to the panel as an echo.
    ASSERT_EQ(write(program, "FA;\r\n", 5), 5);
    for (int i = 0; i < 100 && serial.bytes_waiting(6) < 5; ++i) usleep(10000);
    EXPECT_EQ(serial.read_bytes(6, 255), "FA;\r\n");
    EXPECT_EQ(serial.write_bytes(6, "FA00014074000;"), 14);
    EXPECT_EQ(read_from(program, 14), "FA00014074000;");
    EXPECT_EQ(serial.bytes_waiting(6), 0) << "no echo";

    // The program may close and come back; the panel's side sees no hang-up.
    close(program);
    const int again = open(folder.file("com6").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(again, 0);
    ASSERT_EQ(write(again, "ID;", 3), 3);
    for (int i = 0; i < 100 && serial.bytes_waiting(6) < 3; ++i) usleep(10000);
    EXPECT_EQ(serial.read_bytes(6, 255), "ID;");
    close(again);
  }
  EXPECT_FALSE(fs::is_symlink(folder.file("com6"))) << "the link goes with the panel";
  EXPECT_FALSE(fs::exists(folder.file("com6.offered"))) << "and its mark";
}

TEST(OfferedPort, OnlyWhereThePortHasNoDevice) {
  TempFolder folder;
  TermiosSerial serial(folder.path());
  // A link to a device that is there is never taken over.
  fs::create_symlink("/dev/null", folder.file("com7"));
  EXPECT_EQ(serial.offer_port(7), 0);
  EXPECT_EQ(fs::read_symlink(folder.file("com7")), "/dev/null");
  // Nor a plain file.
  close(open(folder.file("com8").c_str(), O_CREAT | O_WRONLY, 0644));
  EXPECT_EQ(serial.offer_port(8), 0);
  // A stale link (a pseudo-terminal of an earlier run) is replaced.
  fs::create_symlink("/dev/pts/no-such-terminal", folder.file("com9"));
  EXPECT_EQ(serial.offer_port(9), 1);
  EXPECT_NE(fs::read_symlink(folder.file("com9")), "/dev/pts/no-such-terminal");
  // An open port is not offered again.
  EXPECT_EQ(serial.offer_port(9), 0);
  EXPECT_EQ(serial.close_port(9), 1);
  EXPECT_FALSE(fs::is_symlink(folder.file("com9")));
}

// A pseudo-terminal of another program: master and partner descriptors, the partner cooked.
struct OtherTerminal {
  int master = -1, partner = -1;
  std::string path;
};

// Opens one more pseudo-terminal into held; false when none can be had.
bool open_terminal(std::vector<OtherTerminal>& held) {
  OtherTerminal t;
  t.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) return false;
  t.path = ptsname(t.master);
  t.partner = open(t.path.c_str(), O_RDWR | O_NOCTTY);
  held.push_back(t);
  return t.partner >= 0;
}

// Opens pseudo-terminals until one gets path (the lowest free number is given out).
bool take_terminal(const std::string& path, std::vector<OtherTerminal>& held) {
  for (int i = 0; i < 64; ++i) {
    if (!open_terminal(held)) return false;
    if (held.back().path == path) return true;
  }
  return false;
}

TEST(OfferedPort, ALinkAKilledPanelLeftIsReplacedNeverOpenedWhereItLeadsNow) {
  TempFolder folder;
  std::string stale;
  std::vector<OtherTerminal> held;
  // The freed number goes to whoever asks first; on a busy machine another program may, so the
  // killed panel is played again until this test holds its terminal's number.
  bool taken = false;
  for (int attempt = 0; attempt < 20 && !taken; ++attempt) {
    fs::remove(folder.file("com9"));
    fs::remove(folder.file("com9.offered"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // offers and dies without closing anything
      TermiosSerial serial(folder.path());
      _exit(serial.offer_port(9) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    stale = fs::read_symlink(folder.file("com9")).string();
    taken = take_terminal(stale, held);
  }
  ASSERT_TRUE(taken) << stale;
  termios before;
  ASSERT_EQ(tcgetattr(held.back().partner, &before), 0);

  const OtherTerminal stale_now = held.back();
  // The operator's own link to a pseudo-terminal (a socat pair) is a device like any other.
  ASSERT_TRUE(open_terminal(held));
  const OtherTerminal operators = held.back();
  fs::create_symlink(operators.path, folder.file("com8"));

  {
    TermiosSerial serial(folder.path());
    EXPECT_EQ(serial.open_port(9, 9600), 0) << "never opened as a device";
    EXPECT_EQ(serial.offer_port(9), 1) << "replaced";
    EXPECT_NE(fs::read_symlink(folder.file("com9")).string(), stale);
    EXPECT_EQ(serial.offer_port(8), 0);
    EXPECT_EQ(fs::read_symlink(folder.file("com8")).string(), operators.path);
    EXPECT_EQ(serial.open_port(8, 9600), 1);
    EXPECT_EQ(serial.close_port(8), 1);
  }
  termios after;
  ASSERT_EQ(tcgetattr(stale_now.partner, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "the other terminal keeps its settings";
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  for (const OtherTerminal& t : held) {
    close(t.partner);
    close(t.master);
  }
}

// Whatever stands at the mark's names, a link or a FIFO, nothing is written through it and
// nothing waits on it; the mark is made as a file of its own.
TEST(OfferedPort, TheMarkIsNeverWrittenOrReadThroughWhatStandsAtItsNames) {
  TempFolder folder;
  const std::string secret = folder.file("secret");
  close(open(secret.c_str(), O_CREAT | O_WRONLY, 0600));
  fs::create_symlink(secret, folder.file("com9.offered.new"));
  ASSERT_EQ(mkfifo(folder.file("com9.offered").c_str(), 0600), 0);
  // A FIFO beside the operator's own link is no mark, and opening the port does not wait on it.
  std::vector<OtherTerminal> held;
  ASSERT_TRUE(open_terminal(held));
  fs::create_symlink(held.back().path, folder.file("com8"));
  ASSERT_EQ(mkfifo(folder.file("com8.offered").c_str(), 0600), 0);
  {
    TermiosSerial serial(folder.path());
    testing::internal::CaptureStderr();
    EXPECT_EQ(serial.open_port(8, 9600), 1);
    EXPECT_EQ(serial.offer_port(9), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    for (const std::string& line :
         {folder.file("com8.offered") + " is a FIFO, not a file; not taken as the panel's mark",
          folder.file("com9.offered.new") + " was a link, not a file; removed",
          folder.file("com9.offered") + " was a FIFO, not a file; replaced by the panel's mark"})
      EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    EXPECT_EQ(fs::file_size(secret), 0u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.file("com9.offered"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("com9.offered.new"))));
  }
  for (const OtherTerminal& t : held) {
    close(t.partner);
    close(t.master);
  }
}

}  // namespace
}  // namespace veltra
