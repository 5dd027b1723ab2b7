#include "controls/band_memory.h"

#include "cat/cat_link.h"
#include "controls/checked_set.h"
#include "controls/modes.h"
#include "controls/on_off_functions.h"
#include "core/command_forms.h"
#include "display/window_layout.h"
#include "memory/channel_record.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

constexpr int kGeneralCoverage = 14;
constexpr int kNoBand = 99;

// Whole MHz ranges of rows 1 to 13; the 70 cm row ends lower for a typed frequency.
struct BandRange {
  int row, low, high;
};
constexpr BandRange kBandRanges[] = {{1, 1, 1},     {2, 3, 3},    {3, 5, 5},    {4, 7, 7},
                                     {5, 10, 10},   {6, 14, 14},  {7, 18, 18},  {8, 21, 21},
                                     {9, 24, 24},   {10, 28, 29}, {11, 50, 54}, {12, 144, 148},
                                     {13, 430, 449}};
constexpr int kEntryTopOf70cm = 439;

// Row 1 to 13 holding mhz, or 0 when none does.
int row_of_mhz(int mhz, bool typed) {
  for (const BandRange& r : kBandRanges) {
    const int high = (typed && r.row == 13) ? kEntryTopOf70cm : r.high;
    if (mhz >= r.low && mhz <= high) return r.row;
  }
  return 0;
}

// A reply as show_frequency keeps it: "FA" or "FB" and 11 digits.
bool holds_frequency_reply(const std::string& reply) {
  return reply.size() == 13 && (left(reply, 2) == "FA" || left(reply, 2) == "FB");
}

// The row (1 to 14) of the frequency in a reply or command: "FA"/"FB" and 11 digits.
int band_of_reply(const std::string& reply) {
  const int hz = int_value(right(reply, 9));
  const int row = row_of_mhz(hz / 1000000, false);
  return row == 0 ? kGeneralCoverage : row;
}

// Ticks after a band change in which the poll can still take an answer to a question asked
// before it: the one under way at the change and the one asked on the tick that took it.
constexpr int kStaleAnswerTicks = 3;

// The tone field to store: tone_text when it is a whole tone, else what the row held
// (a tone being typed is longer or empty until Enter checks it).
std::string tone_field(const RadioState& s, const std::string& row) {
  return tone_is_whole(s) ? s.tone_text.str() : row_tone(row);
}

}  // namespace

bool has_band_row(const RadioState& s) {
  return s.band >= 1 && s.band <= kGeneralCoverage;
}

bool band_row_tunable(const RadioState& s, int band) {
  return band >= 1 && band <= kGeneralCoverage &&
         record_tunable(s.band_rows[static_cast<std::size_t>(band)], command_forms(s).tuning);
}

bool find_band(Panel& p) {
  RadioState& s = p.state;
  // Without a frequency reply there is nothing to place; band stays as it is.
  if (!holds_frequency_reply(s.last_frequency_reply)) return false;
  bool may_update = true;
  const int new_band = band_of_reply(s.last_frequency_reply);
  // Right after the panel put a row on the radio, an answer to a question asked before still
  // names the row left: it moves no band and writes no row.
  if (new_band != s.band && s.settle_ticks < kStaleAnswerTicks && has_band_row(s) &&
      holds_frequency_reply(left(s.last_set_command, 13)) &&
      band_of_reply(left(s.last_set_command, 13)) == s.band)
    return false;
  if (new_band != s.band || s.band == kNoBand) may_update = false;
  // A radio that keeps a mode per band may have recalled its own on the way: the poll asks.
  if (new_band != s.band) s.mode_query_owed = 1;
  s.band = new_band;
  if (new_band <= 8 && is_fm(s.mode)) may_update = false;
  return may_update;
}

void update_band_row(Panel& p) {
  RadioState& s = p.state;
  if (!find_band(p)) return;
  if (!has_band_row(s) || s.relay_active == 1) return;
  Text& row = s.band_rows[s.band];
  const std::string reported = mid(s.last_frequency_reply, 3, 11);
  // A reading no radio tunes (line noise, 0 Hz) is no setting to keep: the next start would
  // drop the row as damaged.
  if (reported.find_first_not_of("0123456789") != std::string::npos ||
      !tunes(kAnyModelTuning, std::stoll(reported)))
    return;
  const std::string vfo_a = s.split == Split::off ? reported : row_vfo_a_digits(row);
  const std::string vfo_b = s.split == Split::off ? row_vfo_b_digits(row) : reported;
  row = row_with_frequencies(row, s.split, s.mode, vfo_a, vfo_b, tone_field(s, row));
}

