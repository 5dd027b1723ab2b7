// A panel over the fakes with a scripted radio, on port 3 unless told, answering by command;
// what the radio received is read as commands() or as the bytes written(). For the controls,
// display and set-up tests, and the base of PanelRig.
#pragma once
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/command_forms.h"
#include "fake_panel.h"

namespace veltra {

struct RadioFixture : FakePanel {
  static constexpr int kPort = 3;
  // The radio of every fixture unless a test names another: the TS-590SG, the panel's own guess
  // until a radio says which it is, whose forms are its family's row with nothing of its own. A
  // test that depends on a model's forms names its radio; one that names none holds on every
  // model but the reduced set.
  static constexpr int kDefaultRadio = RadioModel::ts590sg;
  const int radio_port;

  // The radio: a command (without ";") and the answer it puts on the line.
  std::map<std::string, std::string> answers;
  struct Received {
    std::string command;
    std::size_t words_before;  // lines in the speech log when it arrived
  };
  std::vector<Received> received;
  // A radio slow to wake: the answers to what it was sent before this time on the clock come
  // only then, in order.
  int64_t awake_at_ms = 0;
  // A radio slow to answer: each answer comes this long after its command, and never before
  // the one before it.
  int answer_delay_ms = 0;
  // Answers not yet on the line, in order, with the time each is due.
  std::deque<std::pair<int64_t, std::string>> held_answers;

  explicit RadioFixture(int port_number = kPort) : radio_port(port_number) {
    serial.present = {radio_port};
    s.com_port = radio_port;
    s.baud_rate = 9600;
    serial.on_write = [this](int port, const std::string& bytes, FakeSerial::Port& line) {
      if (port != radio_port) return;
      wake_if_due();
      std::size_t start = 0;
      for (std::size_t end; (end = bytes.find(';', start)) != std::string::npos; start = end + 1) {
        const std::string command = bytes.substr(start, end - start);
        received.push_back({command, split_lines(files.files["speech.log"]).size()});
        auto answer = answers.find(command);
        if (answer == answers.end()) continue;
        int64_t due = std::max(awake_at_ms, clock.ms + answer_delay_ms);
        if (!held_answers.empty()) due = std::max(due, held_answers.back().first);
        if (due <= clock.ms)
          line.incoming += answer->second;
        else
          held_answers.push_back({due, answer->second});
      }
    };
    clock.on_sleep = [this] { wake_if_due(); };
  }

  // Puts the held answers that are due on the line; time passing moves the clock.
  void wake_if_due() {
    while (!held_answers.empty() && held_answers.front().first <= clock.ms) {
      serial.ports[radio_port].incoming += held_answers.front().second;
      held_answers.pop_front();
    }
  }

  // The state set_up_radio leaves for the given radio, on the 40 m row in LSB, port open.
  void ready(int radio_id = kDefaultRadio) {
    for (int row = 0; row < 15; ++row) s.band_rows[row] = kTestRows[row];
    s.band = 4;
    s.mode = Mode::lsb;
    s.tone_text = "999";
    s.monitor_level = "000";
    s.radio_id = radio_id;
    s.newer_family = is_newer_family_id(radio_id) ? 1 : 0;
    s.set_up_checked_radio = 1;  // identified, found receiving, its mode set
    set_mode_commands(s);
    s.filter_value = s.ssb_filter = command_forms(s).ssb_filter_start;
    s.cw_filter = 600;
    s.squelch = 60;
    s.port_data_bits = 8;
    s.port_parity = 0;
    s.port_stop_bits = 2;
    serial.open_port(radio_port, s.baud_rate);
    serial.set_immediate_reads(radio_port);
    for (Text& channel : s.channels) channel = "9";
  }

  // The "IF" answer of a radio on 7.1 MHz in LSB, transmitting or receiving (character 29).
  static std::string if_answer(bool transmitting) {
    return std::string("IF00007100000     +000000000") + (transmitting ? "1" : "0") + "10000000;";
  }

  // The commands the radio received, in order, each without its ";".
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const Received& r : received) out.push_back(r.command);
    return out;
  }
  // The bytes written to the radio's port, as they went on the line.
  const std::string& written() { return serial.written(radio_port); }

  // Forgets what went to the radio, in both views: commands() and written() start empty.
  void forget_written() {
    received.clear();
    serial.ports[radio_port].written.clear();
  }
  void forget_spoken() { files.files["speech.log"].clear(); }
  // Forgets what went to the radio, what was said and what was drawn so far.
  void forget() {
    forget_written();
    forget_spoken();
    window.calls.clear();
  }

  // The text printed at each status-line position, in drawing order.
  std::vector<std::pair<int, std::string>> status_fields() const {
    std::vector<std::pair<int, std::string>> out;
    int x = -1, y = -1;
    for (const std::string& c : window.calls) {
      if (c.rfind("pen ", 0) == 0) {
        std::sscanf(c.c_str(), "pen %d %d", &x, &y);
      } else if (c.rfind("print ", 0) == 0 && y == 250) {
        out.push_back({x, c.substr(6)});
      }
    }
    return out;
  }
};

}  // namespace veltra
