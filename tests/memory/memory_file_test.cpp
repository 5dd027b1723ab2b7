/*
 * Loading, saving and listing the channel file are run here against files held in memory as a map
 * from name to content. Loading fills the band rows and channels of the panel state, and saving
 * writes them back as 115 lines: a header, 14 rows and 100 channels. A second fixture that is
 * given the first one's files plays the next start of the program. Other tests start the radio
 * over a prepared file and look at what is sent to it. The damaged-file tests hold two rules
 * together: bad records never reach the tables, and the user's file is not lost.
 */
#include "memory/memory_file.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/set_up_radio.h"
#include "memory_fixture.h"

namespace veltra {
namespace {

using Fixture = MemoryFixture<>;

const std::string kEmptyList = "Memory Bank Information\r\n  \r\nEmpty\r\n";

// The map adds an empty entry for a name it does not hold, so asking for a missing file also
// creates it.
std::vector<std::string> lines_of(Fixture& f, const std::string& name) {
  return split_lines(f.files.files[name]);
}

// A distinct stored record for every channel n.
std::string record_for(int n) {
  // For n = 7 this gives mode 3, 7,007,000 Hz on both VFOs, tone 012 because 7 is odd, and preamp
  // 1 because 7 is not a multiple of 3: "0304A00007007000B000070070000121".
  return "0" + std::to_string(n % 5 + 1) + "04A" + zero_padded(7000000 + n * 1000, 11) + "B" +
         zero_padded(7000000 + n * 1000, 11) + (n % 2 ? "012" : "999") + (n % 3 ? "1" : "0");
}

TEST(MemoryFile, StartUpWithoutAFileWritesTheDefaults) {
  Fixture f;
  // A file of this name must be gone after the start.
  f.files.files["memory.dat"] = "left over";
  load_memory_file(f.p);
  EXPECT_EQ(f.files.files["savmem.dat"], default_memory_file());
  EXPECT_EQ(lines_of(f, "savmem.dat")[0].size(), 21u);
  EXPECT_EQ(f.files.files["memory.txt"], kEmptyList);
  EXPECT_EQ(f.files.files.count("memory.dat"), 0u);
  EXPECT_EQ(f.s.band, 4);
  EXPECT_TRUE(f.tables_are_defaults());
}

// The band is stored as one character, the digit 0 moved up by the band number, so 10 becomes a
// colon and 14 becomes ">". Band 99 has no such character: the header ends after the version and
// loads as band 0.
TEST(MemoryFile, BandCharacterOfTheHeader) {
  struct Case {
    int band;
    const char* header;
    int band_loaded;
  } cases[] = {
      {1, "VELTRA v3.2b   3.5a 1", 1},   {9, "VELTRA v3.2b   3.5a 9", 9},
      {10, "VELTRA v3.2b   3.5a :", 10}, {11, "VELTRA v3.2b   3.5a ;", 11},
      {12, "VELTRA v3.2b   3.5a <", 12}, {13, "VELTRA v3.2b   3.5a =", 13},
      {14, "VELTRA v3.2b   3.5a >", 14}, {99, "VELTRA v3.2b   3.5a", 0},
  };
  for (const auto& c : cases) {
    Fixture saved;
    saved.s.band = c.band;
    save_memory_file(saved.p);
    EXPECT_EQ(lines_of(saved, "savmem.dat")[0], c.header);

    Fixture next;
    next.files.files = saved.files.files;
    load_memory_file(next.p);
    EXPECT_EQ(next.s.band, c.band_loaded) << c.header;
  }
}

// The question mark is the first character past the table, since it would mean band 15. Zero lies
// just below the first band.
TEST(MemoryFile, BandCharacterBeyondTheTableCountsAsMissing) {
  for (const char* header :
       {"VELTRA v3.2b   3.5a ?", "VELTRA v3.2b   3.5a 0", "VELTRA v3.2b   3.5a ~"}) {
    Fixture f;
    f.files.files["savmem.dat"] = std::string(header) + "\r\n";
    load_memory_file(f.p);
    EXPECT_EQ(f.s.band, 0) << header;
  }
}

TEST(MemoryFile, ListingOfStoredChannels) {
  Fixture f;
  // Channel 37 is slot 7 of bank 3: the tens digit is the bank and the units digit the slot.
  f.s.channels[37] = "0104A00007100000B000071000009990";
  export_memory_list(f.p);
  EXPECT_EQ(lines_of(f, "memory.txt"),
            (std::vector<std::string>{"Memory Bank Information", "  ", "  ", "Bank3",
                                      "Slot 7 A=7.1  B=7.1  LSB" + std::string(11, ' ')}));
  EXPECT_EQ(f.files.files["memory.txt"].substr(f.files.files["memory.txt"].size() - 2), "\r\n");
}

// Frequencies are listed in megahertz without trailing zeros but with at least one decimal, so
// 145000000 reads 145.0 and 7123456 Hz reads 7.123456. A tone loses its first digit, 012 becoming
// CTSS=12. Mode digit 8 has no name, and its place holds only blanks.
TEST(MemoryFile, SlotLines) {
  struct Case {
    const char* channel;
    const char* line;
  } cases[] = {
      {"0104A00007100000B000071000000120", "Slot 0 A=7.1  B=7.1  LSB           CTSS=12"},
      {"1204A00014200000B000142500009990", "Slot 0 A=14.2  B=14.25  USB    split  "},
      {"0512A00145012500B001450000000081", "Slot 0 A=145.0125  B=145.0  FMN           CTSS=08"},
      {"0314A00000100000B000000000009990", "Slot 0 A=0.1  B=0.0  CW           "},
      {"0604A00007100000B000071000009990", "Slot 0 A=7.1  B=7.1  C4FM           "},
      {"0704A00007100000B000071000009990", "Slot 0 A=7.1  B=7.1  FMW           "},
      {"0404A00009600000B000096000009990", "Slot 0 A=9.6  B=9.6  AM           "},
      {"0804A00007123456B000071234509990", "Slot 0 A=7.123456  B=7.12345           "},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.s.channels[0] = c.channel;
    export_memory_list(f.p);
    EXPECT_EQ(lines_of(f, "memory.txt").back(), c.line) << c.channel;
  }
}

// Banks and slots come in rising order, and a bank with no stored slot gets no heading, so Bank0
// is followed directly by Bank9.
TEST(MemoryFile, ListingGroupsSlotsByBank) {
  Fixture f;
  f.s.channels[5] = "0104A00007100000B000071000009990";
  f.s.channels[2] = "0204A00007200000B000072000009990";
  f.s.channels[90] = "9104A00007100000B000071000009990";  // empty: begins with 9
  f.s.channels[99] = "0104A00003600000B000036000009990";
  export_memory_list(f.p);
  const auto lines = lines_of(f, "memory.txt");
  const std::vector<std::string> heads = {"Memory Bank Information",
                                          "  ",
                                          "  ",
                                          "Bank0",
                                          "Slot 2 A=7.2",
                                          "Slot 5 A=7.1",
                                          "  ",
                                          "Bank9",
                                          "Slot 9 A=3.6"};
  // Stops the test when the counts differ, because the loop below indexes both lists.
  ASSERT_EQ(lines.size(), heads.size());
  for (std::size_t i = 0; i < heads.size(); ++i)
    EXPECT_EQ(lines[i].substr(0, heads[i].size()), heads[i]);
}

// Every seventh channel stays empty, so the round trip also shows that empty slots keep their
// places between stored ones.
TEST(MemoryFile, AllChannelsSurviveSaveAndLoad) {
  Fixture saved;
  // Note the different spelling: this is not the channel file, and a save removes it.
  saved.files.files["savemem.dat"] = "left over";
  for (int n = 0; n < 100; ++n) saved.s.channels[n] = n % 7 ? record_for(n) : "9";
  saved.s.band_rows[6] = "12A00014250000B000143000000121";
  saved.s.band = 6;
  save_memory_file(saved.p);
  EXPECT_EQ(saved.files.files.count("savemem.dat"), 0u);
  EXPECT_EQ(lines_of(saved, "savmem.dat").size(), 115u);

  Fixture loaded;
  loaded.files.files = saved.files.files;
  load_memory_file(loaded.p);
  EXPECT_EQ(loaded.s.band, 6);
  EXPECT_EQ(loaded.s.band_rows, saved.s.band_rows);
  EXPECT_EQ(loaded.s.channels, saved.s.channels);
}

// The default file with line `line` (1 the first band row, 15 the first channel) replaced.
std::string default_file_with(int line, const std::string& text) {
  std::vector<std::string> lines = split_lines(default_memory_file());
  lines[static_cast<std::size_t>(line)] = text;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Everything the radio is sent when the panel starts over these files.
std::string start_up_traffic(const std::map<std::string, std::string>& files) {
  Fixture f;
  f.files.files = files;
  // The port named in the state has to exist in the fake serial layer for the start to reach it.
  f.serial.present = {3};
  f.s.com_port = 3;
  f.s.baud_rate = 9600;
  // Nothing here calls load_memory_file, so whatever a file adds to the traffic comes in through
  // set_up_radio.
  set_up_radio(f.p);
  return f.serial.written(3);
}

const std::string kStored = "0104A00007100000B000071000009990";

// Each case puts something unusable in the place of savmem.dat. It checks where the original went,
// what the tables hold, what the next save writes and what the radio hears at a start.
TEST(MemoryFile, DamagedAndHostileFilesAreKeptAsideWholeAndNeverReachTheRadio) {
  // One byte over the limit is the smallest file that counts as too large.
  const std::string huge(FileSystem::kReadLimit + 1, '9');
  using Names = std::map<std::string, std::string>;
  enum Kind { foreign, damaged, special };  // damaged: its well-formed records still load
  struct Case {
    const char* name;
    Kind kind;
    // The binary case gives its length explicitly, because its zero byte would otherwise end the
    // string early.
    std::string content;  // special: a FIFO or a device of that name, moved aside whole
    Names earlier;        // copies kept aside before
    // The first free name is taken: savmem.dat.bad, then the same with .1, then with .2.
    std::string kept_as;
  } cases[] = {
      {"another version's header",
       foreign,
       "VELTRA v3.1   3.0 4\r\n" + kStored + "\r\n",
       {},
       "savmem.dat.bad"},
      {"a second foreign file",
       foreign,
       "QUENDA 1.0\r\n",
       {{"savmem.dat.bad", "the first"}},
       "savmem.dat.bad.1"},
      {"a third one",
       foreign,
       "QUENDA 1.0\r\n",
       {{"savmem.dat.bad", "the first"}, {"savmem.dat.bad.1", "the second"}},
       "savmem.dat.bad.2"},
      {"binary after a good header",
       damaged,
       std::string("VELTRA v3.2b   3.5a 4\r\n\x01\xff\x00\x80;TX1;\r\n", 32),
       {},
       "savmem.dat.bad"},
      {"a row one blank too long",
       damaged,
       default_file_with(4, "01A00007100000 B000071000009990"),
       {},
       "savmem.dat.bad"},
      {"a row one character short",
       damaged,
       default_file_with(4, "01A0007100000B000071000009990"),
       {},
       "savmem.dat.bad"},
      {"a row carrying a transmit command",
       damaged,
       default_file_with(4, "01A;TX1;000000B000071000009990"),
       {},
       "savmem.dat.bad"},
      {"a row without its B marker",
       damaged,
       default_file_with(4, "01A00007100000X000071000009990"),
       {},
       "savmem.dat.bad"},
      {"a row with a tone of letters",
       damaged,
       default_file_with(4, "01A00007100000B00007100000abc0"),
       {},
       "savmem.dat.bad"},
      {"a channel of a band that does not exist",
       damaged,
       default_file_with(15, "0100A00007100000B000071000009990"),
       {},
       "savmem.dat.bad"},
      {"a channel one character short",
       damaged,
       default_file_with(15, kStored.substr(1)),
       {},
       "savmem.dat.bad"},
      {"a row longer than a text field",
       damaged,
       default_file_with(4, std::string(300, '1')),
       {},
       "savmem.dat.bad"},
      {"the start row at 99,999,999,999 Hz",
       damaged,
       default_file_with(4, "01A99999999999B000071000009990"),
       {},
       "savmem.dat.bad"},
      {"a channel at 0 Hz",
       damaged,
       default_file_with(15, "0104A00000000000B000000000009990"),
       {},
       "savmem.dat.bad"},
      {"lines after the last channel",
       damaged,
       default_memory_file() + "a note\r\n",
       {},
       "savmem.dat.bad"},
      {"a FIFO", special, "", {{"savmem.dat.bad", "the first"}}, "savmem.dat.bad.1"},
      {"a file too large to be a channel file", foreign, huge, {}, "savmem.dat.bad"},
  };
  // The traffic of a start over a sound default file is the measure for every case below.
  const std::string sound_start = start_up_traffic({{"savmem.dat", default_memory_file()}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.files.files = c.earlier;
    if (c.kind == special)
      f.files.specials = {"savmem.dat"};
    else
      f.files.files["savmem.dat"] = c.content;
    load_memory_file(f.p);

    // Kept aside whole, under a name of its own; no earlier copy is touched.
    if (c.kind == special) {
      EXPECT_EQ(f.files.specials, std::set<std::string>{c.kept_as});
    } else {
      // Presence is checked first, because the lookup below would create a missing entry.
      ASSERT_EQ(f.files.files.count(c.kept_as), 1u);
      // Compared inside EXPECT_TRUE so that a failure does not print the contents, which in one
      // case run past the read limit.
      EXPECT_TRUE(f.files.files[c.kept_as] == c.content);
    }
    for (const auto& [name, content] : c.earlier) EXPECT_EQ(f.files.files[name], content);
    // Zero because the original is kept elsewhere, so later saves may write to savmem.dat.
    EXPECT_EQ(f.s.memory_file_kept, 0);
    ASSERT_EQ(f.files.reports.size(), 1u);
    EXPECT_NE(f.files.reports[0].find(c.kept_as), std::string::npos) << f.files.reports[0];

    // Only well-formed records are in the tables; the defaults stand in for the rest.
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
    for (const auto& channel : f.s.channels) EXPECT_EQ(channel, "9");

    // A foreign file is replaced at once; a damaged one, whose good records are in use, by
    // the next save.
    EXPECT_TRUE(f.files.files["savmem.dat"] ==
                (c.kind == damaged ? c.content : default_memory_file()));

    // A sound file after the first save, which a start-up reads without a word of complaint
    // and which makes the radio hear exactly what a start from the defaults does.
    save_memory_file(f.p);
    EXPECT_EQ(f.files.files["savmem.dat"], default_memory_file());
    Fixture next;
    next.files.files["savmem.dat"] = f.files.files["savmem.dat"];
    load_memory_file(next.p);
    EXPECT_TRUE(next.files.reports.empty());
    // A special has no content to hand over, so its start runs without a savmem.dat.
    auto hostile = c.earlier;
    if (c.kind != special) hostile["savmem.dat"] = c.content;
    EXPECT_EQ(start_up_traffic(hostile), sound_start);
  }
}

TEST(MemoryFile, RowThatWouldKeyTheTransmitterNeverReachesTheRadio) {
  const std::string traffic =
      start_up_traffic({{"savmem.dat", default_file_with(4, "01A;TX1;000000B000071000009990")}});
  // The letters are searched for anywhere in the traffic, so a command split out of the row's
  // middle would be found too.
  EXPECT_EQ(traffic.find("TX"), std::string::npos) << traffic;
  EXPECT_NE(traffic.find("FA00007100000;"), std::string::npos) << traffic;  // the default row
}

// One bad record must not cost the good ones around it: row 6 and channel 37 load while channel 38
// falls back to empty.
TEST(MemoryFile, WellFormedRecordsOfADamagedFileStillLoad) {
  Fixture f;
  std::vector<std::string> lines = split_lines(default_memory_file());
  lines[6] = "12A00014250000B000143000000121";
  lines[15 + 37] = kStored;
  lines[15 + 38] = kStored.substr(0, 31);  // one short
  std::string before;
  for (const auto& l : lines) before += l + "\r\n";
  f.files.files["savmem.dat"] = before;
  load_memory_file(f.p);
  EXPECT_EQ(f.s.band_rows[6], "12A00014250000B000143000000121");
  EXPECT_EQ(f.s.channels[37], kStored);
  EXPECT_EQ(f.s.channels[38], "9");
  EXPECT_EQ(f.files.files["savmem.dat.bad"], before);
  EXPECT_EQ(f.files.files["savmem.dat"], before);  // rewritten only by the next save
  EXPECT_EQ(f.files.reports,
            std::vector<std::string>{"savmem.dat has damaged records (line 54), each taken as "
                                     "the default row or an empty slot; a copy is kept as "
                                     "savmem.dat.bad"});
}

// These records have the right shape but hold a frequency outside the limits. The report lists
// them apart from damaged ones, and rows and channels are each announced by a phrase of their own.
// The limits belong to the range: 30,000 Hz and 1,300,000,000 Hz are kept, while 29,999 Hz is
// dropped. A bad VFO B is enough to drop a record whose A is good.
TEST(MemoryFile, RecordsNoRadioTunesAreDroppedSaidAndKeptAside) {
  const std::string kept =
      ", each taken as the default row or an empty slot; a copy is kept as "
      "savmem.dat.bad";
  struct Case {
    std::map<int, std::string> lines;  // line number from 0 -> its text
    std::string why;
    std::string said;
  } cases[] = {
      {{{1, "01A99999999999B000019000009990"},
        {15 + 37, "0104A00000000000B000071000009990"},
        {4, "01A;TX1;000000B000071000009990"}},
       "records on a frequency no radio tunes (line 2, 53) and damaged records (line 5)",
       "band invalid channel invalid"},
      // Split or not, VFO B is sent once split goes on; 29,999 Hz is below every radio.
      {{{15 + 3, "0104A00007100000B099999999999990"}, {15 + 4, "0104A00000029999B000071000009990"}},
       "records on a frequency no radio tunes (line 19, 20)",
       "channel invalid"},
      // The edges some radio tunes are kept.
      {{{15 + 5, "0104A00000030000B013000000009990"}, {12, "05A00152000000B004200000009990"}},
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // This panel is used in place of the fixture because the spoken words are checked, so the
    // version, band and default tables are set by hand.
    FakePanel f;
    f.s.version_text = "3.5a";
    f.s.band = 4;
    for (int row = 1; row <= 14; ++row) f.s.band_rows[row] = kTestRows[row];
    for (auto& channel : f.s.channels) channel = "9";
    std::vector<std::string> lines = split_lines(default_memory_file());
    for (const auto& [at, text] : c.lines) lines[static_cast<std::size_t>(at)] = text;
    std::string content;
    for (const auto& l : lines) content += l + "\r\n";
    f.files.files["savmem.dat"] = content;
    load_memory_file(f.p);
    EXPECT_EQ(f.said(), c.said);
    if (c.why.empty()) {
      EXPECT_TRUE(f.files.reports.empty());
      // Index 20 is channel 5, being 15 + 5. Row 12 below is at its own number.
      EXPECT_EQ(f.s.channels[5], lines[20]);
      EXPECT_EQ(f.s.band_rows[12], lines[12]);
      continue;
    }
    EXPECT_EQ(f.files.reports, std::vector<std::string>{"savmem.dat has " + c.why + kept});
    EXPECT_EQ(f.files.files["savmem.dat.bad"], content);
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
    for (const auto& channel : f.s.channels) EXPECT_EQ(channel, "9");
  }
}

// When the original can be neither copied nor moved, not losing it comes before saving. Loading
// sets memory_file_kept, and from then on saves refuse to touch the file.
TEST(MemoryFile, WhenNoCopyCanBeMadeTheFileIsLeftAloneAndTheChannelsLiveInMemory) {
  struct Case {
    const char* name;
    std::string content;
    bool fail_writes, read_only;
  } cases[] = {
      {"foreign, full disk", "QUENDA 1.0\r\n" + kStored + "\r\n", true, false},
      {"damaged row, full disk", default_file_with(4, "01A;TX1;000000B000071000009990"), true,
       false},
      {"too large and write-protected", std::string(FileSystem::kReadLimit + 1, 'x'), false, true},
      {"foreign and write-protected, the disk full", "QUENDA 1.0\r\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.files.files["savmem.dat"] = c.content;
    f.files.fail_writes = c.fail_writes;
    if (c.read_only) f.files.read_only = {"savmem.dat"};
    load_memory_file(f.p);  // returns: no endless retry
    EXPECT_EQ(f.s.memory_file_kept, 1);
    EXPECT_EQ(f.s.band, 4);
    EXPECT_TRUE(f.tables_are_defaults());

    // Saves later in the run never write over it, even once the disk has room again.
    f.files.fail_writes = false;
    f.s.channels[3] = kStored;
    // The disk has room again, so only the flag set while loading can be what holds this save
    // back.
    EXPECT_FALSE(save_memory_file(f.p));
    EXPECT_TRUE(f.files.files["savmem.dat"] == c.content);
    EXPECT_EQ(f.files.files.count("savmem.dat.bad"), 0u);
    ASSERT_FALSE(f.files.reports.empty());
    EXPECT_NE(f.files.reports[0].find("kept in memory only"), std::string::npos)
        << f.files.reports[0];
    // The listing is a separate file and is still written; channel 3 puts Bank0 into it.
    EXPECT_NE(f.files.files["memory.txt"].find("Bank0"), std::string::npos);
  }
}

// Write protection alone is no damage: the file loads without a report, and the only message comes
// from the save.
TEST(MemoryFile, WriteProtectedFileIsReadButNeverReplaced) {
  Fixture f;
  const std::string stored = default_file_with(15, kStored);
  f.files.files["savmem.dat"] = stored;
  f.files.read_only = {"savmem.dat"};
  load_memory_file(f.p);
  EXPECT_EQ(f.s.channels[0], kStored);
  f.s.channels[1] = kStored;
  EXPECT_FALSE(save_memory_file(f.p));
  EXPECT_EQ(f.files.files["savmem.dat"], stored);
  EXPECT_EQ(f.s.channels[1], kStored);  // still there to recall
  ASSERT_EQ(f.files.reports.size(), 1u);
  EXPECT_EQ(f.files.reports[0],
            "savmem.dat not saved (write-protected); the channels are kept in memory only");
}

TEST(MemoryFile, StaleTemporariesOfAKilledSaveAreCleared) {
  Fixture f;
  // These names come close to a temporary but must survive: no ending after .tmp, more text behind
  // it, a character that is neither letter nor digit, and a file that is not the panel's.
  const std::map<std::string, std::string> kept = {{"savmem.dat.tmp", "x"},
                                                   {"savmem.dat.tmpAb12Cd.keep", "x"},
                                                   {"savmem.dat.tmpAb-2Cd", "x"},
                                                   {"other.dat.tmpAb12Cd", "x"},
                                                   {"savmem.dat", default_memory_file()}};
  f.files.files = kept;
  // The three names to be cleared are the channel file, the listing and a kept copy, each followed
  // by .tmp and six letters or digits.
  f.files.files["savmem.dat.tmpAb12Cd"] = "half a save";
  f.files.files["memory.txt.tmpZZ0099"] = "half a list";
  f.files.files["savmem.dat.bad.2.tmp0aZ9x1"] = "half a copy";
  load_memory_file(f.p);
  // Loading writes the listing, which is not part of the comparison.
  f.files.files.erase("memory.txt");
  EXPECT_EQ(f.files.files, kept);
}

TEST(MemoryFile, ShortFileKeepsDefaultsForTheMissingLines) {
  Fixture f;
  std::string content = "VELTRA v3.2b   3.5a 2\r\n";
  content += "03A00001850000B000018500009990\r\n";  // row 1
  content += "01A00003700000B000037000009990\r\n";  // row 2
  content += "\r\n";                                // row 3 left empty
  f.files.files["savmem.dat"] = content;
  load_memory_file(f.p);
  EXPECT_EQ(f.s.band, 2);
  EXPECT_EQ(f.s.band_rows[1], "03A00001850000B000018500009990");
  EXPECT_EQ(f.s.band_rows[2], "01A00003700000B000037000009990");
  for (int row = 3; row <= 14; ++row) EXPECT_EQ(f.s.band_rows[row], kTestRows[row]);
  for (const auto& channel : f.s.channels) EXPECT_EQ(channel, "9");

  // Cut inside the channels: the ones present load, the rest stay empty and are not listed.
  Fixture g;
  std::string cut = default_memory_file();
  // The first line that holds only a 9 is channel 0. Adding 2 steps over the line break, so just
  // the 9 is replaced.
  cut.replace(cut.find("\r\n9\r\n") + 2, 1, "0104A00007100000B000071000009990");
  // An empty channel takes three bytes, the 9 and its line break, so 180 bytes are 60 lines.
  cut.resize(cut.size() - 3 * 60);  // the last 60 channel lines
  g.files.files["savmem.dat"] = cut;
  load_memory_file(g.p);
  EXPECT_EQ(g.s.channels[0], "0104A00007100000B000071000009990");
  for (int n = 1; n < 100; ++n) EXPECT_EQ(g.s.channels[n], "9") << n;
  export_memory_list(g.p);
  // Title, two blank lines, one bank heading and one slot: the missing channels add nothing.
  EXPECT_EQ(lines_of(g, "memory.txt").size(), 5u);
}

// A save that fails must leave both files exactly as they were, while the changed channels stay
// usable in memory.
TEST(MemoryFile, FailedSaveLeavesThePreviousFilesWhole) {
  Fixture f;
  f.s.channels[37] = "0104A00007100000B000071000009990";
  EXPECT_TRUE(save_memory_file(f.p));
  const auto before = f.files.files;

  f.files.fail_writes = true;
  // One channel is cleared and another filled, so a partly written file would show up either way.
  f.s.channels[37] = "9";
  f.s.channels[12] = "0204A00007200000B000072000009990";
  EXPECT_FALSE(save_memory_file(f.p));
  EXPECT_EQ(f.files.files, before);
  EXPECT_EQ(f.files.reports,
            (std::vector<std::string>{
                "savmem.dat not saved (No space left on device); the channels are kept in "
                "memory only",
                "memory.txt not written (No space left on device)"}));
  EXPECT_EQ(f.s.channels[12], "0204A00007200000B000072000009990");

  // The next start gets the old state back, which means that the changes made before the failed
  // save are gone.
  Fixture next;
  next.files.files = f.files.files;
  load_memory_file(next.p);
  EXPECT_EQ(next.s.channels[37], "0104A00007100000B000071000009990");
  EXPECT_EQ(next.s.channels[12], "9");
}

}  // namespace
}  // namespace veltra