void send_split_commands(Panel& p, const char* const (&commands)[2]) {
  for (const char* command : commands) {
    if (command == nullptr) return;
    send_command(p, command);
  }
}

void enter_split(Panel& p) {
  send_split_commands(p, command_forms(p.state).split_on);
}

void leave_split(Panel& p) {
  send_split_commands(p, command_forms(p.state).split_off);
}

void end_split(Panel& p) {
  speak_word(p, "split");
  speak_word(p, "off");
  leave_split(p);
  p.state.split = Split::off;
}

bool tone_is_whole(const RadioState& s) {
  return s.tone_entry_open == 0 && s.tone_text.size() == 3;
}

namespace {

// The CTCSS number and the tone switch that follow the tone number.
void send_ctcss_and_switch(Panel& p, const std::string& number) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  if (int_value(number) <= forms.ctcss_max) {
    send_command(p, forms.ctcss_prefix + number);
  }
  send_command(p, forms.tone_on);
}

}  // namespace

void send_tone(Panel& p) {
  RadioState& s = p.state;
  const std::string number = right(s.tone_text, 2);
  send_command(p, command_forms(s).tone_prefix + number);
  send_ctcss_and_switch(p, number);
}

bool send_checked_tone(Panel& p) {
  RadioState& s = p.state;
  const CommandForms& forms = command_forms(s);
  const std::string number = right(s.tone_text, 2);
  const int n = int_value(number);
  bool taken = n >= forms.tone_min && n <= forms.tone_max;
  if (taken) {
    int radio_tone = n;
    taken = send_checked_set(p, forms.tone_prefix + number, forms.tone_prefix, 2, radio_tone);
  } else {
    speak_word(p, "invalid");
  }
  if (!taken) {
    // The radio keeps the tone it had; the panel holds none.
    s.tone_active = 0;
    s.tone_text = "999";
    return false;
  }
  send_ctcss_and_switch(p, number);
  return true;
}

void store_band_row_left(Panel& p) {
  RadioState& s = p.state;
  const int band = s.band;
  update_band_row(p);
  s.band = band;
}

void recall_band(Panel& p) {
  RadioState& s = p.state;
  s.settle_ticks = 0;
  if (!has_band_row(s)) {
    // No row to restore: say so, as the band keys do outside every row.
    speak_word(p, "band");
    speak_word(p, "un");
    return;
  }
  const std::string row = s.band_rows[s.band];
  if (!band_row_tunable(s, s.band)) {
    // Nothing is sent: the band's name and "invalid", and the band stays the radio's.
    speak_band(p);
    speak_word(p, "invalid");
    s.band = band_of_reply(frequency_command(s.frequency_hz));
    return;
  }

  if (s.split != Split::off && record_split(row) == Split::off) end_split(p);
  layout::move_pen_to_mode(p.os.window);

  s.mode = record_mode(row);
  s.mode_variant = ModeVariant::plain;
  s.split = Split::off;
  send_command(p, "F" + row_vfo_a_field(row));

  s.split = record_split(row);
  if (s.split != Split::off) {
    send_command(p, "F" + row_vfo_b_field(row));
    speak_word(p, "split");
    enter_split(p);
  }

  s.tone_text = row_tone(row);
  s.tone_entry_open = 0;  // the row's tone replaces one being typed
  if (is_fm(s.mode) && s.tone_text != "999") {
    s.tone_active = 1;
    if (send_checked_tone(p)) {
      speak_word(p, "ctcss");
      speak_word(p, mid(s.tone_text, 2, 1));
      speak_word(p, mid(s.tone_text, 3, 1));
    }
  } else {
    // No tone on this row, or one its mode cannot carry: a tone in use goes off, and is said to.
    if (s.tone_active == 1) {
      if (const char* off = command_forms(s).tone_off) {
        send_command(p, off);
      }
      speak_word(p, "ctcss");
      speak_word(p, "off");
    }
    s.tone_active = 0;
    s.tone_text = "999";
  }

  s.preamp_on = record_preamp(row) == 1 ? 0 : 1;
  toggle_preamp(p);
  speak_band(p);
  set_mode(p);
}

void find_band_of_entry(Panel& p) {
  RadioState& s = p.state;
  const int row = row_of_mhz(s.entry_mhz, true);
  s.band = row == 0 ? kNoBand : row;
  // Outside every row there is no VFO B to keep: the radio leaves split too.
  if (s.band == kNoBand && s.split != Split::off) end_split(p);
}

}  // namespace veltra
