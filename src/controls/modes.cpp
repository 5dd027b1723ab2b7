#include "controls/modes.h"

#include "cat/cat_link.h"
#include "controls/adjustments.h"
#include "controls/band_memory.h"
#include "core/command_forms.h"
#include "display/frequency_display.h"
#include "display/mode_display.h"
#include "memory/channel_record.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr int kFmSquelchFilter = 8;
constexpr int kDefaultSquelch = 60;

// The mode command and the filter value it starts with.
struct ModeEntry {
  Text RadioState::*command;
  int filter;  // -1: the remembered SSB filter, -2: the remembered CW filter
};

bool mode_entry(Mode mode, ModeEntry& e) {
  switch (mode) {
    case Mode::lsb:
      e = {&RadioState::lsb_command, -1};
      return true;
    case Mode::usb:
      e = {&RadioState::usb_command, -1};
      return true;
    case Mode::cw:
      e = {&RadioState::cw_command, -2};
      return true;
    case Mode::am:
      e = {&RadioState::am_command, 2};
      return true;
    case Mode::fm_narrow:
      e = {&RadioState::fm_command, kFmSquelchFilter};
      return true;
    case Mode::fm_wide:
      e = {&RadioState::fm_command, kFmSquelchFilter};
      return true;
    default:
      return false;
  }
}

void read_squelch(Panel& p) {
  RadioState& s = p.state;
  s.filter_value = kFmSquelchFilter;
  set_filter(p);
  read_reply(p);  // drops whatever the radio said so far
  speak_pause(p);
  const char* asked = command_forms(s).squelch_query;
  const std::string query = asked == nullptr ? "" : asked;
  if (asked != nullptr) send_command(p, query);
  speak_pause(p);
  const std::string reply = read_reply(p);
  // The three digits follow the question's own text: "SQ0050;" on most radios, "SQ050;" on
  // those whose squelch names no receiver.
  const int at = position(reply, "SQ");
  if (at > 0 && asked != nullptr)
    s.squelch = int_value(mid(reply, at + static_cast<int>(query.size()), 3));
  if (s.squelch == 0) s.squelch = kDefaultSquelch;
}

}  // namespace

void set_mode(Panel& p) {
  RadioState& s = p.state;
  // The radio keeps its tone in FM, narrow or wide (both are its one FM mode, the width is a
  // filter); any other mode cannot carry it.
  if (s.tone_active == 1 && !is_fm(s.mode)) {
    if (const char* off = command_forms(s).tone_off) {
      send_command(p, off);
    }
    s.tone_active = 0;
    s.tone_text = "999";
  }
  ModeEntry e;
  if (mode_entry(s.mode, e)) {
    send_command(p, s.*e.command);
    if (!is_fm(s.mode)) {
      s.filter_value = e.filter == -1 ? s.ssb_filter : e.filter == -2 ? s.cw_filter : e.filter;
      set_filter(p);
    }
    if (is_fm(s.mode)) read_squelch(p);
  }
  draw_mode_name(p);
  show_status_line(p);
  // A mode chosen while a relayed command is handled is not remembered for the band.
  if (s.relay_active == 0 && has_band_row(s)) {
    Text& row = s.band_rows[s.band];
    row = row_with_split_and_mode(row, s.split, s.mode);
  }
}

}  // namespace veltra
