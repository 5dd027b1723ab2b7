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

constexpr int kDefaultSquelch = 60;
constexpr int kAmFilter = -3;  // the model's AM high cut
constexpr int kFmFilter = -4;  // the model's FM high cut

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
      e = {&RadioState::am_command, kAmFilter};
      return true;
    case Mode::fm_narrow:
      e = {&RadioState::fm_command, kFmFilter};
      return true;
    case Mode::fm_wide:
      e = {&RadioState::fm_command, kFmFilter};
      return true;
    default:
      return false;
  }
}

void read_squelch(Panel& p) {
  RadioState& s = p.state;
  s.filter_value = command_forms(s).fm_high_cut;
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

std::string mode_command(const RadioState& s) {
  ModeEntry e;
  return mode_entry(s.mode, e) ? std::string(s.*e.command) : std::string();
}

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
  const CommandForms& forms = command_forms(s);
  // FSK, PSK and the reverse and data forms: the radio's own mode character. They have no
  // filter the panel steps; the rest of the radio's mode is the plain mode's.
  // Data forms exist on the newer family only ("OM0D").
  if (s.mode_variant == ModeVariant::data && s.newer_family != 1)
    s.mode_variant = ModeVariant::plain;
  const char form = radio_mode_character(s.mode, s.mode_variant);
  const bool own_form = form != '\0' && forms.mode_prefix != nullptr &&
                        (is_digital(s.mode) || s.mode_variant != ModeVariant::plain);
  if (own_form)
    send_command(p, std::string(forms.mode_prefix) + form);
  else
    s.mode_variant = ModeVariant::plain;  // a form the radio has not
  if (mode_entry(s.mode, e)) {
    if (!own_form) send_command(p, s.*e.command);
    if (!is_fm(s.mode)) {
      s.filter_value = e.filter == -1          ? s.ssb_filter
                       : e.filter == -2        ? s.cw_filter
                       : e.filter == kAmFilter ? forms.am_high_cut
                                               : e.filter;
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
