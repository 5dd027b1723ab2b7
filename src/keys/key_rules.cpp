#include "keys/key_rules.h"

#include "controls/adjustments.h"
#include "controls/on_off_functions.h"
#include "core/command_forms.h"
#include "keys/digit_keys.h"
#include "keys/entry_keys.h"
#include "keys/panel_keys.h"
#include "keys/transmit_keys.h"
#include "keys/tuning_keys.h"
#include "platform/key_codes.h"
#include "speech/readouts.h"

namespace veltra {

namespace {

constexpr KeyFlow next = KeyFlow::next;
constexpr KeyFlow stop = KeyFlow::stop;

int key(const Panel& p) {
  return p.state.key_code;
}

// A tone entry still waiting for its first digit is dropped by any other key.
KeyFlow tone_entry_abandoned(Panel& p) {
  RadioState& s = p.state;
  if (s.tone_active == 1 && s.tone_text == "999" && key(p) != vk::enter && !vk::is_digit(key(p))) {
    s.tone_active = 0;
    s.tone_entry_open = 0;
  }
  return next;
}

// X, T, S, U pick band rows 11 to 14 in band select, also without a radio answering.
KeyFlow band_select_letter(Panel& p) {
  if (p.state.entry_state != EntryState::band_select) return next;
  return pick_band_by_letter(p) ? stop : next;
}

KeyFlow options_summary(Panel& p) {
  if (key(p) != 'O') return next;
  speak_options_summary(p);
  return stop;
}

KeyFlow monitor(Panel& p) {
  if (key(p) != vk::f9) return next;
  toggle_monitor(p);
  return stop;
}

bool up_or_down(const Panel& p) {
  return key(p) == vk::up || key(p) == vk::down;
}

// Leaving the keyer state restores the mode used before K.
KeyFlow keyer_state_left(Panel& p) {
  if (p.state.entry_state == EntryState::keyer_speed && key(p) != 'K' && !up_or_down(p))
    leave_keyer_state(p);
  return next;
}

// Any key but Up and Down ends the ALC metering with its announcement; F11 stops there,
// the others go on to their own rules.
KeyFlow alc_metering_left(Panel& p) {
  if (p.state.alc_metering <= 0 || up_or_down(p)) return next;
  end_alc_metering(p);
  return key(p) == vk::f11 ? stop : next;
}

// U steps to the next stored channel of the bank last recalled.
KeyFlow next_channel(Panel& p) {
  if (key(p) != 'U') return next;
  recall_next_channel(p);
  return stop;
}

// U works only right after a recall, a U, S or F.
KeyFlow forget_recall_bank(Panel& p) {
  if (key(p) != 'S' && key(p) != 'F') p.state.recall_bank = 99;
  return next;
}

KeyFlow level(Panel& p) {
  if (key(p) != 'L') return next;
  select_level(p);
  return stop;
}

// Space switches the transmitter; without a radio that answers nothing is keyed, and the
// operator hears so rather than "tx on".
KeyFlow transmit(Panel& p) {
  if (key(p) != vk::space) return next;
  if (p.state.connected == 0) {
    speak_word(p, "nc");
    return stop;
  }
  toggle_transmit(p);
  return stop;
}

// K switches the keyer-speed state; switching off stops, switching on goes on.
KeyFlow keyer_speed(Panel& p) {
  if (key(p) != 'K') return next;
  toggle_keyer_speed(p);
  // Switched on, the key goes on (and says "nc" without a radio).
  return p.state.entry_state == EntryState::keyer_speed ? next : stop;
}

// I in FM switches the CTCSS tone; outside FM there is no tone to switch.
KeyFlow tone_key(Panel& p) {
  if (key(p) != 'I') return next;
  if (!is_fm(p.state.mode)) {
    speak_word(p, "ctcss");
    speak_word(p, "na");
    return stop;
  }
  toggle_tone(p);
  return stop;
}

// Enter confirms a typed tone. Only an open tone entry takes it, and not while a menu entry
// opened since is waiting for its Enter: with a tone set, Enter belongs to the other entries.
KeyFlow tone_confirmed(Panel& p) {
  const RadioState& s = p.state;
  const bool menu_open =
      s.entry_state == EntryState::menu_number || s.entry_state == EntryState::menu_value;
  if (key(p) != vk::enter || s.tone_active != 1 || s.tone_entry_open != 1 ||
      s.freq_entry_active != 0 || menu_open)
    return next;
  confirm_tone(p);
  return stop;
}

// A channel entry is dropped by any key but a digit or B.
KeyFlow channel_entry_abandoned(Panel& p) {
  RadioState& s = p.state;
  if (s.channel_mode != ChannelMode::none && !vk::is_digit(key(p)) && key(p) != 'B') {
    s.channel_mode = ChannelMode::none;
    s.entry_bank = 0;
  }
  return next;
}

// The keys that need no radio: Q quits, Y says the last announcement again, and H starts
// the help recording without waiting for it (the next word cuts it off); with a radio H goes
// on to the tuning rule.
KeyFlow keys_without_radio(Panel& p) {
  switch (key(p)) {
    case 'Q':
      quit_panel(p);
      return stop;
    case 'Y':
      if (!p.words.repeat_last_announcement()) speak_word(p, "na");
      return stop;
    case 'H':
      start_word(p, "help.wav");
      return p.state.connected != 0 ? next : stop;
    default:
      return next;
  }
}

// Every later rule needs a radio that answers.
KeyFlow not_connected(Panel& p) {
  if (p.state.connected != 0) return next;
  speak_word(p, "nc");
  return stop;
}

// N opens the radio's menu.
KeyFlow menu_key(Panel& p) {
  if (key(p) != 'N') return next;
  open_menu_entry(p);
  return stop;
}

KeyFlow af_gain(Panel& p) {
  if (key(p) != 'A') return next;
  p.state.entry_state = EntryState::af_gain;
  speak_word(p, "ag");
  return stop;
}

// C (channel save), G (channel recall), E (frequency entry) open their entries and
// go on to the tuning rule.
KeyFlow channel_save(Panel& p) {
  if (key(p) == 'C') open_channel_save(p);
  return next;
}
KeyFlow channel_recall(Panel& p) {
  if (key(p) == 'G') open_channel_recall(p);
  return next;
}
KeyFlow frequency_entry(Panel& p) {
  if (key(p) == 'E') open_frequency_entry(p);
  return next;
}

// The point of a typed frequency.
KeyFlow entry_point(Panel& p) {
  if (key(p) != vk::point) return next;
  enter_point(p);
  return stop;
}

// Enter after the menu number, then after the menu value.
KeyFlow menu_enter(Panel& p) {
  const EntryState e = p.state.entry_state;
  if (key(p) != vk::enter || (e != EntryState::menu_number && e != EntryState::menu_value))
    return next;
  confirm_menu_entry(p);
  return stop;
}

// Enter once E has been used confirms an open frequency entry, else does nothing.
KeyFlow frequency_enter(Panel& p) {
  if (key(p) != vk::enter || p.state.entry_mhz == 999) return next;
  confirm_frequency_entry(p);
  return stop;
}

// V switches split and goes on to the tuning rule; on a free frequency it stops.
KeyFlow split_key(Panel& p) {
  if (key(p) != 'V') return next;
  return toggle_split(p) ? next : stop;
}

KeyFlow zero_in_key(Panel& p) {
  if (key(p) != 'Z') return next;
  zero_in(p);
  return stop;
}

KeyFlow switched_functions(Panel& p) {
  switch (key(p)) {
    case vk::f1:
      // A band change passes a radio without a preamplifier by in silence; the key says so.
      if (command_forms(p.state).preamp_on == nullptr)
        speak_word(p, "na");
      else
        toggle_preamp(p);
      return stop;
    case vk::f2:
      toggle_attenuator(p);
      return stop;
    case vk::f3:
      toggle_noise_blanker(p);
      return stop;
    case vk::f4:
      toggle_noise_reduction(p);
      return stop;
    case vk::f5:
      toggle_notch(p);
      return stop;
    default:
      return next;
  }
}

KeyFlow f6_nothing(Panel& p) {
  return key(p) == vk::f6 ? stop : next;
}

// The speech processor applies to SSB, and on some radios to everything but CW.
KeyFlow speech_processor(Panel& p) {
  if (key(p) != vk::f7) return next;
  const RadioState& s = p.state;
  if (is_ssb(s.mode) || (command_forms(s).processor_beyond_ssb == 1 && s.mode != Mode::cw)) {
    toggle_speech_processor(p);
    return next;
  }
  speak_word(p, "na");
  return stop;
}

KeyFlow break_in_vox(Panel& p) {
  if (key(p) != vk::f8) return next;
  toggle_break_in_vox(p);
  return stop;
}

// F12 switches the antenna tuner.
KeyFlow antenna_tuner(Panel& p) {
  if (key(p) != vk::f12) return next;
  toggle_tuner(p);
  return stop;
}

// "-" picks the 6 m row in band select when the radio covers it.
KeyFlow band_select_minus(Panel& p) {
  if (key(p) != vk::minus || p.state.entry_state != EntryState::band_select) return next;
  return pick_band_by_minus(p) ? stop : next;
}

// Digits go to whatever entry is open (band, channel, bank, frequency, tone, menu).
KeyFlow digit(Panel& p) {
  if (!vk::is_digit(key(p))) return next;
  handle_digit_key(p);
  RadioState& s = p.state;
  if (s.entry_state != EntryState::menu_number && s.entry_state != EntryState::menu_value)
    s.entry_state = EntryState::none;
  return stop;
}

KeyFlow frequency_readout(Panel& p) {
  if (key(p) != 'F') return next;
  read_out_frequency(p);
  return stop;
}

KeyFlow power(Panel& p) {
  if (key(p) != 'P') return next;
  speak_word(p, "Power");
  p.state.entry_state = EntryState::power;
  speak_power(p);
  return stop;
}

// F11 reads the microphone gain and starts the ALC metering.
KeyFlow mic_gain(Panel& p) {
  if (key(p) != vk::f11) return next;
  start_mic_gain_metering(p);
  return stop;
}

KeyFlow rf_gain(Panel& p) {
  if (key(p) != 'R') return next;
  speak_word(p, "rf");
  p.state.entry_state = EntryState::rf_gain;
  return stop;
}

// S speaks a meter, T tunes.
KeyFlow meter(Panel& p) {
  if (key(p) != 'S') return next;
  speak_meter(p);
  return stop;
}
KeyFlow tune(Panel& p) {
  if (key(p) != 'T') return next;
  toggle_tune(p);
  return stop;
}

// B opens band select, or the bank digit inside a channel entry.
KeyFlow band_key(Panel& p) {
  if (key(p) != 'B') return next;
  open_band_select(p);
  return stop;
}

// The bandwidth has no meaning in AM and FM.
KeyFlow bandwidth(Panel& p) {
  if (key(p) != 'W') return next;
  RadioState& s = p.state;
  if (command_forms(s).ssb_filter_prefix == nullptr) {  // a radio without filter commands
    speak_word(p, "bw");
    speak_word(p, "na");
    return stop;
  }
  // FSK and PSK: the radio's own widths, which the panel neither knows nor steps.
  if (is_digital(s.mode)) {
    speak_bandwidth(p);
    return stop;
  }
  if (s.mode > Mode::cw) return stop;  // AM and FM
  s.entry_state = EntryState::bandwidth;
  speak_bandwidth(p);
  return stop;
}

// X switches the alternate state; in it, the next key takes its alternate meaning.
KeyFlow alternate_key(Panel& p) {
  if (key(p) != 'X') return next;
  toggle_alternate_state(p);
  return stop;
}
KeyFlow alternate_function(Panel& p) {
  if (p.state.entry_state != EntryState::alternate) return next;
  apply_alternate_key(p);
  return stop;
}

KeyFlow next_mode(Panel& p) {
  if (key(p) != 'M') return next;
  step_mode(p);
  return stop;
}

// Up and Down adjust what entry_state selects, then go on to the tuning rule. A state with
// nothing to step says its word instead.
KeyFlow adjust(Panel& p) {
  if (!up_or_down(p)) return next;
  const bool stepped = key(p) == vk::up ? adjust_up(p) : adjust_down(p);
  if (!stepped) speak_entry_state(p);
  return next;
}

// Every key that got this far ends here.
KeyFlow tuning(Panel& p) {
  apply_tuning_rule(p);
  return stop;
}

constexpr KeyRule kRules[] = {
    {"tone entry abandoned", tone_entry_abandoned},
    {"band select X T S U", band_select_letter},
    {"options summary O", options_summary},
    {"monitor F9", monitor},
    {"keyer state left", keyer_state_left},
    {"ALC metering left", alc_metering_left},
    {"next channel U", next_channel},
    {"recall bank forgotten", forget_recall_bank},
    {"level L", level},
    {"transmit Space", transmit},
    {"keyer speed K", keyer_speed},
    {"tone I", tone_key},
    {"tone Enter", tone_confirmed},
    {"channel entry abandoned", channel_entry_abandoned},
    {"keys without a radio Q Y H", keys_without_radio},
    {"not connected", not_connected},
    {"menu N", menu_key},
    {"AF gain A", af_gain},
    {"channel save C", channel_save},
    {"channel recall G", channel_recall},
    {"frequency entry E", frequency_entry},
    {"entry point", entry_point},
    {"menu Enter", menu_enter},
    {"frequency Enter", frequency_enter},
    {"split V", split_key},
    {"zero-in Z", zero_in_key},
    {"F1 to F5", switched_functions},
    {"F6", f6_nothing},
    {"speech processor F7", speech_processor},
    {"break-in or VOX F8", break_in_vox},
    {"antenna tuner F12", antenna_tuner},
    {"band select minus", band_select_minus},
    {"digits", digit},
    {"frequency readout F", frequency_readout},
    {"power P", power},
    {"microphone gain F11", mic_gain},
    {"RF gain R", rf_gain},
    {"meter S", meter},
    {"tune T", tune},
    {"band B", band_key},
    {"bandwidth W", bandwidth},
    {"alternate state X", alternate_key},
    {"alternate function", alternate_function},
    {"next mode M", next_mode},
    {"adjust Up Down", adjust},
    {"tuning", tuning},
};

}  // namespace

std::span<const KeyRule> key_rules() {
  return kRules;
}

void run_key_rules(Panel& p) {
  for (const KeyRule& rule : kRules)
    if (rule.apply(p) == KeyFlow::stop) return;
}

}  // namespace veltra
