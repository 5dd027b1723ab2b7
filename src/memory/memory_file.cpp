#include "memory/memory_file.h"

#include "memory/channel_record.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr const char* kMemoryFile = "savmem.dat";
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

std::string mode_name(Mode mode) {
  static const char* const names[] = {"",     "  LSB", "  USB",  "  CW",
                                      "  AM", "  FMN", "  C4FM", "  FMW"};
  const int n = number_of(mode);
  return n >= number_of(Mode::lsb) && n <= number_of(Mode::fm_wide) ? names[n] : "";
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

// Saves stop for this run: the file stays as found, the tables in memory.
void keep_file_as_found(Panel& p, const std::string& why) {
  p.state.memory_file_kept = 1;
  p.os.files.report(std::string(kMemoryFile) + " " + why +
                    "; it is left as it is and the channels are kept in memory only");
}

// Keeps a copy of a file that is not used whole, byte for byte, under a name of its own.
// False when no copy could be made: the file is then left alone and never saved over.
bool copy_aside(Panel& p, const std::string& content, const std::string& why) {
  const std::string name = free_aside_name(p.os.files, kMemoryFile);
  if (name.empty() || !p.os.files.write_copy(name, content, kMemoryFile)) {
    keep_file_as_found(p, why + " and cannot be copied aside (" +
                              (name.empty() ? "no free name" : p.os.files.last_error()) + ")");
    return false;
  }
  p.os.files.report(std::string(kMemoryFile) + " " + why + "; a copy is kept as " + name);
  return true;
}

// A file that cannot be read (a FIFO, a device, too large, no permission) is moved aside whole.
bool move_aside(Panel& p, const std::string& why) {
  const std::string name = free_aside_name(p.os.files, kMemoryFile);
  if (name.empty() || !p.os.files.rename_file(kMemoryFile, name)) {
    keep_file_as_found(p, "cannot be read (" + why + ") nor moved aside" +
                              (name.empty() ? "" : " (" + p.os.files.last_error() + ")"));
    return false;
  }
  p.os.files.report(std::string(kMemoryFile) + " cannot be read (" + why + "); moved aside as " +
                    name + ", the channels start from the defaults");
  return true;
}

}  // namespace

bool save_memory_file(Panel& p) {
  RadioState& s = p.state;
  p.os.files.remove_file(kOldSaveFile);
  s.line_text = kHeaderMark + std::string("   ") + s.version_text;
  if (s.band > 0 && s.band < 15) s.line_text += " " + character_of(48 + s.band);
  std::string content;
  add_line(content, s.line_text);
  for (int row = 1; row <= kRows; ++row) add_line(content, s.band_rows[row]);
  for (const Text& channel : s.channels) add_line(content, channel);
  // One atomic replace: a failed or interrupted save leaves the previous file whole. A file
  // kept as found for this run is not saved either.
  const bool saved = s.memory_file_kept == 0 && p.os.files.write_file(kMemoryFile, content);
  if (s.memory_file_kept == 0 && !saved)
    p.os.files.report(std::string(kMemoryFile) + " not saved (" + p.os.files.last_error() +
                      "); the channels are kept in memory only");
  export_memory_list(p);
  return saved;
}

void load_memory_file(Panel& p) {
  RadioState& s = p.state;
  FileSystem& files = p.os.files;
  // Left by a save that was killed half-way; the file itself is always whole.
  remove_stale_temporaries(files, kMemoryFile);
  remove_stale_temporaries(files, kListFile);
  std::string content;
  if (!files.read_file(kMemoryFile, content)) {
    if (files.name_taken(kMemoryFile) && !move_aside(p, files.last_error())) return;
    files.remove_file(kOldMemoryFile);
    save_memory_file(p);
    return;
  }
  const std::vector<std::string> lines = split_lines(content);
  s.line_text = lines.empty() ? "" : lines[0];
  if (left(s.line_text, 12) != kHeaderMark) {
    // Another program's file: kept aside (an empty one holds nothing to keep), and the
    // defaults written in its place. The tables still hold the defaults, so there is nothing
    // to read back.
    if (content.empty() || copy_aside(p, content, "is not a channel file")) save_memory_file(p);
    return;
  }
  s.band = band_of_header(s.line_text);
  // Lines missing from a short file (or left empty) keep the default row or the empty slot;
  // so does a line that is not a well-formed record, which must never reach the radio, and a
  // record on a frequency no radio tunes.
  std::string damaged;    // the numbers of the damaged lines, as told to the user
  std::string untunable;  // those of records no radio can tune
  bool row_lost = false;
  bool channel_lost = false;
  const auto line_at = [&](std::size_t i, bool (*well_formed)(const std::string&)) {
    const std::string none;
    if (i >= lines.size() || lines[i].empty()) return none;
    if (lines[i].size() <= kTextLimit && well_formed(lines[i])) return lines[i];
    std::string& list = is_untunable_record(lines[i]) ? untunable : damaged;
    list += (list.empty() ? "" : ", ") + digits(static_cast<int>(i) + 1);
    (i < kFirstChannelLine ? row_lost : channel_lost) = true;
    return none;
  };
  for (int row = 1; row <= kRows; ++row) {
    const std::string line = line_at(static_cast<std::size_t>(row), is_band_row);
    if (!line.empty()) s.band_rows[row] = line;
  }
  for (int n = 0; n < kChannels; ++n) {
    const std::string line = line_at(static_cast<std::size_t>(kFirstChannelLine + n), is_channel);
    if (!line.empty()) s.channels[n] = line;
  }
  // Lines after the last channel would be lost by the next save.
  bool extra = false;
  for (std::size_t i = kFirstChannelLine + kChannels; i < lines.size(); ++i)
    extra = extra || !lines[i].empty();
  if (!damaged.empty() || !untunable.empty()) {
    std::string why;
    if (!untunable.empty())
      why = "has records on a frequency no radio tunes (line " + untunable + ")";
    if (!damaged.empty())
      why +=
          (why.empty() ? "has " : " and ") + std::string("damaged records (line ") + damaged + ")";
    copy_aside(p, content, why + ", each taken as the default row or an empty slot");
    // The operator cannot read the report: he hears which kind of setting was dropped.
    if (row_lost) {
      speak_word(p, "band");
      speak_word(p, "invalid");
    }
    if (channel_lost) {
      speak_word(p, "channel");
      speak_word(p, "invalid");
    }
  } else if (extra) {
    copy_aside(p, content, "has lines after the last channel");
  }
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
  if (!p.os.files.write_file(kListFile, content))
    p.os.files.report(std::string(kListFile) + " not written (" + p.os.files.last_error() + ")");
}

}  // namespace veltra
