/*
 * Runs run_finder from start to end over the fixture's fake ports, console, sound and files, and
 * checks its exit status, its console lines, its spoken words and the files it leaves. A run
 * announces itself, searches the ports, reports the port and speed of a radio that answers, and
 * then rewrites the configuration file. Lines, words and port traffic share one journal, which is
 * how the tests can compare their order. Tests with a table reuse one fixture for several runs,
 * and call start_again_with before each to drop the journal, the port states and the files of the
 * run before.
 */
#include "finder/finder_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "finder_fixture.h"

namespace veltra {
namespace {

using V = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// Ends every line, the last one too, with CR LF; no lines give an empty string.
std::string crlf(const V& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Both ends are included: numbered(3, 19) gives the 17 lines L3 to L19, each named after its line
// number, so a shifted line shows up at once.
V numbered(int from, int to) {
  V out;
  for (int i = from; i <= to; ++i) out.push_back("L" + std::to_string(i));
  return out;
}

const V kSample{"com=3",     "speed=9600", "Power=100", "SWR=0",  "TUN=0",
                "Bandopt=7", "PowCtl=0",   "Relay=0",   "Debug=1"};

// Adds what repeated runs need. The fixture's radios, the ports present and the failure switches
// of the files are not reset by start_again_with; a test that changes them between cases must set
// them again itself.
class FinderFlow : public FinderFixture {
 protected:
  // A new run over these files (besides the recordings), with nothing journalled yet.
  void start_again_with(const Files& before) {
    journal.clear();
    serial.ports.clear();
    // other_files() returns a new map, so erasing from files.files does not disturb this loop. The
    // recordings are left out of that map and so stay for the next run.
    for (const auto& [name, content] : other_files()) files.files.erase(name);
    // insert() keeps an entry that already exists, so the old files have to be erased first.
    files.files.insert(before.begin(), before.end());
  }
  V last_words(std::size_t n) const {
    V w = spoken();
    // With fewer than n words spoken, all of them are returned; without min() the iterator would
    // start before the beginning.
    return V(w.end() - static_cast<long>(std::min(n, w.size())), w.end());
  }
};

TEST_F(FinderFlow, AnnouncesSearchesAndSpeaksPortAndSpeed) {
  // Neither value is the one in kSample (com=3, speed=9600), so the check of the file below proves
  // that both lines were replaced. Port 12 also shows that numbers are spoken digit by digit.
  radio_at(12, 4800);
  files.files["veltra.cfg"] = crlf(kSample);
  // Zero is the status a shell takes as success, here for a radio found and the file written.
  EXPECT_EQ(run_finder(f), 0);

  EXPECT_EQ(lines().front(), "*** Sondrik V1.0d ***");
  const V all = lines();
  const V result(all.end() - 3, all.end());
  EXPECT_EQ(result, (V{"Com: 12 ", "Radio found on com12 at 4800 baud",
                       "Configuration file updated: veltra.cfg now has com=12 speed=4800"}));
  const V w = spoken();
  // Stops the test here if there are too few words, as w.begin() + 6 on the next line would run
  // past the end.
  ASSERT_GE(w.size(), 6u);
  EXPECT_EQ(V(w.begin(), w.begin() + 6), (V{"sondrikv", "1", "point", "0", "sondriks", "fcps"}));
  EXPECT_EQ(last_words(12), (V{"radiofound", "1", "2", "speed", "4", "8", "0", "0", "baud", "delay",
                               "delay", "cfuep"}));
  EXPECT_EQ(files.files["veltra.cfg"], crlf({"com=12", "speed=4800", "Power=100", "SWR=0", "TUN=0",
                                             "Bandopt=7", "PowCtl=0", "Relay=0", "Debug=1"}));
  // The rewrite comes after the search is over, with every port closed.
  EXPECT_FALSE(serial.any_open());
}

TEST_F(FinderFlow, RewritesTheLastFilePresentKeepingLinesThreeToNineteen) {
  struct Case {
    const char* name;
    Files before;
    Files after;
  };
  // The two lines each rewritten file starts with; they match the radio put at port 5 with 38400
  // baud for every case.
  const std::string head = crlf({"com=5", "speed=38400"});
  // Lines 4 and 5 empty (no SWR and tuner settings): PowCtl and Debug stay lines 7 and 9.
  V with_gaps = kSample;
  with_gaps[3] = with_gaps[4] = "";
  // Of quenda.cfg, zarbel.cfg and veltra.cfg, the last one present in that order is rewritten,
  // whatever the case of its name, and the others stay untouched. CR, LF and CR LF each end a line
  // and come out as CR LF: "a\nb\nc\rd\n\ne" has six lines, of which c, d, the empty one and e
  // remain after the head. A file with fewer than two lines still gets both.
  const Case cases[] = {
      {"sample file",
       {{"veltra.cfg", crlf(kSample)}},
       {{"veltra.cfg", head + crlf(V(kSample.begin() + 2, kSample.end()))}}},
      {"25 lines",
       {{"veltra.cfg", crlf(numbered(1, 25))}},
       {{"veltra.cfg", head + crlf(numbered(3, 19))}, {"veltra.cfg.bad", crlf(numbered(1, 25))}}},
      {"empty lines keep their places",
       {{"veltra.cfg", crlf(with_gaps)}},
       {{"veltra.cfg", head + crlf(V(with_gaps.begin() + 2, with_gaps.end()))}}},
      {"zarbel and veltra",
       {{"zarbel.cfg", "Z1\r\nZ2\r\nZ3\r\n"}, {"veltra.cfg", "V1\r\nV2\r\nV3\r\n"}},
       {{"zarbel.cfg", "Z1\r\nZ2\r\nZ3\r\n"}, {"veltra.cfg", head + "V3\r\n"}}},
      {"quenda and zarbel",
       {{"quenda.cfg", "Q1\r\n"}, {"zarbel.cfg", "Z1\r\nZ2\r\nZ3\r\n"}},
       {{"quenda.cfg", "Q1\r\n"}, {"zarbel.cfg", head + "Z3\r\n"}}},
      {"quenda alone", {{"quenda.cfg", "Q1\r\nQ2\r\nQ3\r\n"}}, {{"quenda.cfg", head + "Q3\r\n"}}},
      {"LF and CR line ends, no final line end",
       {{"veltra.cfg", "a\nb\nc\rd\n\ne"}},
       {{"veltra.cfg", head + crlf({"c", "d", "", "e"})}}},
      {"a file of one line", {{"veltra.cfg", "com=1"}}, {{"veltra.cfg", head}}},
      {"an empty file", {{"veltra.cfg", ""}}, {{"veltra.cfg", head}}},
      {"a name in capitals is rewritten under that name",
       {{"VELTRA.CFG", crlf(kSample)}, {"zarbel.cfg", "Z1\r\n"}},
       {{"VELTRA.CFG", head + crlf(V(kSample.begin() + 2, kSample.end()))},
        {"zarbel.cfg", "Z1\r\n"}}},
      {"the temporary of a killed rewrite is cleared",
       {{"Zarbel.Cfg", "Z1\r\n"}, {"Zarbel.Cfg.tmpAbc123", "half"}},
       {{"Zarbel.Cfg", head}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_again_with(c.before);
    radio_at(5, 38400);
    run_finder(f);
    // The whole set of files is compared, so a temporary or a copy left behind by mistake fails
    // the case too.
    EXPECT_EQ(other_files(), c.after);
    EXPECT_EQ(last_words(2), (V{"delay", "cfuep"}));
  }
}

TEST_F(FinderFlow, LinesTheRewriteLosesAreKeptInACopyAsideAndNamed) {
  const std::string head = crlf({"com=5", "speed=38400"});
  V long_line = numbered(1, 9);
  long_line[3] = std::string(300, 'x');
  V sparse = numbered(1, 19);
  sparse.insert(sparse.end(), {"", "L21", "", "L23", "L24", "", ""});
  struct Case {
    const char* name;
    Files before;
    Files after;
    V reports;
  } cases[] = {
      {"25 lines",
       {{"veltra.cfg", crlf(numbered(1, 25))}},
       {{"veltra.cfg", head + crlf(numbered(3, 19))}, {"veltra.cfg.bad", crlf(numbered(1, 25))}},
       {"veltra.cfg: the rewrite loses lines 20 to 25 (only 19 are kept); the whole file is kept "
        "as veltra.cfg.bad"}},
      {"a line longer than a line holds, and earlier copies",
       {{"VELTRA.cfg", crlf(long_line)}, {"VELTRA.cfg.bad", "first"}},
       {{"VELTRA.cfg", head + crlf({"L3", std::string(255, 'x'), "L5", "L6", "L7", "L8", "L9"})},
        {"VELTRA.cfg.bad", "first"},
        {"VELTRA.cfg.bad.1", crlf(long_line)}},
       {"VELTRA.cfg: the rewrite loses line 4 (cut to 255 characters); the whole file is kept as "
        "VELTRA.cfg.bad.1"}},
      {"empty lines after line 19 lose nothing, the others are named",
       {{"veltra.cfg", crlf(sparse)}},
       {{"veltra.cfg", head + crlf(numbered(3, 19))}, {"veltra.cfg.bad", crlf(sparse)}},
       {"veltra.cfg: the rewrite loses lines 21, 23, 24 (only 19 are kept); the whole file is "
        "kept as veltra.cfg.bad"}},
      {"nothing lost, no copy",
       {{"veltra.cfg", crlf(numbered(1, 19)) + "\r\n\r\n"}},
       {{"veltra.cfg", head + crlf(numbered(3, 19))}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_again_with(c.before);
    // Reports pile up from run to run, so they are cleared for each case.
    files.reports.clear();
    // The map is sorted, so its first name is the configuration file: "VELTRA.cfg" comes before
    // "VELTRA.cfg.bad".
    files.modes = {{c.before.begin()->first, 0600}};
    radio_at(5, 38400);
    run_finder(f);
    EXPECT_EQ(other_files(), c.after);
    EXPECT_EQ(files.reports, c.reports);
    EXPECT_EQ(last_words(1), V{"cfuep"});
    // The copy is as private as the file.
    EXPECT_EQ(files.modes.size(), c.reports.size() + 1);
    // There is one report for each copy made, hence one mode more than reports: the file's own. A
    // copy with wider rights than 0600 would fail here.
    for (const auto& [name, mode] : files.modes) EXPECT_EQ(mode, 0600u) << name;
  }

  // Without the copy the file is not rewritten: nothing is lost.
  start_again_with({{"veltra.cfg", crlf(numbered(1, 25))}});
  files.reports.clear();
  // The copy comes before the rewrite. When it cannot be made, the rewrite is given up too, even
  // though the port and speed were found.
  files.fail_writes = true;
  radio_at(5, 38400);
  run_finder(f);
  EXPECT_EQ(other_files(), (Files{{"veltra.cfg", crlf(numbered(1, 25))}}));
  EXPECT_EQ(files.reports, V{"veltra.cfg not rewritten: it would lose lines 20 to 25 (only 19 are "
                             "kept) and no copy can be kept (No space left on device); it is left "
                             "as it was"});
  EXPECT_EQ(last_words(1), V{"cfuef"});
}

TEST_F(FinderFlow, ARewriteThatFailsIsSaidAndTheOldFileStays) {
  // Each cause is told twice: reports holds the messages that reach the file layer, and why is the
  // shorter wording inside the console's last line.
  struct Case {
    const char* name;
    Files before;
    bool fail_writes;
    std::set<std::string> read_only, specials;
    V reports;
    const char* why;  // as the console says it
  } cases[] = {
      {"no configuration file",
       {},
       false,
       {},
       {},
       {"no veltra.cfg here: the port and speed found are not written anywhere"},
       "no readable veltra.cfg in this folder"},
      {"a full disk or a read-only folder",
       {{"veltra.cfg", crlf(kSample)}},
       true,
       {},
       {},
       {"veltra.cfg not rewritten (No space left on device); it is left as it was"},
       "veltra.cfg: No space left on device"},
      {"a write-protected file",
       {{"veltra.cfg", crlf(kSample)}},
       false,
       {"veltra.cfg"},
       {},
       {"veltra.cfg not rewritten (write-protected); it is left as it was"},
       "veltra.cfg: write-protected"},
      {"a FIFO of that name",
       {},
       false,
       {},
       {"veltra.cfg"},
       {"veltra.cfg cannot be read (not a regular file)",
        "no veltra.cfg here: the port and speed found are not written anywhere"},
       "no readable veltra.cfg in this folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_again_with(c.before);
    // All three switches are set in every round, also to false or empty, so that no case inherits
    // the failure of the one before.
    files.fail_writes = c.fail_writes;
    files.read_only = c.read_only;
    files.specials = c.specials;
    files.reports.clear();
    radio_at(2, 9600);
    run_finder(f);
    // No half-written or temporary file may remain after a failure.
    EXPECT_EQ(other_files(), c.before);
    // The FIFO must still be there: it is neither read as a configuration nor replaced by a
    // regular file.
    EXPECT_EQ(files.specials, c.specials);
    // The port and speed are spoken as after a success; only the last word differs, cfuef in place
    // of cfuep.
    EXPECT_EQ(last_words(4), (V{"baud", "delay", "delay", "cfuef"}));
    EXPECT_EQ(files.reports, c.reports);
    // The terminal says it too, with what to write by hand.
    EXPECT_EQ(lines().back(), "Configuration file not updated (" + std::string(c.why) +
                                  "); set com=2 speed=9600 by hand");
  }
}

TEST_F(FinderFlow, NoRadioSaysRnfAndTouchesNoFile) {
  // Port 1 can be opened but nothing answers on it, so the search ends without a radio and without
  // a refused port to explain.
  serial.present = {1};
  files.files["veltra.cfg"] = crlf(kSample);
  run_finder(f);
  EXPECT_EQ(lines(), (V{"*** Sondrik V1.0d ***", "Com: 1 ", "No radio found"}));
  EXPECT_EQ(last_words(2), (V{"delay", "rnf"}));
  // Counts the writes themselves, so even rewriting the file with the same content would fail.
  EXPECT_EQ(files.writes, 0);
  EXPECT_EQ(other_files(), (Files{{"veltra.cfg", crlf(kSample)}}));
}

TEST_F(FinderFlow, StopSaysSoAndTouchesNoFile) {
  radio_at(3, 9600);
  serial.present.insert(1);
  // Port 1 is present but silent, and is asked before port 3. The key arrives once the question to
  // port 1 is in the journal, so the search stops before it reaches the radio.
  console.press_when("write 1 FA;", "q");
  files.files["veltra.cfg"] = crlf(kSample);
  EXPECT_EQ(run_finder(f), kStopped);
  EXPECT_EQ(f.state.search_result, -1);
  EXPECT_EQ(last_words(1), V{"fstop"});
  EXPECT_EQ(lines().back(), "Search stopped; the configuration file is untouched");
  const V w = spoken();
  for (const char* word : {"rnf", "radiofound", "cfuep"})
    EXPECT_EQ(std::count(w.begin(), w.end(), word), 0) << word;
  EXPECT_EQ(files.writes, 0);
  // Nothing was sent to port 3, where the radio would have answered.
  EXPECT_EQ(serial.written(3), "");
}

// Each outcome has its own exit status, and its words and lines.
TEST_F(FinderFlow, ExitStatusPerOutcome) {
  struct Case {
    const char* name;
    int radio_port;  // 0: none
    Files before;
    // Runs after the common reset in the loop, so what it changes holds for its own case; the
    // lambdas capture this to reach the fixture's fakes.
    std::function<void()> arrange;
    int status;
    V last_words;
  };
  const Case cases[] = {
      {"found and written",
       4,
       {{"veltra.cfg", crlf(kSample)}},
       [] {},
       kFoundAndWritten,
       {"delay", "cfuep"}},
      {"found, no file to write", 4, {}, [] {}, kFoundNotWritten, {"delay", "cfuef"}},
      {"found, the file cannot be written",
       4,
       {{"veltra.cfg", crlf(kSample)}},
       [this] { files.fail_writes = true; },
       kFoundNotWritten,
       {"delay", "cfuef"}},
      {"not found",
       0,
       {{"veltra.cfg", crlf(kSample)}},
       [this] { serial.present.insert(2); },
       kNotFound,
       {"rnf"}},
      {"stopped",
       4,
       {{"veltra.cfg", crlf(kSample)}},
       [this] { console.press_when("line Com: 4 ", "q"); },
       kStopped,
       {"fstop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_again_with(c.before);
    // start_again_with leaves these as they were. Without the reset, the radio on port 4 would
    // still answer in the "not found" case, and the failing writes of the case before would carry
    // over.
    radios.clear();
    serial.present.clear();
    files.fail_writes = false;
    if (c.radio_port) radio_at(c.radio_port, 4800);
    c.arrange();
    EXPECT_EQ(run_finder(f), c.status);
    // The length of the expected list decides how many of the last words are compared.
    EXPECT_EQ(last_words(c.last_words.size()), c.last_words);
    // Every outcome but the written one must leave the files exactly as they were.
    if (c.status != kFoundAndWritten) {
      EXPECT_EQ(other_files(), c.before);
    }
  }
}

TEST_F(FinderFlow, ARadioOnAPortThePanelCannotTakeIsSaidAndNotWritten) {
  radio_at(100, 9600);
  // With ports 1 and 2 taken, com3 is the lowest number free, and that is the name the advice
  // gives.
  serial.present.insert({1, 2});
  files.files["veltra.cfg"] = crlf(kSample);
  EXPECT_EQ(run_finder(f), kFoundNotWritten);
  EXPECT_EQ(lines().back(),
            "Radio found on com100 at 9600 baud, but the panel takes ports 1 to 99: link it as "
            "com3");
  // The port is still spoken in full, 1 0 0; frange then gives the reason before cfuef says that
  // the file was not updated.
  EXPECT_EQ(last_words(14), (V{"radiofound", "1", "0", "0", "speed", "9", "6", "0", "0", "baud",
                               "delay", "frange", "delay", "cfuef"}));
  EXPECT_EQ(files.writes, 0);
  EXPECT_EQ(other_files(), (Files{{"veltra.cfg", crlf(kSample)}}));
}

TEST_F(FinderFlow, AnotherRadioIsNamedAfterTheOneWritten) {
  radio_at(2, 9600);
  radio_at(7, 4800);
  files.files["veltra.cfg"] = crlf(kSample);
  // The search goes on after the first radio. The one on port 2 is written, and the one on port 7
  // is only named.
  EXPECT_EQ(run_finder(f), kFoundAndWritten);
  // The first 19 characters are the two new lines: 7 for "com=2" and 12 for "speed=9600", line
  // ends included.
  EXPECT_EQ(files.files["veltra.cfg"].substr(0, 19), "com=2\r\nspeed=9600\r\n");
  const V all = lines();
  EXPECT_EQ(V(all.end() - 3, all.end()),
            (V{"Radio found on com2 at 9600 baud", "Another radio answers on com7 too",
               "Configuration file updated: veltra.cfg now has com=2 speed=9600"}));
  EXPECT_EQ(last_words(6), (V{"delay", "fother", "7", "delay", "delay", "cfuep"}));
}

// Nothing found: the ports that could not be opened are said with their cause, and the cure
// is printed.
TEST_F(FinderFlow, NoRadioSaysWhichPortsCouldNotBeOpenedAndWhy) {
  // Two causes are mixed, so that the ports have to be grouped: four without permission and one in
  // use, each group with its own line and its own cure.
  serial.refused = {{1, OpenFailure::denied},
                    {12, OpenFailure::denied},
                    {33, OpenFailure::denied},
                    {34, OpenFailure::denied},
                    {40, OpenFailure::in_use}};
  files.files["veltra.cfg"] = crlf(kSample);
  EXPECT_EQ(run_finder(f), kNotFound);
  const V all = lines();
  EXPECT_EQ(V(all.end() - 3, all.end()),
            (V{"No radio found",
               "No permission to open com1, com12, com33 and com34: add yourself to the dialout "
               "group: sudo adduser $USER dialout, then log in again",
               "com40 in use by another program (the panel?): end it, then run sondrik again"}));
  // The console names all four ports without permission, but only the first three are spoken: 34
  // is left out. The delay between ports keeps 1 and 1 2 from being heard as one number.
  EXPECT_EQ(last_words(14), (V{"rnf", "fport", "1", "delay", "1", "2", "delay", "3", "3", "fperm",
                               "fport", "4", "0", "finuse"}));
  EXPECT_EQ(other_files(), (Files{{"veltra.cfg", crlf(kSample)}}));
}

TEST_F(FinderFlow, EachResultLineComesBeforeItsWords) {
  radio_at(7, 19200);
  files.files["veltra.cfg"] = crlf(kSample);
  run_finder(f);
  // Gives the place of the first such entry, or the journal's size if there is none, so a result
  // line that was never written fails the comparison.
  auto at = [&](const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) - journal.begin();
  };
  EXPECT_LT(at("line Radio found on com7 at 19200 baud"), at("say radiofound"));
  EXPECT_LT(at("line Configuration file updated: veltra.cfg now has com=7 speed=19200"),
            at("say cfuep"));
}

}  // namespace
}  // namespace veltra
