#include "display/mode_display.h"

#include "cat/cat_link.h"
#include "controls/adjustments.h"
#include "controls/band_memory.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "memory/channel_record.h"

namespace veltra {

namespace {

constexpr int kFmSquelchFilter = 8;
constexpr int kDefaultSquelch = 60;
constexpr int kSMeterX = 750;

// The mode command, the filter value it starts with and the name drawn for it.
struct ModeEntry {
  Text RadioState::*command;
  int filter;  // -1: the remembered SSB filter, -2: the remembered CW filter
  const char* name;
};

bool mode_entry(int mode, ModeEntry& e) {
  switch (mode) {
    case 1:
      e = {&RadioState::lsb_command, -1, "LSB "};
      return true;
    case 2:
      e = {&RadioState::usb_command, -1, "USB "};
      return true;
    case 3:
      e = {&RadioState::cw_command, -2, "CW   "};
      return true;
    case 4:
      e = {&RadioState::am_command, 2, "AM   "};
      return true;
    case 5:
      e = {&RadioState::fm_command, kFmSquelchFilter, "FMN  "};
      return true;
    case 7:
      e = {&RadioState::fm_command, kFmSquelchFilter, "FM   "};
      return true;
    default:
      return false;
  }
}

bool is_fm(int mode) {
  return mode == 5 || mode == 7;
}

void read_squelch(Panel& p) {
  RadioState& s = p.state;
  s.filter_value = kFmSquelchFilter;
  if (s.radio_id < 100) set_filter(p);
  read_reply(p);  // drops whatever the radio said so far
  speak_pause(p);
  const std::string query = command_forms(s).squelch_query;
  s.cat_command = query;
  if (s.radio_id < 100) send_command(p);
  speak_pause(p);
  read_reply(p);
  // The three digits follow the question's own text: "SQ0050;" on most radios, "SQ050;" on
  // those whose squelch names no receiver.
  const int at = position(s.cat_reply, "SQ");
  if (at > 0) s.squelch = int_value(mid(s.cat_reply, at + static_cast<int>(query.size()), 3));
  if (s.squelch == 0) s.squelch = kDefaultSquelch;
}

}  // namespace

void set_mode(Panel& p) {
  RadioState& s = p.state;
  if (s.tone_active == 1 && s.mode != 5) {
    s.cat_command = command_forms(s).tone_off;
    if (s.radio_id < 100) send_command(p);
    s.tone_active = 0;
    s.tone_text = "999";
  }
  p.os.window.move_pen(50, 45);

  ModeEntry e;
  if (mode_entry(s.mode, e)) {
    s.cat_command = s.*e.command;
    send_command(p);
    if (!is_fm(s.mode)) {
      s.filter_value = e.filter == -1 ? s.ssb_filter : e.filter == -2 ? s.cw_filter : e.filter;
      if (s.radio_id < 100) set_filter(p);
    }
    // The name's field reaches to the S-meter's.
    p.os.window.erase_to(kSMeterX);
    p.os.window.print(e.name);
    if (is_fm(s.mode)) read_squelch(p);
  }

  show_status_line(p);
  // A mode chosen while a relayed command is handled is not remembered for the band.
  if (s.relay_active == 0 && has_band_row(s)) {
    Text& row = s.band_rows[s.band];
    row = row_with_split_and_mode(row, s.split, s.mode);
  }
}

void show_mode(Panel& p) {
  p.os.window.move_pen(50, 45);
  ModeEntry e;
  if (mode_entry(p.state.mode, e)) p.os.window.print(e.name);
  show_status_line(p);
}

}  // namespace veltra
