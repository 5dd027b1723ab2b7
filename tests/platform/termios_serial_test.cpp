#include "platform/linux/termios_serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/crash_guard.h"
#include "platform/temp_folder.h"

namespace veltra {
namespace {

using Clock = std::chrono::steady_clock;

int64_t ms_since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string all_byte_values() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

// A pseudo-terminal whose slave is linked as com5 in a ports folder; the test plays the
// radio on the master side.
class SerialOverPty : public ::testing::Test {
 protected:
  static constexpr int kPort = 5;

  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    ASSERT_EQ(symlink(ptsname(master_), folder_.file("com5").c_str()), 0);
  }
  void TearDown() override { hang_up(); }

  void hang_up() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  void radio_sends(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the radio received: up to n bytes, waiting at most timeout_ms for them.
  std::string radio_receives(std::size_t n, int timeout_ms = 2000) {
    std::string got;
    const auto start = Clock::now();
    char buf[4096];
    while (got.size() < n && ms_since(start) < timeout_ms) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t r = read(master_, buf, std::min(sizeof buf, n - got.size()));
      if (r > 0) got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
  }

  // The line delivers bytes a moment after they are written; wait until n are waiting.
  int wait_until_waiting(TermiosSerial& serial, int n) {
    const auto start = Clock::now();
    while (serial.bytes_waiting(kPort) < n && ms_since(start) < 2000)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return serial.bytes_waiting(kPort);
  }

  TempFolder folder_;
  int master_ = -1;
};

TEST_F(SerialOverPty, EveryByteValueCrossesUnchangedBothWays) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  EXPECT_EQ(serial.set_format(kPort, 8, 0, 2), 1);
  EXPECT_EQ(serial.set_immediate_reads(kPort), 1);

  const std::string bytes = all_byte_values();
  EXPECT_EQ(serial.write_bytes(kPort, bytes), 256);
  EXPECT_EQ(radio_receives(256), bytes);

  radio_sends(bytes);
  ASSERT_EQ(wait_until_waiting(serial, 256), 256);
  EXPECT_EQ(serial.read_bytes(kPort, 300), bytes);
}

TEST_F(SerialOverPty, ImmediateReadTakesAtMostTheCountAndLeavesTheRest) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 115200), 1);
  serial.set_immediate_reads(kPort);
  EXPECT_EQ(serial.bytes_waiting(kPort), 0);
  EXPECT_EQ(serial.read_bytes(kPort, 255), "");

  std::string answer;
  for (int i = 0; i < 300; ++i) answer += static_cast<char>('A' + i % 26);
  radio_sends(answer);
  ASSERT_EQ(wait_until_waiting(serial, 300), 300);
  EXPECT_EQ(serial.read_bytes(kPort, 255), answer.substr(0, 255));
  EXPECT_EQ(serial.bytes_waiting(kPort), 45);
  EXPECT_EQ(serial.read_bytes(kPort, 255), answer.substr(255));
  EXPECT_EQ(serial.read_bytes(kPort, 0), "");
}

// Bounds are generous: they separate the rules, not measure them.
TEST_F(SerialOverPty, FinderReadsEndOnCountSilenceOrPerByteLimit) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);

  auto start = Clock::now();
  EXPECT_EQ(serial.read_bytes(kPort, 40), "");  // nothing comes: 40 x 5 ms
  EXPECT_GE(ms_since(start), 150);
  EXPECT_LT(ms_since(start), 900);

  radio_sends("FA00014200000;");
  start = Clock::now();
  EXPECT_EQ(serial.read_bytes(kPort, 14), "FA00014200000;");  // the count is reached
  EXPECT_LT(ms_since(start), 500);

  // Each byte restarts the second of silence; the 5 s overall limit is not reached.
  std::thread radio([this] {
    radio_sends("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    radio_sends("b");
  });
  start = Clock::now();
  const std::string got = serial.read_bytes(kPort, 1000);
  const int64_t took = ms_since(start);
  radio.join();
  EXPECT_EQ(got, "ab");
  EXPECT_GE(took, 1400);
  EXPECT_LT(took, 3500);
}

