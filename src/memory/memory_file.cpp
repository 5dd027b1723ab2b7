#include "memory/memory_file.h"

#include "memory/channel_record.h"

namespace veltra {

namespace {

constexpr const char* kMemoryFile = "savmem.dat";
constexpr const char* kMovedAside = "savmem.dat.bad";
constexpr const char* kListFile = "memory.txt";
// Leftovers of older versions, deleted when met.
constexpr const char* kOldSaveFile = "savemem.dat";
constexpr const char* kOldMemoryFile = "memory.dat";

constexpr const char* kHeaderMark = "VELTRA v3.2b";
constexpr int kRows = 14;
constexpr int kChannels = 100;
constexpr int kFirstChannelLine = 1 + kRows;

void add_line(std::string& content, const std::string& line) {
  content += line + "\r\n";
}

// The header's band character (code 48 + band) as a band 1 to 14; anything else gives 0.
int band_of_header(const std::string& header) {
  const int band = code_of(mid(header, 21, 1)) - 48;
  return band >= 1 && band <= kRows ? band : 0;
}

// Five MHz digits as a plain number.
std::string mhz_text(const std::string& five_digits) {
  return digits(int_value(five_digits));
}

// The first digit always, the others up to the last one that is not "0".
std::string fraction_text(const std::string& six_digits) {
  std::string f = six_digits;
  while (f.size() > 1 && f.back() == '0') f.pop_back();
  return f;
}

std::string mode_name(int mode) {
  static const char* const names[] = {"",     "  LSB", "  USB",  "  CW",
                                      "  AM", "  FMN", "  C4FM", "  FMW"};
  return mode >= 1 && mode <= 7 ? names[mode] : "";
}

std::string slot_line(int slot, const std::string& c) {
  std::string line = "Slot " + digits(slot) + " ";
  line += "A=" + mhz_text(mid(c, 6, 5)) + "." + fraction_text(mid(c, 11, 6));
  line += "  B=" + mhz_text(mid(c, 18, 5)) + "." + fraction_text(mid(c, 23, 6));
  line += mode_name(record_mode(c));
  line += mid(c, 1, 1) == "1" ? "    split  " : std::string(11, ' ');
  if (mid(c, 30, 2) != "99") line += "CTSS=" + mid(c, 30, 2);
  return line;
}

// Keeps a file this program cannot use, so the channels in it are not lost; an older one
// kept before is replaced.
void move_aside(Panel& p) {
  p.os.files.remove_file(kMovedAside);
  p.os.files.rename_file(kMemoryFile, kMovedAside);
}

}  // namespace

void save_memory_file(Panel& p) {
  RadioState& s = p.state;
  p.os.files.remove_file(kOldSaveFile);
  s.line_text = kHeaderMark + std::string("   ") + s.version_text;
  if (s.band > 0 && s.band < 15) s.line_text += " " + character_of(48 + s.band);
  std::string content;
  add_line(content, s.line_text);
  for (int row = 1; row <= kRows; ++row) add_line(content, s.band_rows[row]);
  for (const Text& channel : s.channels) add_line(content, channel);
  // One atomic replace: a failed or interrupted save leaves the previous file whole.
  p.os.files.write_file(kMemoryFile, content);
  export_memory_list(p);
}

void load_memory_file(Panel& p) {
  RadioState& s = p.state;
  std::string content;
  if (!p.os.files.read_file(kMemoryFile, content)) {
    // There but unreadable: kept aside rather than overwritten.
    if (p.os.files.file_exists(kMemoryFile)) move_aside(p);
    p.os.files.remove_file(kOldMemoryFile);
    save_memory_file(p);
    return;
  }
  const std::vector<std::string> lines = split_lines(content);
  s.line_text = lines.empty() ? "" : lines[0];
  if (left(s.line_text, 12) != kHeaderMark) {
    // Another program's file: kept aside, and the defaults written in its place once. The
    // tables still hold the defaults, so there is nothing to read back; a write-protected file
    // simply stays as it is.
    move_aside(p);
    save_memory_file(p);
    return;
  }
  s.band = band_of_header(s.line_text);
  // Lines missing from a short file (or left empty) keep the default row or the empty slot.
  const auto line_at = [&](std::size_t i) -> const std::string* {
    return i < lines.size() && !lines[i].empty() ? &lines[i] : nullptr;
  };
  for (int row = 1; row <= kRows; ++row)
    if (const std::string* line = line_at(static_cast<std::size_t>(row))) s.band_rows[row] = *line;
  for (int n = 0; n < kChannels; ++n)
    if (const std::string* line = line_at(static_cast<std::size_t>(kFirstChannelLine + n)))
      s.channels[n] = *line;
}

void export_memory_list(Panel& p) {
  RadioState& s = p.state;
  std::string content;
  add_line(content, "Memory Bank Information");
  add_line(content, "  ");
  bool any = false;
  for (int bank = 0; bank <= 9; ++bank) {
    bool bank_listed = false;
    for (int slot = 0; slot <= 9; ++slot) {
      const Text& channel = s.channels[bank * 10 + slot];
      if (channel_is_empty(channel)) continue;
      if (!bank_listed) {
        add_line(content, "  ");
        add_line(content, "Bank" + digits(bank));
        bank_listed = true;
      }
      s.line_text = slot_line(slot, channel);
      add_line(content, s.line_text);
      any = true;
    }
  }
  if (!any) add_line(content, "Empty");
  p.os.files.write_file(kListFile, content);
}

}  // namespace veltra
