// The panel rig with its radio on the controls tests' port, answering from `answers`, with
// helpers to type keys and to take the words without the pauses, for the entry, channel and
// transmit keys.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "keys/panel_rig.h"
#include "platform/key_codes.h"

namespace veltra {

struct KeyedRadio : PanelRig {
  explicit KeyedRadio(int radio_id = kDefaultRadio) : PanelRig(radio_id, kPort) {}

  // Letters as their own codes; "." the point, "\n" Enter, " " Space.
  void type(const std::string& keys) {
    for (char c : keys) {
      if (c == '.')
        press(vk::point);
      else if (c == '\n')
        press(vk::enter);
      else
        press(static_cast<unsigned char>(c));
    }
  }

  // The words said since the last call, without the pause words.
  std::vector<std::string> words() {
    std::vector<std::string> out;
    for (const std::string& w : split_lines(files.files["speech.log"]))
      if (w != "delay") out.push_back(w);
    files.files["speech.log"] = "";
    return out;
  }
  int pauses() const {
    int n = 0;
    for (const std::string& w : split_lines(files.files.at("speech.log")))
      if (w == "delay") ++n;
    return n;
  }
};

// True when the commands appear in this order on the line (others may stand between them).
inline bool in_order(const std::string& line, const std::vector<std::string>& commands) {
  const std::string whole = ";" + line;
  std::size_t at = 0;
  for (const std::string& c : commands) {
    const std::size_t found = whole.find(";" + c + ";", at);
    if (found == std::string::npos) return false;
    at = found + c.size() + 1;
  }
  return true;
}

}  // namespace veltra
