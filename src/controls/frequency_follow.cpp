#include "controls/frequency_follow.h"

#include "cat/cat_link.h"
#include "cat/traffic_log.h"
#include "controls/band_memory.h"
#include "controls/settings_readback.h"
#include "display/frequency_display.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

// "FA", 11 digits, ";": the terminator stands at this position in a frequency reply.
constexpr int kReplyTerminator = 14;

// Two letters, 11 digits, ";". A garbled answer is dropped like a short one: its characters
// would otherwise go into the band row and from there into the channel file.
bool is_frequency_reply(const std::string& reply) {
  return position(reply, ";") == kReplyTerminator &&
         mid(reply, 3, 11).find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void show_frequency(Panel& p, const std::string& reply) {
  RadioState& s = p.state;
  if (s.connected == 0) {
    // The reply in hand is not drawn, but it is where the radio is: the read-back speaks it.
    if (is_frequency_reply(reply)) s.last_frequency_reply = left(reply, 13);
    read_radio_settings(p);
    log_contact_made(p);
    speak_word(p, "connected");
    s.connected = 1;
    return;
  }
  if (!is_frequency_reply(reply)) return;
  const std::string eleven = mid(reply, 3, 11);

  s.last_frequency_reply = left(reply, 13);
  const std::string code = left(reply, 2);
  if (code == "FA") s.vfo_a_field = mid(reply, 2, 12);
  if (code == "FB") s.vfo_b_field = mid(reply, 2, 12);
  update_band_row(p);

  s.frequency_hz = int_value(eleven);
  s.frequency_text = frequency_display_text(eleven);
  if (s.split == Split::unsaid) {
    speak_word(p, "split");
    s.split = Split::said;
  }
  draw_frequency(p);
  forget_poll_question(p);
}

void speak_radio_frequency(Panel& p) {
  RadioState& s = p.state;
  const std::string code = s.split != Split::off ? "FB" : "FA";
  if (s.connected == 1) {
    // An answer to the poll's question may come first in the same read.
    const std::string reply = left(ask(p, code).value_or(""), 14);
    if (is_frequency_reply(reply)) {
      // The poll's own answer may have been taken with it: let it ask afresh.
      forget_poll_question(p);
      speak_frequency_digits(p, mid(reply, 3, 11));
      return;
    }
  }
  speak_frequency(p);
}

}  // namespace veltra
