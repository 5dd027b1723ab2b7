#include "app/set_up_radio.h"

#include "app/radio_port.h"
#include "cat/cat_link.h"
#include "cat/traffic_log.h"
#include "controls/band_memory.h"
#include "controls/modes.h"
#include "controls/settings_readback.h"
#include "controls/transmit_state.h"
#include "core/command_forms.h"
#include "display/window_layout.h"
#include "memory/channel_record.h"
#include "memory/memory_file.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr int kStartBand = 4;

// Rows 1 to 14 of the band table before the saved rows are loaded.
constexpr const char* kDefaultBandRows[] = {
    "01A00001900000B000019000009990", "01A00003600000B000036000009990",
    "02A00005400000B000054000009990", "01A00007100000B000071000009990",
    "03A00010100000B000101000009990", "02A00014200000B000142000009991",
    "02A00018100000B000181000009991", "02A00021200000B000212000009991",
    "02A00024890000B000248900009991", "02A00028500000B000285000009991",
    "02A00050150000B000501500009991", "05A00145000000B001450000009990",
    "05A00432000000B004320000009990", "04A00009600000B000096000009990"};

// Each field back to its zero: 0, false, the enums' first name.
template <typename... Field>
void clear(Field&... fields) {
  ((fields = Field{}), ...);
}

void set_start_values(RadioState& s) {
  s.cat_command = "";
  s.swr_text = "";
  s.relay_buffer = "";
  s.relay_chunk = "";
  s.last_set_command = "";
  s.monitor_level = "000";
  s.tone_text = "999";

  s.band = kStartBand;
  s.filter_value = kOlderFamilyForms.ssb_filter_start;
  s.ssb_filter = kOlderFamilyForms.ssb_filter_start;
  s.cw_filter = 600;
  s.entry_mhz = 999;
  s.squelch = 60;
  s.keyer_speed = 15;
  s.alc_peak = -1;
  s.rf_gain = 255;
  s.af_gain = 50;
  s.recall_bank = 99;
  s.radio_id = RadioModel::ts590sg;  // the guess until the radio says

  clear(s.tone_active, s.poll_pending, s.vox_on, s.key_held, s.settle_ticks, s.connected,
        s.frequency_hz, s.entry_state, s.tune_active, s.preamp_on, s.noise_blanker_on,
        s.attenuator_on, s.noise_reduction_on, s.split, s.skip_next_send, s.entry_after_point,
        s.freq_entry_active, s.channel_mode, s.poll_paused, s.power_restore, s.processor_on,
        s.break_in_on, s.relay_active, s.alc_metering, s.monitor_on, s.mic_gain, s.poll_misses,
        s.start_split, s.tx_state, s.tx_settle_polls, s.newer_family, s.entry_bank, s.level_target);
  // Nothing is known yet of which radio is there.
  s.radio_identified = 0;
  s.start_settings_owed = 0;
  s.set_up_checked_radio = 0;

  s.band_rows[0] = "";
  for (int row = 1; row <= 14; ++row) s.band_rows[row] = kDefaultBandRows[row - 1];
  s.vfo_a_field = row_vfo_a_field(s.band_rows[kStartBand]);
  s.vfo_b_field = row_vfo_b_field(s.band_rows[kStartBand]);
  set_mode_commands(s);
  s.port_data_bits = 8;
  s.port_parity = 0;
  s.port_stop_bits = 2;
  for (Text& channel : s.channels) channel = "9";
}

void switch_radio_on(Panel& p) {
  send_command(p, "Poweron");
  speak_pause(p);
  send_command(p, "PS1");
  for (int i = 0; i < 6; ++i) speak_pause(p);
}

void tune_to_start_band(Panel& p) {
  RadioState& s = p.state;
  const std::string command = "F" + row_vfo_a_field(s.band_rows[s.band]);
  std::string mhz = mid(command, 3, 5);
  const std::size_t zeros = mhz.find_first_not_of('0');
  mhz = zeros == std::string::npos ? "" : mhz.substr(zeros);
  s.frequency_text = mhz + "." + right(command, 6);
  s.frequency_hz = int_value(mid(command, 3, 11));
  send_command(p, command);
}

}  // namespace

void set_up_radio(Panel& p) {
  RadioState& s = p.state;
  layout::draw_window_text(p);
  open_traffic_log(p);
  set_start_values(s);
  load_memory_file(p);
  // A port that does not open now is tried again while the panel runs.
  s.radio_port_lost = open_radio_port(p) ? 0 : 1;
  s.port_retry_ms = p.os.clock.monotonic_ms() + kPortRetryMs;
  if (s.power_control == 1) switch_radio_on(p);

  layout::use_large_type(p.os.window);
  layout::move_pen_to_mode(p.os.window);
  // A saved file without a band, or with one that names no row, starts on 40 m.
  if (!has_band_row(s)) s.band = kStartBand;
  // Only forms every model takes the same way (power, "RX", frequency, "ID") go out before the
  // radio has said which model it is.
  // A newer family's identity also starts the SSB filter at that family's start.
  const bool identified = ask_radio_identity(p);
  // A radio keyed before the start (its PTT, a foot switch, another program) is taken off the
  // air before anything is set on it; without an identity "RX" goes, which every model takes.
  if (identified)
    unkey_radio_found_keyed(p);
  else
    send_command(p, command_forms(s).receive);
  tune_to_start_band(p);

  s.start_split = record_split(s.band_rows[s.band]);
  s.mode = record_mode(s.band_rows[s.band]);
  s.saved_mode = s.mode;
  // Without an identity the mode, filter, squelch and tone wait for the first contact, which
  // asks again: a guessed family's forms would change other settings on the radio that is
  // there (the older squelch question "SQ0;" sets a TS-890's squelch to 0).
  if (identified) {
    send_start_mode_and_tone(p);
    s.set_up_checked_radio = 1;
  } else {
    s.start_settings_owed = 1;
  }
}

}  // namespace veltra
