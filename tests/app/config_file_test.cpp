/*
 * Checks read_config_file against real files on disk: how each line's setting is taken, what is
 * reported for a wrong line, and which files are found, passed over or refused. The fixture moves
 * every test into a fresh temporary folder, where the name "veltra.cfg" is then resolved. Its read
 * method writes that file and returns the resulting state, or nothing when the call fails. Reports
 * gather in a list that lasts for the whole test, so the tables that compare reports clear it
 * before each case.
 */
#include "app/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_serial.h"
#include "platform/fakes/fake_sound.h"
#include "platform/fakes/fake_window.h"
#include "platform/linux/posix_files.h"
#include "speech/word_player.h"

namespace veltra {
namespace {

// Runs each case in its own scratch folder, reading a real "veltra.cfg" from the disk.
class ConfigFileTest : public ::testing::Test {
 protected:
  // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
  // array. The working folder belongs to the whole process, which is why the old one is kept for
  // TearDown.
  void SetUp() override {
    char pattern[] = "/tmp/veltra-cfg-XXXXXX";
    folder_ = mkdtemp(pattern);
    // getcwd returns the buffer it was given, or null on failure, so comparing the pointers is a
    // test for success.
    ASSERT_EQ(getcwd(old_cwd_, sizeof old_cwd_), old_cwd_);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }
  // The file goes first and the working folder is restored next, because rmdir removes only an
  // empty folder. A test that makes a file of another name must delete it itself.
  void TearDown() override {
    std::remove("veltra.cfg");
    EXPECT_EQ(chdir(old_cwd_), 0);
    rmdir(folder_.c_str());
  }

  std::optional<RadioState> read(const std::string& content) {
    {
      // The inner block closes the stream, so the whole content is on disk before it is read.
      // Opening it empties the file of an earlier case, and binary mode keeps the line endings as
      // the case gives them.
      std::ofstream out("veltra.cfg", std::ios::binary);
      out << content;
    }
    return read_existing();
  }
  // Reads whatever the folder holds, for tests that prepare the file themselves. Every call starts
  // from a new RadioState, so a setting the file does not give shows its default and nothing
  // carries over from the case before.
  std::optional<RadioState> read_existing() {
    Panel p{RadioState{}, os_, words_, WindowEvent{}};
    if (!read_config_file(p)) return std::nullopt;
    return p.state;
  }

