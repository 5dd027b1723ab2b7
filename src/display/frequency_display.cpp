#include "display/frequency_display.h"

#include <vector>

#include "cat/cat_link.h"
#include "controls/band_memory.h"
#include "controls/settings_readback.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// "FA", 11 digits, ";": the terminator stands at this position in a frequency reply.
constexpr int kReplyTerminator = 14;

// Five MHz digits, ".", six more; leading zeros become blanks so the text stays right-aligned.
std::string display_form(const std::string& eleven_digits) {
  std::string text = left(eleven_digits, 5) + "." + right(eleven_digits, 6);
  std::size_t zeros = 0;
  while (zeros < text.size() && text[zeros] == '0') ++zeros;
  return std::string(zeros, ' ') + text.substr(zeros);
}

constexpr int kFrequencyX = 285;
constexpr int kWindowRight = 950;

// Where each status field ends: at the next field's start, the last at the window's edge.
constexpr int kStatusFieldX[] = {40, 170, 240, 310, 360, 460, 550, 620, 780};

int status_field_end(int x) {
  for (int start : kStatusFieldX)
    if (start > x) return start;
  return kWindowRight;
}

// Two letters, 11 digits, ";". A garbled answer is dropped like a short one: its characters
// would otherwise go into the band row and from there into the channel file.
bool is_frequency_reply(const std::string& reply) {
  return position(reply, ";") == kReplyTerminator &&
         mid(reply, 3, 11).find_first_not_of("0123456789") == std::string::npos;
}

struct StatusField {
  int x;
  std::string text;
};

std::string processor_field(const RadioState& s, bool& draw) {
  const std::string blank(5, ' ');
  draw = true;
  if (s.processor_on != 1) return blank;
  if (s.mode == 1 || s.mode == 2 || s.newer_family == 1) return s.mode == 3 ? blank : "spc";
  draw = false;  // AM or FM on the older family: the field keeps what it showed
  return "";
}

std::string vox_field(const RadioState& s) {
  if (s.mode == 3) return s.break_in_on == 1 ? "bin " : std::string(5, ' ');
  return s.vox_on == 1 ? "vox" : std::string(5, ' ');
}

std::string on_or_blank(int flag, const char* label, int filler) {
  return flag == 1 ? std::string(label) : std::string(static_cast<std::size_t>(filler), ' ');
}

}  // namespace

void show_frequency(Panel& p) {
  RadioState& s = p.state;
  if (s.connected == 0) {
    // The reply in hand is not drawn, but it is where the radio is: the read-back speaks it.
    if (is_frequency_reply(s.cat_reply)) s.last_frequency_reply = left(s.cat_reply, 13);
    read_radio_settings(p);
    speak_word(p, "connected");
    s.connected = 1;
    return;
  }
  if (!is_frequency_reply(s.cat_reply)) return;
  const std::string eleven = mid(s.cat_reply, 3, 11);

  s.last_frequency_reply = left(s.cat_reply, 13);
  const std::string code = left(s.cat_reply, 2);
  if (code == "FA") s.vfo_a_field = mid(s.cat_reply, 2, 12);
  if (code == "FB") s.vfo_b_field = mid(s.cat_reply, 2, 12);
  update_band_row(p);

  s.frequency_hz = int_value(eleven);
  const std::string text = display_form(eleven);

  TextSurface& w = p.os.window;
  w.move_pen(80, 150);
  w.erase_to(kFrequencyX);
  if (s.split > 0) w.print("B   ");
  if (s.split == 1) {
    speak_word(p, "split");
    s.split = 2;
  }
  if (s.split == 0) w.print("    ");
  w.move_pen(kFrequencyX, 150);
  w.erase_to(kWindowRight);
  w.print(text + std::string(13, ' '));

  s.frequency_text = text;
  s.poll_pending = 0;
  s.cat_reply = "";
}

void speak_radio_frequency(Panel& p) {
  RadioState& s = p.state;
  const std::string code = s.split > 0 ? "FB" : "FA";
  if (s.connected == 1) {
    s.cat_command = code;
    send_command(p);
    speak_pause(p);
    read_reply(p);
    // An answer to the poll's question may come first in the same read.
    const int at = position(s.cat_reply, code);
    const std::string reply = at > 0 ? mid(s.cat_reply, at, 14) : std::string();
    if (is_frequency_reply(reply)) {
      // The poll's own answer may have been taken with it: let it ask afresh.
      s.poll_pending = 0;
      speak_frequency_digits(p, mid(reply, 3, 11));
      return;
    }
  }
  speak_frequency(p);
}

void show_status_line(Panel& p) {
  const RadioState& s = p.state;
  TextSurface& w = p.os.window;
  w.choose_font("Ariel", 20, 20);

  bool draw_processor = true;
  const std::string processor = processor_field(s, draw_processor);
  const std::string tone =
      s.tone_text == "999" ? std::string(16, ' ') : "ctcss=" + right(s.tone_text, 2);

  std::vector<StatusField> fields = {{40, on_or_blank(s.preamp_on, "preamp ", 12)},
                                     {170, on_or_blank(s.attenuator_on, "att", 5)},
                                     {240, on_or_blank(s.noise_blanker_on, "nb", 4)},
                                     {310, on_or_blank(s.noise_reduction_on, "nr", 3)},
                                     {360, on_or_blank(s.notch_on, "notch", 9)}};
  if (draw_processor) fields.push_back({460, processor});
  fields.push_back({550, vox_field(s)});
  fields.push_back({620, on_or_blank(s.monitor_on, "mon", 8)});
  fields.push_back({780, tone});
  for (const StatusField& f : fields) {
    w.move_pen(f.x, 250);
    w.erase_to(status_field_end(f.x));
    w.print(f.text);
  }
  w.choose_font("Ariel", 50, 700);
}

}  // namespace veltra