// SIGALRM every millisecond, with a handler that does not restart calls: poll and read fail
// with EINTR again and again while it lasts. The threads started meanwhile never take it.
class InterruptingSignals {
 public:
  InterruptingSignals() {
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    sigaction(SIGALRM, &quiet, &old_);
    const itimerval every_ms{{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every_ms, nullptr);
  }
  ~InterruptingSignals() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old_, nullptr);
  }
  template <typename Work>
  static std::thread unsignalled(Work work) {
    sigset_t alarm, old;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, &old);
    std::thread t(work);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return t;
  }

 private:
  struct sigaction old_ {};
};

TEST_F(SerialOverPty, SignalsBreakNeitherReadsNorWrites) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 115200), 1);
  const InterruptingSignals signals;

  std::thread radio = InterruptingSignals::unsignalled([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    radio_sends("FA00014200000;");
  });
  EXPECT_EQ(serial.read_bytes(kPort, 100), "FA00014200000;");
  radio.join();

  // More than the line holds, so the write waits for room.
  const std::string block(256 * 1024, 'x');
  std::string received;
  radio = InterruptingSignals::unsignalled([&] { received = radio_receives(block.size(), 10000); });
  EXPECT_EQ(serial.write_bytes(kPort, block), static_cast<int>(block.size()));
  radio.join();
  EXPECT_EQ(received.size(), block.size());
  EXPECT_EQ(serial.port_failed(kPort), 0);
}

TEST_F(SerialOverPty, PortIsExclusiveUntilClosed) {
  TermiosSerial serial(folder_.path());
  TermiosSerial other_program(folder_.path(), TermiosSerial::OpenReports::actionable_only);
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  EXPECT_EQ(serial.open_port(kPort, 9600), 0);

  testing::internal::CaptureStderr();
  EXPECT_EQ(other_program.open_port(kPort, 9600), 0);
  const std::string complaint = testing::internal::GetCapturedStderr();
  EXPECT_NE(complaint.find("cannot open com5 (" + folder_.file("com5") + "): in use"),
            std::string::npos)
      << complaint;

  // The failed second open left the first one working.
  serial.set_immediate_reads(kPort);
  EXPECT_EQ(serial.write_bytes(kPort, "ID;"), 3);
  EXPECT_EQ(radio_receives(3), "ID;");

  EXPECT_EQ(serial.close_port(kPort), 1);
  EXPECT_EQ(other_program.open_port(kPort, 9600), 1);
}

TEST_F(SerialOverPty, ClosedAndUnknownPortsDoNothingAndSayNothing) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  ASSERT_EQ(serial.close_port(kPort), 1);

  testing::internal::CaptureStderr();
  for (int port : {kPort, 6, 0, -1, 257}) {
    SCOPED_TRACE(port);
    EXPECT_EQ(serial.set_format(port, 8, 0, 2), 0);
    EXPECT_EQ(serial.set_immediate_reads(port), 0);
    EXPECT_EQ(serial.bytes_waiting(port), 0);
    EXPECT_EQ(serial.read_bytes(port, 10), "");
    EXPECT_EQ(serial.write_bytes(port, "FA;"), 0);
    EXPECT_EQ(serial.write_bytes_briefly(port, "FA;"), 0);
    EXPECT_EQ(serial.set_control_lines(port, kLineOn, kLineOn), 0);
    EXPECT_EQ(serial.answer_waiting(port, "FA"), 0);
    EXPECT_EQ(serial.port_failed(port), 0);
    EXPECT_EQ(serial.wait_handle(port), -1);
    EXPECT_EQ(serial.close_port(port), 0);
  }
  EXPECT_EQ(serial.open_port(0, 9600), 0);
  EXPECT_EQ(serial.open_port(257, 9600), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(radio_receives(1, 100), "");
}

