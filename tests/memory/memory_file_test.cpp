#include "memory/memory_file.h"

#include <gtest/gtest.h>

#include "memory_fixture.h"

namespace veltra {
namespace {

using Fixture = MemoryFixture<>;

const std::string kEmptyList = "Memory Bank Information\r\n  \r\nEmpty\r\n";

std::vector<std::string> lines_of(Fixture& f, const std::string& name) {
  return split_lines(f.files.files[name]);
}

// A distinct stored record for every channel n.
std::string record_for(int n) {
  return "0" + std::to_string(n % 5 + 1) + "04A" + zero_padded(7000000 + n * 1000, 11) + "B" +
         zero_padded(7000000 + n * 1000, 11) + (n % 2 ? "012" : "999") + (n % 3 ? "1" : "0");
}

TEST(MemoryFile, StartUpWithoutAFileWritesTheDefaults) {
  Fixture f;
  f.files.files["memory.dat"] = "left over";
  load_memory_file(f.p);
  EXPECT_EQ(f.files.files["savmem.dat"], default_memory_file());
  EXPECT_EQ(lines_of(f, "savmem.dat")[0].size(), 21u);
  EXPECT_EQ(f.files.files["memory.txt"], kEmptyList);
  EXPECT_EQ(f.files.files.count("memory.dat"), 0u);
  EXPECT_EQ(f.s.band, 4);
  EXPECT_TRUE(f.tables_are_defaults());
}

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
  f.s.channels[37] = "0104A00007100000B000071000009990";
  export_memory_list(f.p);
  EXPECT_EQ(lines_of(f, "memory.txt"),
            (std::vector<std::string>{"Memory Bank Information", "  ", "  ", "Bank3",
                                      "Slot 7 A=7.1  B=7.1  LSB" + std::string(11, ' ')}));
  EXPECT_EQ(f.files.files["memory.txt"].substr(f.files.files["memory.txt"].size() - 2), "\r\n");
}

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
  ASSERT_EQ(lines.size(), heads.size());
  for (std::size_t i = 0; i < heads.size(); ++i)
    EXPECT_EQ(lines[i].substr(0, heads[i].size()), heads[i]);
}

TEST(MemoryFile, AllChannelsSurviveSaveAndLoad) {
  Fixture saved;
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

TEST(MemoryFile, ForeignFileIsKeptAsideAndReplacedByTheDefaults) {
  const std::string foreign_files[] = {
      "VELTRA v3.1   3.0 4\r\n0104A00007100000B000071000009990\r\n", "", "\r\n\r\n"};
  for (const std::string& foreign : foreign_files) {
    Fixture f;
    f.files.files["savmem.dat"] = foreign;
    f.files.files["savmem.dat.bad"] = "an older one";
    load_memory_file(f.p);
    EXPECT_EQ(f.files.files["savmem.dat.bad"], foreign);
    EXPECT_EQ(f.files.files["savmem.dat"], default_memory_file());
    EXPECT_EQ(f.files.files["memory.txt"], kEmptyList);
    EXPECT_EQ(f.s.band, 4);
    EXPECT_TRUE(f.tables_are_defaults());
  }
}

TEST(MemoryFile, WriteProtectedForeignFileIsTriedOnce) {
  Fixture f;
  const std::string foreign = "QUENDA 1.0\r\n0104A00007100000B000071000009990\r\n";
  f.files.files["savmem.dat"] = foreign;
  f.files.read_only = {"savmem.dat"};
  load_memory_file(f.p);  // returns: no endless retry
  EXPECT_EQ(f.files.files["savmem.dat"], foreign);
  EXPECT_EQ(f.s.band, 4);
  EXPECT_TRUE(f.tables_are_defaults());
}

TEST(MemoryFile, ExistingFileThatCannotBeReadIsKeptAside) {
  struct Unreadable : FakeFiles {
    bool read_file(const std::string& path, std::string& content) override {
      return path == "savmem.dat" ? false : FakeFiles::read_file(path, content);
    }
  };
  MemoryFixture<Unreadable> f;
  f.files.files["savmem.dat"] = "VELTRA v3.2b   3.5a 4\r\nsomething\r\n";
  load_memory_file(f.p);
  EXPECT_EQ(f.files.files["savmem.dat.bad"], "VELTRA v3.2b   3.5a 4\r\nsomething\r\n");
  EXPECT_EQ(f.files.files["savmem.dat"], default_memory_file());
  EXPECT_TRUE(f.tables_are_defaults());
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
  cut.replace(cut.find("\r\n9\r\n") + 2, 1, "0104A00007100000B000071000009990");
  cut.resize(cut.size() - 3 * 60);  // the last 60 channel lines
  g.files.files["savmem.dat"] = cut;
  load_memory_file(g.p);
  EXPECT_EQ(g.s.channels[0], "0104A00007100000B000071000009990");
  for (int n = 1; n < 100; ++n) EXPECT_EQ(g.s.channels[n], "9") << n;
  export_memory_list(g.p);
  EXPECT_EQ(lines_of(g, "memory.txt").size(), 5u);
}

TEST(MemoryFile, LongLinesAreCutToTheField) {
  Fixture f;
  std::string content = "VELTRA v3.2b   3.5a 4\r\n" + std::string(300, '1') + "\r\n";
  f.files.files["savmem.dat"] = content;
  load_memory_file(f.p);
  EXPECT_EQ(f.s.band_rows[1].size(), 255u);
}

TEST(MemoryFile, FailedSaveLeavesThePreviousFilesWhole) {
  Fixture f;
  f.s.channels[37] = "0104A00007100000B000071000009990";
  save_memory_file(f.p);
  const auto before = f.files.files;

  f.files.fail_writes = true;
  f.s.channels[37] = "9";
  f.s.channels[12] = "0204A00007200000B000072000009990";
  save_memory_file(f.p);
  EXPECT_EQ(f.files.files, before);

  Fixture next;
  next.files.files = f.files.files;
  load_memory_file(next.p);
  EXPECT_EQ(next.s.channels[37], "0104A00007100000B000071000009990");
  EXPECT_EQ(next.s.channels[12], "9");
}

}  // namespace
}  // namespace veltra
