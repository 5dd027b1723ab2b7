#include "app/config_file.h"

#include <cctype>
#include <vector>

#include "platform/port_names.h"

namespace veltra {

namespace {

constexpr const char* kConfigName = "veltra.cfg";
// What a speed that cannot be used is replaced by: the TS-series radios' own default.
constexpr int kFallbackSpeed = 9600;
constexpr int kSpeeds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};

// A text whose decimal value is a number written there: after blanks, a digit (no sign).
bool reads_as_number(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  return first != std::string::npos && s[first] >= '0' && s[first] <= '9';
}

// Lines 1 and 8 hold a one- or two-digit number at their end; the two-digit form is recognised
// by the line's length.
std::string trailing_number(const std::string& line, std::size_t two_digit_length) {
  return right(line, line.size() == two_digit_length ? 2 : 1);
}

// A line as it can be shown on one line of the terminal: control and non-ASCII bytes as "?",
// long lines cut.
std::string shown(const std::string& line) {
  std::string out;
  for (char c : left(line, 40)) out += (c >= ' ' && c <= '~') ? c : '?';
  return "\"" + out + (line.size() > 40 ? "...\"" : "\"");
}

std::string trimmed_lower(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  std::string out = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

class LineCheck {
 public:
  LineCheck(FileSystem& files, const std::string& name, const std::vector<std::string>& lines)
      : files_(files), name_(name), lines_(lines) {}

  // Says which line is wrong, how, and what the panel takes instead.
  void wrong(int n, const std::string& what, const std::string& taken) {
    const std::string& line = lines_[static_cast<std::size_t>(n - 1)];
    const std::string where = n > present() ? " is missing" : line.empty() ? " is empty" : "";
    files_.report(name_ + " line " + digits(n) + (where.empty() ? " " + shown(line) : where) +
                  ": " + what + "; " + taken);
  }
  int present() const { return present_; }
  void set_present(int n) { present_ = n; }

  // A one-digit setting at a fixed position: a non-digit, or a digit above most, gives 0.
  int digit_setting(int n, int at, int most, const char* what) {
    const std::string& line = lines_[static_cast<std::size_t>(n - 1)];
    if (line.empty()) return 0;
    const std::string c = mid(line, at, 1);
    if (!reads_as_number(c)) {
      wrong(n, std::string("no digit at character ") + digits(at) + " for the " + what, "0 taken");
      return 0;
    }
    const int v = int_value(c);
    if (v > most) {
      wrong(n, std::string("the ") + what + " is 0 to " + digits(most), "0 taken");
      return 0;
    }
    return v;
  }

 private:
  FileSystem& files_;
  const std::string& name_;
  const std::vector<std::string>& lines_;
  int present_ = 0;
};

// A "key=value" line after the nine: its number, the key in lower case, the value as written.
struct OptionalLine {
  int n;
  std::string key;
  std::string value;
};

std::vector<OptionalLine> optional_lines(const std::vector<std::string>& lines) {
  std::vector<OptionalLine> found;
  for (std::size_t i = 9; i < lines.size(); ++i) {
    const std::size_t equals = lines[i].find('=');
    if (equals == std::string::npos) continue;
    found.push_back({static_cast<int>(i) + 1, trimmed_lower(lines[i].substr(0, equals)),
                     lines[i].substr(equals + 1)});
  }
  return found;
}

// After the nine lines, "DTR=" and "RTS=" with on, off or system, in any letter case; every
// other line there is left alone, as it always was. Without them DTR is off, so a radio set to
// key from DTR is not keyed by the panel opening its port, and RTS on, the line the radios'
// serial ports want raised before they answer.
void read_control_lines(const std::vector<std::string>& lines, LineCheck& check, RadioState& s) {
  s.dtr_line = kLineOff;
  s.rts_line = kLineOn;
  for (const OptionalLine& line : optional_lines(lines)) {
    if (line.key != "dtr" && line.key != "rts") continue;
    int& setting = line.key == "dtr" ? s.dtr_line : s.rts_line;
    const std::string value = trimmed_lower(line.value);
    if (value == "on")
      setting = kLineOn;
    else if (value == "off")
      setting = kLineOff;
    else if (value == "system")
      setting = kLineAsOpened;
    else
      check.wrong(line.n, "the line is on, off or system",
                  std::string(setting == kLineOn ? "on" : "off") + " taken");
  }
}

// "Speech=", "Language=" and "Verbosity=" after the nine lines, in any letter case; other lines
// are left alone. Speech=dispatcher says the announcements through the speech service;
// Verbosity=brief leaves out the unit words the readouts' context makes plain.
void read_speech_lines(const std::vector<std::string>& lines, LineCheck& check, RadioState& s) {
  s.speech_dispatcher = 0;
  s.speech_language = "en";
  s.brief_readouts = 0;
  for (const OptionalLine& line : optional_lines(lines)) {
    const std::string& key = line.key;
    const std::string value = trimmed_lower(line.value);
    const int n = line.n;
    if (key == "speech") {
      if (value == "dispatcher")
        s.speech_dispatcher = 1;
      else if (value == "wave")
        s.speech_dispatcher = 0;
      else
        check.wrong(n, "Speech= is \"dispatcher\" or \"wave\"", "the recorded words taken");
    } else if (key == "language") {
      if (value.empty())
        check.wrong(n, "no language after \"Language=\"", "en taken");
      else
        s.speech_language = value;
    } else if (key == "verbosity") {
      if (value == "brief")
        s.brief_readouts = 1;
      else if (value == "full")
        s.brief_readouts = 0;
      else
        check.wrong(n, "Verbosity= is \"brief\" or \"full\"", "the full readouts taken");
    }
  }
}

// "Colours=" (or "Colors=") after the nine lines: light, the default, or dark for yellow on
// black; key and value in any letter case.
void read_colour_line(const std::vector<std::string>& lines, LineCheck& check, RadioState& s) {
  s.colours = ColourScheme::light;
  for (const OptionalLine& line : optional_lines(lines)) {
    if (line.key != "colours" && line.key != "colors") continue;
    const std::string value = trimmed_lower(line.value);
    if (value == "light" || value == "dark")
      s.colours = value == "dark" ? ColourScheme::dark : ColourScheme::light;
    else
      check.wrong(line.n, "Colours= is \"light\" or \"dark\"",
                  std::string(s.colours == ColourScheme::dark ? "dark" : "light") + " taken");
  }
}

// "Hamlib=MODEL PORT [SPEED]" after the nine lines: the radio is driven through Hamlib's model
// MODEL at PORT (a device, host:port for Hamlib's network model, "none" for none). True when
// the route was taken; lines 1 and 2 are then the Kenwood radio's only.
bool read_hamlib_line(const std::vector<std::string>& lines, LineCheck& check, Panel& p) {
  for (const OptionalLine& line : optional_lines(lines)) {
    if (line.key != "hamlib") continue;
    const int n = line.n;
    const char* fallback = "the radio of lines 1 and 2 taken";
    std::vector<std::string> words;
    std::string word;
    for (char c : line.value + " ") {
      if (c != ' ' && c != '\t') {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    if (words.size() < 2 || words.size() > 3 ||
        words[0].find_first_not_of("0123456789") != std::string::npos) {
      check.wrong(n, "the line is Hamlib=, a Hamlib model number, the port and a speed", fallback);
      return false;
    }
    int speed = 0;
    if (words.size() == 3) {
      speed = int_value(words[2]);
      bool known = false;
      for (int k : kSpeeds) known = known || (reads_as_number(words[2]) && speed == k);
      if (!known) {
        check.wrong(n, "the speed is none of 1200, 2400, 4800, 9600, 19200, 38400, ...", fallback);
        return false;
      }
    }
    const std::string address = trimmed_lower(words[1]) == "none" ? "" : words[1];
    const int model = words[0].size() > 6 ? 0 : int_value(words[0]);
    const std::string why = p.os.serial.route_port(kLibraryPort, model, address, speed);
    if (!why.empty()) {
      check.wrong(n, why, fallback);
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace

bool read_config_file(Panel& p) {
  FileSystem& files = p.os.files;
  // A file copied from another system may carry its name in capitals.
  const std::string name = name_in_any_case(files, ".", kConfigName);
  std::string content;
  if (!files.read_file(name, content)) {
    if (files.name_taken(name)) files.report(name + " cannot be read (" + files.last_error() + ")");
    return false;
  }
  std::vector<std::string> lines = split_lines(content);
  LineCheck check(files, name, lines);
  check.set_present(static_cast<int>(lines.size()));
  if (lines.size() < 9) lines.resize(9);
  for (auto& line : lines) line = Text(line);  // a line longer than a text field is cut

  // Values are read as the panel always read them (digits up to the first other character);
  // what cannot be used is reported and replaced.
  RadioState& s = p.state;
  const std::string port = trailing_number(lines[0], 6);
  s.com_port = int_value(port);
  if (read_hamlib_line(lines, check, p)) {
    s.com_port = kLibraryPort;
  } else if (!reads_as_number(port) || s.com_port < 1 || s.com_port > kLastPanelPort) {
    check.wrong(1, "no port number from 1 to 99 at its end",
                "no port is opened (sondrik finds the radio and writes this line)");
    s.com_port = 0;
  } else if (lines[0].size() != 5 && lines[0].size() != 6) {
    check.wrong(1, "a port is \"com=\" and one or two digits",
                "port " + digits(s.com_port) + " (its last character) taken");
  }

  const std::string speed = mid(lines[1], 7);
  s.baud_rate = int_value(speed);
  bool known_speed = false;
  for (int k : kSpeeds) known_speed = known_speed || (reads_as_number(speed) && s.baud_rate == k);
  if (!known_speed) {
    check.wrong(2, "no serial speed after \"speed=\" (1200, 2400, 4800, 9600, 19200, 38400, ...)",
                digits(kFallbackSpeed) + " baud taken");
    s.baud_rate = kFallbackSpeed;
  }

  s.power_watts = 100;
  const std::size_t power_length = lines[2].size();
  if (power_length >= 7 && power_length <= 9) {
    const std::string watts = right(lines[2], static_cast<int>(power_length) - 6);
    if (reads_as_number(watts))
      s.power_watts = int_value(watts);
    else
      check.wrong(3, "the power is not a number", "100 watts taken");
  } else if (power_length > 0) {
    check.wrong(3, "the power is 1 to 3 digits after a 6-character label", "100 watts taken");
  }

  s.swr_announce = check.digit_setting(4, 5, 9, "SWR announcement");
  s.tuner_option = tuner_option_of(check.digit_setting(5, 5, 2, "tuner option"));
  s.band_option = mid(lines[5], 9, 1);
  if (!lines[5].empty() && !(s.band_option == "1" || s.band_option == "6" || s.band_option == "2" ||
                             s.band_option == "7")) {
    check.wrong(6, "character 9 is the highest band: 1, 6, 2 or 7", "no highest band taken");
    s.band_option = "";
  }
  s.power_control = check.digit_setting(7, 8, 1, "power switching");

  const std::string relay = trailing_number(lines[7], 9);
  s.relay_port = int_value(relay);
  if (!lines[7].empty() && !reads_as_number(relay)) {
    check.wrong(8, "no relay port number at its end", "no relay (0) taken");
    s.relay_port = 0;
  } else if (s.relay_port != 0 && s.relay_port == s.com_port) {
    check.wrong(8, "the relay port is the radio's own port", "no relay (0) taken");
    s.relay_port = 0;
  }
  s.log_traffic = check.digit_setting(9, 7, 1, "traffic log");
  read_control_lines(lines, check, s);
  read_speech_lines(lines, check, s);
  read_colour_line(lines, check, s);
  return true;
}

}  // namespace veltra