TEST_F(SerialOverPty, FailedOpensReleaseTheDeviceAndReportWhatAUserCanFix) {
  ASSERT_EQ(symlink("/dev/null", folder_.file("com8").c_str()), 0);
  TermiosSerial panel(folder_.path());
  TermiosSerial finder(folder_.path(), TermiosSerial::OpenReports::actionable_only);
  struct Case {
    TermiosSerial* serial;
    int port, speed;
    std::string want;  // part of the stderr line; "" for silence
  } cases[] = {
      {&panel, 7, 9600, "cannot open com7 (" + folder_.file("com7") + "): No such file"},
      {&finder, 7, 9600, ""},
      {&panel, kPort, 12345, "cannot open com5 (" + folder_.file("com5") + "): unsupported speed"},
      {&panel, 8, 9600, "cannot open com8 (" + folder_.file("com8") + "): not a serial device"},
      {&finder, 8, 9600, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.serial->open_port(c.port, c.speed), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.want.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.want), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
  }
  // Nothing was kept open or locked by the failures.
  EXPECT_EQ(finder.open_port(kPort, 9600), 1);
  EXPECT_EQ(finder.close_port(8), 0);
}

TEST_F(SerialOverPty, PeerHangingUpNeitherCrashesNorHangs) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  hang_up();

  const auto start = Clock::now();
  EXPECT_EQ(serial.read_bytes(kPort, 255), "");  // the 1275 ms limit is not waited out
  serial.write_bytes(kPort, "FA;");
  EXPECT_LT(ms_since(start), 500);

  serial.set_immediate_reads(kPort);
  EXPECT_EQ(serial.read_bytes(kPort, 255), "");
  EXPECT_EQ(serial.bytes_waiting(kPort), 0);
  EXPECT_EQ(serial.close_port(kPort), 1);
}

TEST_F(SerialOverPty, AnAnswerIsKnownCompleteOnlyWithItsTerminatorAndNothingIsLost) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  serial.set_immediate_reads(kPort);
  const int handle = serial.wait_handle(kPort);
  ASSERT_GE(handle, 0);
  pollfd p{handle, POLLIN, 0};

  radio_sends("FA0001");
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(serial.answer_waiting(kPort, "FA"), 0);
  // Taken into the link: the descriptor no longer wakes a wait, the bytes still count.
  EXPECT_EQ(poll(&p, 1, 0), 0);
  EXPECT_EQ(serial.bytes_waiting(kPort), 6);
  radio_sends("4200000;SM");
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(serial.answer_waiting(kPort, "SM"), 0);  // an answer, but not this one
  EXPECT_EQ(serial.answer_waiting(kPort, "FA"), 1);
  EXPECT_EQ(serial.read_bytes(kPort, 5), "FA000");
  EXPECT_EQ(serial.read_bytes(kPort, 255), "14200000;SM");
  EXPECT_EQ(serial.answer_waiting(kPort, "SM"), 0);
  EXPECT_EQ(serial.port_failed(kPort), 0);

  // Bytes that come after the wait took an answer are read with it.
  radio_sends("SM0070;");
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(serial.answer_waiting(kPort, "SM"), 1);
  radio_sends("FA00014200000;");
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(serial.read_bytes(kPort, 255), "SM0070;FA00014200000;");
  // With nothing after them, the taken bytes alone, then nothing.
  radio_sends("ID024;");
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(serial.answer_waiting(kPort, "ID"), 1);
  EXPECT_EQ(serial.read_bytes(kPort, 255), "ID024;");
  EXPECT_EQ(serial.read_bytes(kPort, 255), "");
  EXPECT_EQ(serial.port_failed(kPort), 0);
}

