#include "app/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_serial.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_window.h"
#include "platform/linux/posix_files.h"

namespace veltra {
namespace {

// Runs each case in its own scratch folder, reading a real "veltra.cfg" from the disk.
class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltra-cfg-XXXXXX";
    folder_ = mkdtemp(pattern);
    ASSERT_EQ(getcwd(old_cwd_, sizeof old_cwd_), old_cwd_);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    std::remove("veltra.cfg");
    EXPECT_EQ(chdir(old_cwd_), 0);
    rmdir(folder_.c_str());
  }

  std::optional<RadioState> read(const std::string& content) {
    {
      std::ofstream out("veltra.cfg", std::ios::binary);
      out << content;
    }
    return read_existing();
  }
  std::optional<RadioState> read_existing() {
    Panel p{RadioState{}, os_, words_, WindowEvent{}};
    if (!read_config_file(p)) return std::nullopt;
    return p.state;
  }

  FakeSerial serial_;
  FakeSound sound_;
  FakeWindow window_;
  PosixFiles files_;
  FakeClock clock_;
  FakeRandom random_;
  Platform os_{serial_, sound_, window_, files_, clock_, random_};
  WordPlayer words_{sound_, files_, "wave/"};
  std::string folder_;
  char old_cwd_[4096] = {};
};

TEST_F(ConfigFileTest, TakesEachSettingByPositionOrLength) {
  struct Case {
    const char* name;
    std::string file;
    int com, baud, power, swr, tuner, power_control, relay, log;
    const char* band_option;
  } cases[] = {
      {"full file, CR LF",
       "com=12\r\nspeed=38400\r\nPower=200\r\nSWR=1\r\nTUN=2\r\nBandopt=7\r\nPowCtl=1\r\n"
       "Relays=12\r\nDebug=1\r\n",
       12, 38400, 200, 1, 2, 1, 12, 1, "7"},
      {"one-digit port, LF endings", "com=3\nspeed=9600\nPower=50\nSWR=0\n", 3, 9600, 50, 0, 0, 0,
       0, 0, ""},
      {"CR endings", "com=5\rspeed=4800\rPower=5\r", 5, 4800, 5, 0, 0, 0, 0, 0, ""},
      {"port line with a trailing blank reads its last character", "com=12 \nspeed=9600\n", 0, 9600,
       100, 0, 0, 0, 0, 0, ""},
      {"power line of 10 characters keeps 100", "com=3\nspeed=9600\nPower=1000\n", 3, 9600, 100, 0,
       0, 0, 0, 0, ""},
      {"only the digit at character 5 counts", "com=3\nspeed=9600\nPower=100\nSWR=123\nTUN=19\n", 3,
       9600, 100, 1, 1, 0, 0, 0, ""},
      {"relay of 8 characters", "a\nb\nc\nd\ne\nf\ng\nRelays=7\nDebug=0\n", 0, 0, 100, 0, 0, 0, 7,
       0, ""},
      {"empty relay line", "a\nb\nc\nd\ne\nf\ng\n\nDebug=1\n", 0, 0, 100, 0, 0, 0, 0, 1, ""},
      {"two lines only", "com=4\r\nspeed=19200\r\n", 4, 19200, 100, 0, 0, 0, 0, 0, ""},
      {"non-digits give 0", "com=x\nspeed=fast\nPower=abc\nSWR=y\n", 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {"a label too short for its position", "com=3\nspeed=9600\nP\nS\nT\nBand\nPow\n", 3, 9600,
       100, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const auto s = read(c.file);
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->com_port, c.com) << c.name;
    EXPECT_EQ(s->baud_rate, c.baud) << c.name;
    EXPECT_EQ(s->power_watts, c.power) << c.name;
    EXPECT_EQ(s->swr_announce, c.swr) << c.name;
    EXPECT_EQ(s->tuner_option, c.tuner) << c.name;
    EXPECT_EQ(s->power_control, c.power_control) << c.name;
    EXPECT_EQ(s->relay_port, c.relay) << c.name;
    EXPECT_EQ(s->log_traffic, c.log) << c.name;
    EXPECT_EQ(s->band_option, c.band_option) << c.name;
  }
}

TEST_F(ConfigFileTest, MissingFileIsReported) {
  EXPECT_FALSE(read_existing());
}

TEST_F(ConfigFileTest, OverlongLineIsCutToATextField) {
  // 300 characters: the field keeps 255, so the port is the 255th character, not the last.
  std::string line1 = std::string(254, 'x') + "7" + std::string(45, 'y');
  const auto s = read(line1 + "\nspeed=9600\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->com_port, 7);
}

}  // namespace
}  // namespace veltra
