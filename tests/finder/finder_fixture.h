// A finder over fake ports, console, files and sound that writes one journal of everything it
// does ("open 3 9600", "write 3 FA;", "say delay", "line Com: 3 "), so tests can check order.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "finder/finder_context.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_serial.h"

namespace veltra {

class JournalSerial : public FakeSerial {
 public:
  explicit JournalSerial(std::vector<std::string>& journal) : journal_(journal) {}
  std::vector<int> open_attempts;  // every port number asked for, opened or not

  bool open_port(int port, int speed) override {
    open_attempts.push_back(port);
    const int ok = FakeSerial::open_port(port, speed);
    if (ok) journal_.push_back("open " + std::to_string(port) + " " + std::to_string(speed));
    return ok;
  }
  bool close_port(int port) override {
    journal_.push_back("close " + std::to_string(port));
    return FakeSerial::close_port(port);
  }
  int write_bytes(int port, const std::string& bytes) override {
    journal_.push_back("write " + std::to_string(port) + " " + bytes);
    return FakeSerial::write_bytes(port, bytes);
  }
  std::string read_bytes(int port, int max_bytes) override {
    journal_.push_back("read " + std::to_string(port) + " " + std::to_string(max_bytes));
    // Each read is one window of time: what is due arrives, on a port still open.
    for (auto it = later.begin(); it != later.end();) {
      if (--it->reads > 0) {
        ++it;
        continue;
      }
      if (ports[it->port].open) ports[it->port].incoming += it->bytes;
      it = later.erase(it);
    }
    return FakeSerial::read_bytes(port, max_bytes);
  }
  // Bytes that arrive on a port after that many more reads (of any port); lost if the port
  // is closed then, as opening a port drops what came before.
  struct Later {
    int port;
    int reads;
    std::string bytes;
  };
  std::vector<Later> later;
  bool any_open() const {
    for (const auto& [n, p] : ports)
      if (p.open) return true;
    return false;
  }

 private:
  std::vector<std::string>& journal_;
};

class JournalConsole : public FakeConsole {
 public:
  explicit JournalConsole(std::vector<std::string>& journal) : journal_(journal) {}
  void write_line(const std::string& text) override {
    journal_.push_back("line " + text);
    FakeConsole::write_line(text);
  }
  // Presses key once, as soon as the journal holds the entry (after keys, if any).
  void press_when(const std::string& entry, const std::string& key) {
    when_ = entry;
    key_ = key;
  }
  std::string read_key() override {
    if (!keys.empty() || key_.empty()) return FakeConsole::read_key();
    if (std::find(journal_.begin(), journal_.end(), when_) == journal_.end()) return "";
    journal_.push_back("key " + key_);
    std::string k;
    k.swap(key_);
    return k;
  }

 private:
  std::vector<std::string>& journal_;
  std::string when_, key_;
};

// Journals the word of each recording played ("wave/delay.wav" is "say delay").
class JournalSound : public SoundDevice {
 public:
  explicit JournalSound(std::vector<std::string>& journal) : journal_(journal) {}
  bool play_file(const std::string& path, bool) override {
    std::string word = path.substr(path.rfind('/') + 1);
    if (word.size() > 4 && word.substr(word.size() - 4) == ".wav") word.resize(word.size() - 4);
    journal_.push_back("say " + word);
    return true;
  }

 private:
  std::vector<std::string>& journal_;
};

class FinderFixture : public ::testing::Test {
 protected:
  FinderFixture() {
    for (const char* word :
         {"sondrikv", "sondriks", "fcps",   "rnf",    "radiofound", "speed", "baud",
          "cfuep",    "cfuef",    "point",  "delay",  "0",          "1",     "2",
          "3",        "4",        "5",      "6",      "7",          "8",     "9",
          "fport",    "fperm",    "finuse", "fother", "frange",     "fstop", "fhowstop"})
      files.files["wave/" + std::string(word) + ".wav"] = "RIFF";
  }

  std::vector<std::string> journal;
  JournalSerial serial{journal};
  JournalConsole console{journal};
  JournalSound sound{journal};
  FakeFiles files;
  WordPlayer words{sound, files, "wave/"};
  FinderContext f{FinderState{}, serial, console, words, files};

  // Radios on ports that answer the frequency question at one speed only, and answer with line
  // noise at every other speed. A radio slow to wake sends its first answer wake_reads reads
  // late.
  void radio_at(int port, int speed, const std::string& answer = "FA00014074500;",
                int wake_reads = 0) {
    serial.present.insert(port);
    radios[port] = Radio{speed, answer, wake_reads};
    serial.on_write = [this](int n, const std::string& bytes, FakeSerial::Port& state) {
      const auto it = radios.find(n);
      if (it == radios.end() || bytes != "FA;") return;
      Radio& r = it->second;
      if (state.speed != r.speed) {
        state.incoming += std::string("\xf8\x80\x3b\xfe");
      } else if (r.wake_reads > 0) {
        serial.later.push_back({n, r.wake_reads, r.answer});
        r.wake_reads = 0;
      } else {
        state.incoming += r.answer;
      }
    };
  }
  struct Radio {
    int speed;
    std::string answer;
    int wake_reads;
  };
  std::map<int, Radio> radios;

  // Journal entries that start with prefix, with the prefix taken off.
  std::vector<std::string> entries(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
  }
  // The files apart from the recordings.
  std::map<std::string, std::string> other_files() const {
    std::map<std::string, std::string> out;
    for (const auto& [name, content] : files.files)
      if (name.rfind("wave/", 0) != 0) out[name] = content;
    return out;
  }
  std::vector<std::string> spoken() const { return entries("say "); }
  std::vector<std::string> lines() const { return entries("line "); }
  // Speeds at which port n was opened, in order, after its quick open-and-close test.
  std::vector<int> speeds_tried(int port) const {
    std::vector<int> out;
    const std::string prefix = "open " + std::to_string(port) + " ";
    bool tested = false;
    for (const auto& e : entries(prefix)) {
      if (!tested) {
        tested = true;  // the quick open at 115200
        continue;
      }
      out.push_back(std::stoi(e));
    }
    return out;
  }
};

}  // namespace veltra