TEST_F(SerialOverPty, AHungUpDeviceIsReportedGoneAndTheNumberOpensAgainWhenItIsBack) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  serial.set_immediate_reads(kPort);
  EXPECT_EQ(serial.port_failed(kPort), 0);
  hang_up();
  EXPECT_EQ(serial.port_failed(kPort), 1);
  EXPECT_EQ(serial.wait_handle(kPort), -1);  // a wait is never woken by the dead line
  EXPECT_EQ(serial.answer_waiting(kPort, "ID"), 0);
  EXPECT_EQ(serial.write_bytes(kPort, "FA;"), 0);
  EXPECT_EQ(serial.close_port(kPort), 1);

  // Away: every try fails, but only the first says so.
  ASSERT_EQ(unlink(folder_.file("com5").c_str()), 0);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(serial.open_port(kPort, 9600), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // Plugged in again: a new device behind the same name.
  SetUp();
  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  serial.set_immediate_reads(kPort);
  EXPECT_EQ(serial.port_failed(kPort), 0);
  radio_sends("ID024;");
  EXPECT_EQ(wait_until_waiting(serial, 6), 6);
  EXPECT_EQ(serial.read_bytes(kPort, 255), "ID024;");
}

// Lets more than the file times' tick of a few milliseconds pass after a link was made, so
// what is made next is later.
void let_the_file_clock_tick() {
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// New pseudo-terminals take the lowest free number: makes them, as other programs would, until
// one has the number of name; returns its master, or -1 when another program took it first.
int take_number_of(const std::string& name) {
  std::vector<int> others;
  int taker = -1;
  for (int i = 0; i < 64 && taker < 0; ++i) {
    const int m = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m < 0 || grantpt(m) != 0 || unlockpt(m) != 0) break;
    if (ptsname(m) == name)
      taker = m;
    else
      others.push_back(m);
  }
  for (int m : others) close(m);
  return taker;
}

// A pseudo-terminal that has gone never comes back, but its number goes to the next new one, of
// any program, while com5 still names it. The panel trying the port again every second then
// met that other terminal: "in use by another program" when its owner held it, and worse, the
// other program's terminal itself when not.
TEST_F(SerialOverPty, APseudoTerminalIsOpenedOnlyThroughALinkMadeForIt) {
  TermiosSerial serial(folder_.path());
  const std::string refusal = std::string(program_invocation_short_name) + ": cannot open com5 (" +
                              folder_.file("com5") +
                              "): the link is older than the pseudo-terminal it names, which is "
                              "not the one it was made for; waiting for the link to be made anew\n";
  // The radio's program back with a new pseudo-terminal, the link made anew.
  auto come_back = [&] {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    const std::string fresh = folder_.file("com5.new");
    ASSERT_EQ(symlink(ptsname(master_), fresh.c_str()), 0);
    ASSERT_EQ(rename(fresh.c_str(), folder_.file("com5").c_str()), 0);
  };
  // Hangs the radio up (the panel holding the port or not) and gives its number to a new
  // pseudo-terminal; then the port must be refused. Tried again when another program on the
  // machine took the number first.
  auto refused_after_hang_up = [&](bool panel_holds_it) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (attempt > 0) come_back();
      if (panel_holds_it && serial.open_port(kPort, 9600) != 1) return false;
      const std::string old_name = ptsname(master_);
      let_the_file_clock_tick();
      hang_up();
      if (panel_holds_it) {
        EXPECT_EQ(serial.port_failed(kPort), 1);
        serial.close_port(kPort);  // the panel lets it go and tries again
      }
      const int taker = take_number_of(old_name);
      if (taker < 0) continue;
      testing::internal::CaptureStderr();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(serial.open_port(kPort, 9600), 0);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), refusal);
      close(taker);
      return true;
    }
    return false;
  };

  ASSERT_EQ(serial.open_port(kPort, 9600), 1);
  ASSERT_EQ(serial.close_port(kPort), 1);
  EXPECT_TRUE(refused_after_hang_up(true)) << "the number was never free for long enough";

  come_back();
  ASSERT_EQ(serial.open_port(kPort, 9600), 1) << "a link made anew opens";
  serial.set_immediate_reads(kPort);
  EXPECT_EQ(serial.write_bytes(kPort, "ID;"), 3);
  EXPECT_EQ(radio_receives(3), "ID;");
  ASSERT_EQ(serial.close_port(kPort), 1);

  // A link made anew whose pseudo-terminal went again before the panel came to open it.
  EXPECT_TRUE(refused_after_hang_up(false)) << "the number was never free for long enough";
}