  FakeSerial serial_;
  FakeSound sound_;
  FakeWindow window_;
  // The real file system, with its reports kept for the test.
  struct ReportingFiles : PosixFiles {
    // Reports are kept in the order they are made. Tests compare the whole list, so an extra,
    // missing or reordered report fails them too.
    std::vector<std::string> lines;
    void report(const std::string& line) override { lines.push_back(line); }
  };
  ReportingFiles files_;
  // A second name for the same object, used where a test looks at the reports and not at the
  // files.
  ReportingFiles& reports_ = files_;
  FakeClock clock_;
  FakeRandom random_;
  Platform os_{serial_, sound_, window_, files_, clock_, random_};
  // The player keeps references to sound_ and files_. Members are built in the order they are
  // declared, so those two must stay above it.
  WordPlayer words_{sound_, files_, "wave/"};
  std::string folder_;
  char old_cwd_[4096] = {};
  // The nine positional lines, for cases that add lines after them.
  const std::string nine_lines =
      "com=3\nspeed=9600\nPower=100\nSWR=0\nTUN=0\nBandopt=7\nPowCtl=0\nRelays=0\nDebug=0\n";
};

// The place of a line decides its setting, not its label: "Relays=7" in eighth place gives relay
// port 7 although the seven lines before it are single letters. Within a line the place of the
// character counts as well, so "SWR=123" gives 1 and "TUN=19" gives carrier_only, the option for
// 1.
TEST_F(ConfigFileTest, TakesEachSettingByPositionOrLength) {
  struct Case {
    const char* name;
    std::string file;
    int com, baud, power, swr;
    TunerOption tuner;
    int power_control, relay, log;
    // Compared as text, where "" means that no highest band was taken.
    const char* band_option;
  } cases[] = {
      {"full file, CR LF",
       "com=12\r\nspeed=38400\r\nPower=200\r\nSWR=1\r\nTUN=2\r\nBandopt=7\r\nPowCtl=1\r\n"
       "Relays=15\r\nDebug=1\r\n",
       12, 38400, 200, 1, TunerOption::tuner_then_carrier, 1, 15, 1, "7"},
      {"one-digit port, LF endings", "com=3\nspeed=9600\nPower=50\nSWR=0\n", 3, 9600, 50, 0,
       TunerOption::tuner, 0, 0, 0, ""},
      {"CR endings", "com=5\rspeed=4800\rPower=5\r", 5, 4800, 5, 0, TunerOption::tuner, 0, 0, 0,
       ""},
      {"port line with a trailing blank reads its last character", "com=12 \nspeed=9600\n", 0, 9600,
       100, 0, TunerOption::tuner, 0, 0, 0, ""},
      {"power line of 10 characters keeps 100", "com=3\nspeed=9600\nPower=1000\n", 3, 9600, 100, 0,
       TunerOption::tuner, 0, 0, 0, ""},
      {"only the digit at character 5 counts", "com=3\nspeed=9600\nPower=100\nSWR=123\nTUN=19\n", 3,
       9600, 100, 1, TunerOption::carrier_only, 0, 0, 0, ""},
      {"relay of 8 characters", "a\nb\nc\nd\ne\nf\ng\nRelays=7\nDebug=0\n", 0, 9600, 100, 0,
       TunerOption::tuner, 0, 7, 0, ""},
      {"empty relay line", "a\nb\nc\nd\ne\nf\ng\n\nDebug=1\n", 0, 9600, 100, 0, TunerOption::tuner,
       0, 0, 1, ""},
      {"two lines only", "com=4\r\nspeed=19200\r\n", 4, 19200, 100, 0, TunerOption::tuner, 0, 0, 0,
       ""},
      {"non-digits give 0, an unusable speed or power its default",
       "com=x\nspeed=fast\nPower=abc\nSWR=y\n", 0, 9600, 100, 0, TunerOption::tuner, 0, 0, 0, ""},
      {"a label too short for its position", "com=3\nspeed=9600\nP\nS\nT\nBand\nPow\n", 3, 9600,
       100, 0, TunerOption::tuner, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const auto s = read(c.file);
    // A fatal check, since the lines after it look into the optional; the case name tells which
    // row of the table failed.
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

// A missing file shows only in the false result; no report line is written for it.
TEST_F(ConfigFileTest, MissingFileIsReported) {
  EXPECT_FALSE(read_existing());
  EXPECT_TRUE(reports_.lines.empty());
}

TEST_F(ConfigFileTest, EachWrongLineIsNamedWithWhatWasTakenInstead) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> reports;
    int com, baud;
  } cases[] = {
      {"a sound file",
       "com=3\r\nspeed=9600\r\nPower=100\r\nSWR=0\r\nTUN=0\r\nBandopt=7\r\n"
       "PowCtl=0\r\nRelays=0\r\nDebug=1\r\n",
       {},
       3,
       9600},
      {"an empty file",
       "",
       {"veltra.cfg line 1 is missing: no port number from 1 to 99 at its end; no port is opened "
        "(sondrik finds the radio and writes this line)",
        "veltra.cfg line 2 is missing: no serial speed after \"speed=\" (1200, 2400, 4800, 9600, "
        "19200, 38400, ...); 9600 baud taken"},
       0,
       9600},
      {"a port that is not a number, an unsupported speed",
       "com=xy\nspeed=12345\n",
       {"veltra.cfg line 1 \"com=xy\": no port number from 1 to 99 at its end; no port is opened "
        "(sondrik finds the radio and writes this line)",
        "veltra.cfg line 2 \"speed=12345\": no serial speed after \"speed=\" (1200, 2400, 4800, "
        "9600, 19200, 38400, ...); 9600 baud taken"},
       0,
       9600},
      {"binary",
       std::string("\x7f\x45\x4c\x46\x02\x01\x00\x00\n\xff\xfe", 11),
       {"veltra.cfg line 1 \"?ELF????\": no port number from 1 to 99 at its end; no port is "
        "opened (sondrik finds the radio and writes this line)",
        "veltra.cfg line 2 \"??\": no serial speed after \"speed=\" (1200, 2400, 4800, 9600, "
        "19200, 38400, ...); 9600 baud taken"},
       0,
       9600},
      {"settings out of their ranges",
       "com=3\nspeed=4800\nPower=-50\nSWR=x\nTUN=5\nBandopt=9\nPowCtl=2\nRelays=3\nDebug=\n",
       {"veltra.cfg line 3 \"Power=-50\": the power is not a number; 100 watts taken",
        "veltra.cfg line 4 \"SWR=x\": no digit at character 5 for the SWR announcement; 0 taken",
        "veltra.cfg line 5 \"TUN=5\": the tuner option is 0 to 2; 0 taken",
        "veltra.cfg line 6 \"Bandopt=9\": character 9 is the highest band: 1, 6, 2 or 7; no "
        "highest band taken",
        "veltra.cfg line 7 \"PowCtl=2\": the power switching is 0 to 1; 0 taken",
        "veltra.cfg line 8 \"Relays=3\": the relay port is the radio's own port; no relay (0) "
        "taken",
        "veltra.cfg line 9 \"Debug=\": no digit at character 7 for the traffic log; 0 taken"},
       3,
       4800},
      {"trailing blanks after the numbers, as the panel always read them",
       "com=3 \nspeed=19200 \nPower=50 \nSWR=1\nTUN=1\nBandopt=2\nPowCtl=1\nRelays=7 \n",
       {},
       3,
       19200},
      {"a power line of 10 characters",
       "com=3\nspeed=9600\nPower=1000\n",
       {"veltra.cfg line 3 \"Power=1000\": the power is 1 to 3 digits after a 6-character label; "
        "100 watts taken"},
       3,
       9600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.lines.clear();
    const auto s = read(c.file);
    ASSERT_TRUE(s);
    EXPECT_EQ(reports_.lines, c.reports);
    EXPECT_EQ(s->com_port, c.com);
    EXPECT_EQ(s->baud_rate, c.baud);
    if (c.reports.size() == 7) {
      EXPECT_EQ(s->power_watts, 100);
      EXPECT_EQ(s->tuner_option, TunerOption::tuner);
      EXPECT_EQ(s->band_option, "");
      EXPECT_EQ(s->power_control, 0);
      EXPECT_EQ(s->relay_port, 0);
    }
  }
}

TEST_F(ConfigFileTest, ControlLinesAreOptionalLinesAfterTheNine) {
  // Debug is 1 here, so that the check of log_traffic shows the ninth line still being read when
  // others follow it.
  const std::string nine =
      "com=3\r\nspeed=9600\r\nPower=100\r\nSWR=0\r\nTUN=0\r\nBandopt=7\r\nPowCtl=0\r\n"
      "Relays=0\r\nDebug=1\r\n";
  struct Case {
    const char* name;
    std::string file;
    // Without lines of their own DTR is off and RTS is on; the value "system" gives kLineAsOpened.
    int dtr, rts;
    std::vector<std::string> reports;
  } cases[] = {
      {"an old file of nine lines: DTR off, RTS on", nine, kLineOff, kLineOn, {}},
      {"a short file", "com=3\r\nspeed=9600\r\n", kLineOff, kLineOn, {}},
      {"both set, any letter case and blanks",
       nine + "dtr = ON\r\nRTS=System\r\n",
       kLineOn,
       kLineAsOpened,
       {}},
      {"in any order after other lines, which are left alone",
       nine + "my notes\r\nRTS=off\r\nDTR=system\r\n",
       kLineAsOpened,
       kLineOff,
       {}},
      {"the last of two counts", nine + "DTR=on\nDTR=off\n", kLineOff, kLineOn, {}},
      {"a wrong value keeps what stood",
       nine + "DTR=high\nRTS=0\n",
       kLineOff,
       kLineOn,
       {"veltra.cfg line 10 \"DTR=high\": the line is on, off or system; off taken",
        "veltra.cfg line 11 \"RTS=0\": the line is on, off or system; on taken"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.lines.clear();
    const auto s = read(c.file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->dtr_line, c.dtr);
    EXPECT_EQ(s->rts_line, c.rts);
    EXPECT_EQ(reports_.lines, c.reports);
    // Only the two-line file is shorter than the nine lines, so it alone expects 0.
    EXPECT_EQ(s->log_traffic, c.file == nine || c.file.size() > nine.size() ? 1 : 0);
  }
  // Within the nine lines such a text is only the setting of its place.
  const auto s = read("com=3\nspeed=9600\nDTR=on\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->dtr_line, kLineOff);
}

TEST_F(ConfigFileTest, FoundWhateverTheLetterCaseOfItsName) {
  {
    // Written directly, because read() always uses the lower-case name.
    std::ofstream out("VELTRA.CFG", std::ios::binary);
    out << "com=7\r\nspeed=19200\r\n";
  }
  auto s = read_existing();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->com_port, 7);
  // The exact spelling wins over another one.
  s = read("com=4\r\nspeed=9600\r\n");
  // Both files now lie in the folder, since this relies on a file system that tells letter case
  // apart. Port 4 can only come from "veltra.cfg"; the other one would give 7.
  ASSERT_TRUE(s);
  EXPECT_EQ(s->com_port, 4);
  // TearDown deletes only "veltra.cfg", and with this file left behind the folder could not be
  // removed.
  std::remove("VELTRA.CFG");
}

// Another user's spelling in a folder he may write to does not choose the operator's port.
TEST_F(ConfigFileTest, AnotherUsersSpellingIsPassedOverForTheOperatorsOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  {
    std::ofstream out("VELTRA.CFG", std::ios::binary);
    out << "com=7\r\nspeed=19200\r\n";
  }
  // Relay port 99 is a marker: it stands only in the file that is about to be refused. If any of
  // that file's settings were mixed into the result, relay_port would not be 0 below.
  ASSERT_TRUE(
      read("com=4\r\nspeed=9600\r\nPower=100\r\nSWR=0\r\nTUN=0\r\nBandopt=7\r\n"
           "PowCtl=0\r\nRelays=99\r\n"));
  // The test runs as user 0 here, so an owner of 65534 makes the file somebody else's.
  ASSERT_EQ(chown("veltra.cfg", 65534, 65534), 0);
  auto s = read_existing();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->com_port, 7);
  EXPECT_EQ(s->relay_port, 0);
  const std::vector<std::string> refused = {
      "veltra.cfg is not used (a file of another user (uid 65534))"};
  // The list was not cleared since the test began, so this also shows that the earlier read
  // reported nothing.
  EXPECT_EQ(reports_.lines, refused);
  // Only his: not read at all.
  std::remove("VELTRA.CFG");
  reports_.lines.clear();
  // With no other spelling to fall back on, the result is the same as for a missing file, but the
  // refusal is still reported.
  EXPECT_FALSE(read_existing());
  EXPECT_EQ(reports_.lines, refused);
}

// Each case puts something else in the file's place. Opening a FIFO for reading normally waits for
// a writer, and /dev/zero never comes to an end, so a reader has to look at the kind of file
// before it reads.
TEST_F(ConfigFileTest, AnythingButASmallRegularFileIsRefusedAtOnce) {
  struct Case {
    const char* name;
    // A fatal check inside one of these functions leaves only that function; the loop still goes
    // on to the read.
    std::function<void()> make;
    const char* why;
  } cases[] = {
      {"a FIFO", [] { ASSERT_EQ(mkfifo("veltra.cfg", 0644), 0); }, "a FIFO, not a file"},
      {"a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "veltra.cfg"), 0); },
       "a device, not a file"},
      {"a folder", [] { ASSERT_EQ(mkdir("veltra.cfg", 0755), 0); }, "a folder, not a file"},
      {"a 50 MB file",
       [] {
         std::ofstream("veltra.cfg") << "com=3\n";
         // Stretches the file to 50 * 1024 * 1024 bytes without writing them. It begins with a
         // valid port line, so its size is the only ground for refusing it.
         ASSERT_EQ(truncate("veltra.cfg", 50 << 20), 0);
       },
       "larger than 512 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.lines.clear();
    c.make();
    alarm(10);  // a read that blocks fails the test instead of hanging it
    EXPECT_FALSE(read_existing());
    // Takes the alarm back; left running, it would end the whole process during a later case or
    // test.
    alarm(0);
    EXPECT_EQ(reports_.lines,
              std::vector<std::string>{"veltra.cfg cannot be read (" + std::string(c.why) + ")"});
    // Copes with the folder as well as the files, and removes the link itself, not /dev/zero. The
    // name has to be free again, since mkfifo, symlink and mkdir fail on one that exists.
    std::filesystem::remove_all("veltra.cfg");
  }
}

TEST_F(ConfigFileTest, OptionalKeyValueLinesAfterTheNinthChooseTheSpeech) {
  struct Case {
    std::string extra;  // lines after the ninth
    int dispatcher;
    const char* language;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"", 0, "en", {}},
      {"Speech=dispatcher\n", 1, "en", {}},
      {"DTR=off\nRTS=on\n speech = Dispatcher \r\nLanguage=DE\n", 1, "de", {}},
      {"Speech=dispatcher\nSpeech=wave\n", 0, "en", {}},  // the last one counts
      {"a note\nspeech dispatcher\n=\n", 0, "en", {}},    // no key=value: not read
      {"Speech=loud\n",
       0,
       "en",
       {"veltra.cfg line 10 \"Speech=loud\": Speech= is \"dispatcher\" or \"wave\"; "
        "the recorded words taken"}},
  };
  for (const Case& c : cases) {
    reports_.lines.clear();
    const auto s = read(nine_lines + c.extra);
    ASSERT_TRUE(s) << c.extra;
    EXPECT_EQ(s->speech_dispatcher, c.dispatcher) << c.extra;
    EXPECT_EQ(std::string(s->speech_language), c.language) << c.extra;
    EXPECT_EQ(reports_.lines, c.reports) << c.extra;
    // nine_lines ends with "Debug=0", and no added line may change that.
    EXPECT_EQ(s->log_traffic, 0) << c.extra;
  }
  // An option in a positional line's place is not one.
  const auto s = read("com=3\nspeed=9600\nSpeech=dispatcher\n");
  // The third line is the place of the power setting, so the speech choice keeps its default.
  ASSERT_TRUE(s);
  EXPECT_EQ(s->speech_dispatcher, 0);
}

// The key is accepted in two spellings, "Colours" and "COLORS". A wrong value keeps the scheme
// chosen so far and not the default: "black" after "dark" leaves dark, and the report says so.
TEST_F(ConfigFileTest, OptionalColoursLineChoosesTheScheme) {
  struct Case {
    std::string extra;  // lines after the ninth
    ColourScheme scheme;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"", ColourScheme::light, {}},
      {"Colours=dark\n", ColourScheme::dark, {}},
      {"Speech=wave\r\n COLORS = Dark \r\n", ColourScheme::dark, {}},
      {"Colours=dark\nColours=light\n", ColourScheme::light, {}},  // the last one counts
      {"Colours=\n",
       ColourScheme::light,
       {"veltra.cfg line 10 \"Colours=\": Colours= is \"light\" or \"dark\"; light taken"}},
      {"Colours=dark\nColours=black\n",
       ColourScheme::dark,
       {"veltra.cfg line 11 \"Colours=black\": Colours= is \"light\" or \"dark\"; dark taken"}},
  };
  for (const Case& c : cases) {
    reports_.lines.clear();
    const auto s = read(nine_lines + c.extra);
    ASSERT_TRUE(s) << c.extra;
    EXPECT_EQ(s->colours, c.scheme) << c.extra;
    EXPECT_EQ(reports_.lines, c.reports) << c.extra;
  }
  // In a positional line's place it is no option.
  const auto s = read("com=3\nspeed=9600\nColours=dark\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->colours, ColourScheme::light);
}

TEST_F(ConfigFileTest, VerbosityLineChoosesBriefReadouts) {
  const std::string nine =
      "com=3\nspeed=9600\nPower=100\nSWR=0\nTUN=0\nBandopt=7\nPowCtl=0\nRelays=0\nDebug=0\n";
  struct Case {
    std::string extra;
    // 1 makes the readouts leave out unit words such as "mhz" and "watts".
    int brief;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"", 0, {}},
      {"Verbosity=brief\n", 1, {}},
      {"Speech=dispatcher\n VERBOSITY = Brief \r\nDTR=off\n", 1, {}},
      {"Verbosity=brief\nVerbosity=full\n", 0, {}},  // the last one counts
      {"Verbosity=short\n",
       0,
       {"veltra.cfg line 10 \"Verbosity=short\": Verbosity= is \"brief\" or \"full\"; "
        "the full readouts taken"}},
  };
  for (const Case& c : cases) {
    reports_.lines.clear();
    const auto s = read(nine + c.extra);
    ASSERT_TRUE(s) << c.extra;
    EXPECT_EQ(s->brief_readouts, c.brief) << c.extra;
    EXPECT_EQ(reports_.lines, c.reports) << c.extra;
  }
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
