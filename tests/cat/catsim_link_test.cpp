// The real link over the real serial port against catsim, the emulated radio, on a
// pseudo-terminal: the bytes the panel writes are the bytes a radio gets, and its answers come
// back whole through read_reply.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "cat/cat_link.h"
#include "cat/traffic_log.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_window.h"
#include "platform/linux/termios_serial.h"
#include "speech/panel_speech.h"

extern char** environ;

namespace veltra {
namespace {

constexpr int kPort = 3;

// catsim linked as <scratch>/com3, stopped with the fixture.
class CatsimProcess {
 public:
  CatsimProcess(const std::string& folder, const std::string& radio_id, const std::string& hz) {
    const std::string program = VELTRA_BUILD_DIR "/catsim";
    const std::string link = folder + "/com" + std::to_string(kPort);
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    const char* argv[] = {program.c_str(), "--link",   link.c_str(), "--id", radio_id.c_str(),
                          "--freq",        hz.c_str(), "--delay-ms", "5",    nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) !=
        0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(to_child[0]);
    close(from_child[1]);
    control_ = to_child[1];
    output_ = from_child[0];
    ready_ = pid_ > 0 && first_line_arrives();
  }
  ~CatsimProcess() {
    if (control_ >= 0 && write(control_, "quit\n", 5) == 5) wait_exit(2000);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (control_ >= 0) close(control_);
    if (output_ >= 0) close(output_);
  }
  CatsimProcess(const CatsimProcess&) = delete;
  CatsimProcess& operator=(const CatsimProcess&) = delete;

  // True once catsim has printed its device: its link exists.
  bool ready() const { return ready_; }

 private:
  bool first_line_arrives() {
    std::string line;
    pollfd fd{output_, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&fd, 1, 5000) > 0) {
      char buffer[256];
      const ssize_t n = read(output_, buffer, sizeof(buffer));
      if (n <= 0) return false;
      line.append(buffer, static_cast<size_t>(n));
    }
    return line.find('\n') != std::string::npos;
  }
  void wait_exit(int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  pid_t pid_ = -1;
  int control_ = -1;
  int output_ = -1;
  bool ready_ = false;
};

struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    char name[] = "/tmp/catsim-link-XXXXXX";
    path = mkdtemp(name) ? name : "";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The panel on the real serial port at 9600 baud, 8N2, with the traffic log in fake files.
struct PanelOnPort {
  TermiosSerial serial;
  FakeSound sound;
  FakeWindow window;
  FakeFiles files;
  FakeClock clock;
  FakeRandom random;
  Platform os{serial, sound, window, files, clock, random};
  WordPlayer words{sound, files, "wave/"};
  Panel p{RadioState{}, os, words, WindowEvent{}};
  RadioState& s = p.state;
  bool open = false;

  explicit PanelOnPort(const std::string& ports_folder) : serial(ports_folder) {
    open = serial.open_port(kPort, 9600) == 1;
    serial.set_immediate_reads(kPort);
    serial.set_format(kPort, 8, 0, 2);
    s.com_port = kPort;
    s.baud_rate = 9600;
    s.log_traffic = 1;
    open_traffic_log(p);
  }
  ~PanelOnPort() {
    close_traffic_log(p);
    serial.close_port(kPort);
  }

  // The pause word plays in no time on the fake sound, so the radio's time to answer is
  // waited for here: until its whole answer is in (at most 2 s).
  std::string ask(const std::string& question) {
    send_command(p, question);
    speak_pause(p);
    for (int waited = 0; waited < 2000 && !serial.answer_waiting(kPort, question.substr(0, 2));
         waited += 5) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return read_reply(p);
  }
  void set(const std::string& command) { send_command(p, command); }
  std::string logged() const {
    const auto log = files.files.find("debug.dat");
    if (log == files.files.end()) return "";
    std::string lines = log->second;
    for (int i = 0; i < 2; ++i) lines.erase(0, lines.find("\r\n") + 2);  // the header
    return lines;
  }
};

TEST(CatsimLink, IdentityAndFrequencyRoundTrip) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  CatsimProcess radio(scratch.path, "24", "7100000");
  ASSERT_TRUE(radio.ready()) << "catsim did not start; is the catsim target built?";
  PanelOnPort panel(scratch.path);
  ASSERT_TRUE(panel.open);

  EXPECT_EQ(panel.ask("ID"), "ID024;");

  panel.set("FA00014200000");
  EXPECT_EQ(panel.ask("FA"), "FA00014200000;");

  EXPECT_EQ(panel.logged(),
            "TX=ID;\r\nRX=ID024;\r\nTX=FA00014200000;\r\nTX=FA;\r\nRX=FA00014200000;\r\n");
}

}  // namespace
}  // namespace veltra
