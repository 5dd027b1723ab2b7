#include "keys/key_dispatcher.h"

#include "cat/relay.h"
#include "cat/traffic_log.h"
#include "controls/relayed_frames.h"
#include "core/command_forms.h"
#include "display/window_redraw.h"
#include "keys/key_rules.h"
#include "platform/key_codes.h"
#include "poll/radio_poll.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

// The pad keys and brackets stand for their main-keyboard twins from here on.
int remapped(int code) {
  if (code == vk::close_bracket) return vk::equals;
  if (code == vk::open_bracket) return vk::minus;
  if (vk::is_pad_digit(code)) return code - vk::pad_0 + vk::digit_0;
  if (code == vk::pad_point) return vk::point;
  return code;
}

void handle_key_down(Panel& p) {
  RadioState& s = p.state;
  const int code = p.event.code;
  // A held key repeats; it acts once, and no other key acts until it is released.
  if (s.key_held == 1) return;
  s.key_code = code;
  if (command_forms(s).function_keys == 0 && vk::is_function_key(code)) {
    speak_word(p, "na");
    return;
  }
  s.key_held = 1;
  finish_relay_activity(p);
  if (s.log_traffic == 1) write_log_line(p, key_log_text(code));

  if (code == vk::shift) {
    speak_word(p, "noshift");
    // Mostly on its way to another key: Y still repeats what was said before it.
    p.words.leave_out_of_repeat();
    return;
  }
  if (s.tune_active == 1 && code != 'T' && code != 'S') {
    speak_word(p, "ton");
    return;
  }

  s.key_code = remapped(code);
  if (s.key_code == vk::ctrl || s.key_code == vk::insert || s.key_code == vk::windows) return;

  run_key_rules(p);
}

}  // namespace

std::string key_log_text(int code) {
  if (code == vk::enter) return "*C/R";
  if (code == vk::point) return "*.";
  if (code == vk::space) return "*(sp)";
  if (vk::is_pad_digit(code))
    return "*" + character_of(code) + " (" + digits(code - vk::pad_0) + ")";
  return "*" + character_of(code);
}

void handle_window_event(Panel& p) {
  // What each event says is one announcement, the one Y says again.
  p.words.start_new_announcement();
  switch (p.event.kind) {
    case EventKind::close:
      p.state.running = 0;
      break;
    case EventKind::key_up:
      p.state.key_held = 0;
      break;
    case EventKind::timer_tick:
      run_poll(p);
      break;
    case EventKind::key_down:
      handle_key_down(p);
      break;
    case EventKind::answer_waiting:
      if (p.event.code == p.state.com_port) take_arrived_answer(p);
      break;
    case EventKind::resized:
      redraw_window(p);
      break;
    case EventKind::input_ready:
    case EventKind::none:
      break;
  }
}

}  // namespace veltra