// A radio on the network: com5 -> radio -> the pseudo-terminal of a tunnel, which makes
// "radio" anew for each new pseudo-terminal when it reconnects. The terminal is judged by the
// link that names it, and a later chmod of it is no new terminal.
TEST_F(SerialOverPty, APseudoTerminalIsJudgedByTheLinkThatNamesIt) {
  const std::string com5 = folder_.file("com5"), radio = folder_.file("radio");
  auto tunnel_links = [&] {
    const std::string fresh = radio + ".new";
    ASSERT_EQ(symlink(ptsname(master_), fresh.c_str()), 0);
    ASSERT_EQ(rename(fresh.c_str(), radio.c_str()), 0);
  };
  auto reconnect = [&] {
    hang_up();
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    tunnel_links();
  };
  auto opens = [&] {
    TermiosSerial serial(folder_.path());
    if (serial.open_port(kPort, 9600) != 1) return false;
    serial.set_immediate_reads(kPort);
    return serial.write_bytes(kPort, "ID;") == 3 && radio_receives(3) == "ID;";
  };
  ASSERT_EQ(unlink(com5.c_str()), 0);
  tunnel_links();
  ASSERT_EQ(symlink("radio", com5.c_str()), 0);

  let_the_file_clock_tick();
  const std::string terminal = ptsname(master_);
  ASSERT_EQ(chmod(terminal.c_str(), 0660), 0);
  ASSERT_EQ(chown(terminal.c_str(), geteuid(), getegid()), 0);
  EXPECT_TRUE(opens()) << "a permission change after the link";

  let_the_file_clock_tick();
  reconnect();
  EXPECT_TRUE(opens()) << "the tunnel reconnected, com5 as it was";

  // A reused number behind the last link is still refused, and the finder, which says only
  // what a user can act on, says this too.
  TermiosSerial serial(folder_.path(), TermiosSerial::OpenReports::actionable_only);
  bool refused = false;
  for (int attempt = 0; attempt < 10 && !refused; ++attempt) {
    if (attempt > 0) reconnect();
    const std::string old_name = ptsname(master_);
    let_the_file_clock_tick();
    hang_up();
    const int taker = take_number_of(old_name);
    if (taker < 0) continue;
    testing::internal::CaptureStderr();
    EXPECT_EQ(serial.open_port(kPort, 9600), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("older than the pseudo-terminal it names"), std::string::npos) << said;
    close(taker);
    refused = true;
  }
  EXPECT_TRUE(refused) << "the number was never free for long enough";
}

// Another user's com<n> link, or one on the way, is neither opened nor replaced, and both
// programs say why.
TEST_F(SerialOverPty, LinksOfAnotherUserLeadNowhere) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user (lchown) needs root";
  constexpr uid_t kOther = 65534;
  const std::string terminal = ptsname(master_);
  ASSERT_EQ(symlink(terminal.c_str(), folder_.file("com6").c_str()), 0);
  ASSERT_EQ(lchown(folder_.file("com6").c_str(), kOther, kOther), 0);
  ASSERT_EQ(symlink(terminal.c_str(), folder_.file("hop").c_str()), 0);
  ASSERT_EQ(lchown(folder_.file("hop").c_str(), kOther, kOther), 0);
  ASSERT_EQ(symlink("hop", folder_.file("com7").c_str()), 0);
  TermiosSerial panel(folder_.path());
  TermiosSerial finder(folder_.path(), TermiosSerial::OpenReports::actionable_only);
  const std::string refusal = "a link of another user (uid 65534), not followed\n";
  for (TermiosSerial* serial : {&panel, &finder}) {
    for (int port : {6, 7}) {
      const std::string name = "com" + std::to_string(port);
      testing::internal::CaptureStderr();
      EXPECT_EQ(serial->open_port(port, 9600), 0) << name;
      EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(program_invocation_short_name) +
                                                            ": cannot open " + name + " (" +
                                                            folder_.file(name) + "): " + refusal);
    }
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(panel.offer_port(6), 0) << "his link is not replaced by an offer";
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::filesystem::read_symlink(folder_.file("com6")), terminal);
  EXPECT_EQ(radio_receives(1, 100), "") << "nothing reached the terminal";
  // The operator's own link to the same terminal opens.
  ASSERT_EQ(lchown(folder_.file("hop").c_str(), 0, 0), 0);
  EXPECT_EQ(panel.open_port(7, 9600), 1);
}

TEST_F(SerialOverPty, LongWritesGoOutWholeAndAStuckLineIsGivenUp) {
  TermiosSerial serial(folder_.path());
  ASSERT_EQ(serial.open_port(kPort, 115200), 1);

  // Far more than the line buffers: only complete when short writes are continued.
  std::string block;
  for (int i = 0; i < 256 * 1024; ++i) block += static_cast<char>(i * 7 % 251);
  std::string received;
  std::thread radio([&] { received = radio_receives(block.size(), 10000); });
  EXPECT_EQ(serial.write_bytes(kPort, block), static_cast<int>(block.size()));
  radio.join();
  EXPECT_TRUE(received == block) << "received " << received.size() << " bytes";

  // Nobody reads now: the write gives up after two seconds without progress.
  const auto start = Clock::now();
  const int written = serial.write_bytes(kPort, block);
  EXPECT_LT(written, static_cast<int>(block.size()));
  EXPECT_GE(ms_since(start), 1500);
  EXPECT_LT(ms_since(start), 7000);  // a pty may free a little room once more

  // A brief write to the same stuck line drops what finds no room, without the wait.
  const auto brief = Clock::now();
  EXPECT_LT(serial.write_bytes_briefly(kPort, block), static_cast<int>(block.size()));
  EXPECT_LT(ms_since(brief), 1000);
  // Once the line is read again, a brief write goes out whole.
  radio_receives(3 * block.size(), 500);
  EXPECT_EQ(serial.write_bytes_briefly(kPort, "ID;"), 3);
  EXPECT_EQ(radio_receives(3), "ID;");
}

TEST_F(SerialOverPty, ACrashWritesTheCrashBytesRemovesTheOfferedLinkAndEndsByItsSignal) {
  // During a tune carrier the mode and power it replaced follow the receive command.
  const struct {
    int sig;
    const char* then;
  } cases[] = {{SIGSEGV, ""}, {SIGABRT, ""}, {SIGBUS, "OM02;PC100;"}};
  for (const auto& [sig, then] : cases) {
    SCOPED_TRACE(sig);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TermiosSerial serial(folder_.path());
      serial.set_crash_bytes(kPort, "RX;", then);  // before the open: taken up when it opens
      if (serial.open_port(kPort, 9600) != 1 || serial.offer_port(9) != 1) _exit(1);
      guard_against_crashes();
      if (sig == SIGABRT) std::abort();
      raise(sig);
      _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(radio_receives(3 + std::strlen(then)), std::string("RX;") + then);
    struct stat st;
    EXPECT_NE(lstat(folder_.file("com9").c_str(), &st), 0) << "link left";
    EXPECT_NE(lstat(folder_.file("com9.offered").c_str(), &st), 0) << "mark left";
  }
}

}  // namespace
}  // namespace veltra
