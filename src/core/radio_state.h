// The panel's whole state: one record, one instance for the run, with the names of the values
// its numbered fields take. Texts start empty and numbers at 0 (the power at 100 W until
// veltra.cfg says otherwise); set_start_values (set-up) gives the panel's own start values.
#pragma once
#include <array>
#include <cstdint>

#include "core/text.h"

namespace veltra {

// What the adjust and digit keys act on (entry_state).
enum class EntryState {
  none = 0,
  band_select = 1,
  bandwidth = 2,
  power = 3,
  rf_gain = 4,
  af_gain = 7,
  menu_number = 8,
  menu_value = 9,
  level = 10,
  keyer_speed = 11,
  mic_gain = 12,
  alternate = 14,
};

// The window's colours (the optional "Colours=" line).
enum class ColourScheme { light, dark };

// The panel's modes (mode, band rows, channels). The rows and channels keep the number as a
// digit, and a digit that names no mode (0, 6) is kept as read: mode_of converts. FSK and PSK
// are modes the radio can be put in at its own panel or by a program: the files never store
// them.
enum class Mode {
  none = 0,
  lsb = 1,
  usb = 2,
  cw = 3,
  am = 4,
  fm_narrow = 5,
  fm_wide = 7,
  fsk = 8,
  psk = 9,
};
inline Mode mode_of(int number) {
  return static_cast<Mode>(number);
}
inline int number_of(Mode mode) {
  return static_cast<int>(mode);
}
// The modes band rows and channels store.
inline bool is_known(Mode mode) {
  const int n = number_of(mode);
  return n >= number_of(Mode::lsb) && n <= number_of(Mode::fm_wide) && n != 6;
}
inline bool is_digital(Mode mode) {
  return mode == Mode::fsk || mode == Mode::psk;
}
inline bool is_ssb(Mode mode) {
  return mode == Mode::lsb || mode == Mode::usb;
}
inline bool is_fm(Mode mode) {
  return mode == Mode::fm_narrow || mode == Mode::fm_wide;
}

// mode_variant: the radio's form of the mode, which the files do not store (CW-R, FSK-R and
// PSK-R are reverse; LSB-D, USB-D, FM-D and AM-D data).
namespace ModeVariant {
enum : int { plain = 0, reverse = 1, data = 2 };
}  // namespace ModeVariant

// The model numbers radios answer to "ID" (radio_id).
namespace RadioModel {
enum : int {
  ts2000 = 19,
  ts480 = 20,
  ts590s = 21,
  ts990s = 22,
  ts590sg = 23,
  ts890s = 24,
  reduced_set = 100,  // a radio with a reduced command set
};
}  // namespace RadioModel

// What Up and Down step once L has selected a level (level_target): nothing, the noise
// blanker's level or the noise reduction's. The preamplifier, the compressor and the speech
// processor have their words for L, but no switch selects them.
enum class LevelTarget {
  none = 0,
  preamp = 1,
  noise_blanker = 2,
  noise_reduction = 3,
  compressor = 4,
  processor = 5,
};

// What the digit keys are typing (channel_mode): no channel, the channel to save, the channel
// to recall.
enum class ChannelMode { none = 0, save = 1, recall = 2 };

// How T tunes (tuner_option, line 5 of veltra.cfg): with the radio's tuner, with the carrier
// alone (no tuner), or the tuner and then the carrier. The file holds the number as a digit.
enum class TunerOption { tuner = 0, carrier_only = 1, tuner_then_carrier = 2 };
inline TunerOption tuner_option_of(int digit) {
  return static_cast<TunerOption>(digit);
}
inline int number_of(TunerOption option) {
  return static_cast<int>(option);
}

// split: off, on and not yet said ("split" is spoken with the next frequency shown), on and said.
// Band rows and channels keep it as a digit (split_of converts).
enum class Split { off = 0, unsaid = 1, said = 2 };
inline Split split_of(int digit) {
  return static_cast<Split>(digit);
}
inline int number_of(Split split) {
  return static_cast<int>(split);
}

struct RadioState {
  // Configuration and program.
  int com_port = 0;
  int baud_rate = 0;
  int power_watts = 100;
  int swr_announce = 0;
  TunerOption tuner_option = TunerOption::tuner;
  Text band_option;
  int power_control = 0;
  int relay_port = 0;
  int log_traffic = 0;
  // DTR and RTS of the radio's port, each a ControlLine (the optional lines after line 9).
  int dtr_line = 0;
  int rts_line = 0;
  bool simulation = false;
  bool running = false;
  Text version_text;
  Text banner_text;
  Text wave_folder;
  int log_file = 0;
  bool log_lines_lost = false;  // 1 once a traffic-log line could not be written
  // Optional "Speech=" and "Language=" lines after the nine: 1 speaks through the desktop's
  // speech service instead of the recordings, in the vocabulary's language column.
  int speech_dispatcher = 0;
  Text speech_language;
  ColourScheme colours = ColourScheme::light;
  // Optional "Verbosity=brief": 1 leaves out the unit words a readout's context makes plain.
  int brief_readouts = 0;

  // Radio identity, command forms, port settings.
  int radio_id = 0;
  int newer_family = 0;
  // 1 once the radio has answered "ID" on this port; until then radio_id is only the start
  // guess and no command whose form differs between models is sent.
  bool radio_identified = false;
  // 1: the set-up had no identity and left the start band's mode, filter and tone to the
  // first contact.
  bool start_settings_owed = false;
  // 1: the set-up identified the radio, took it off the air if keyed and set its mode; the
  // first contact after it need not ask again.
  bool set_up_checked_radio = false;
  // A radio driven through Hamlib: what its link said it can do (the "HC" answer after "HC").
  Text library_capabilities;
  Text lsb_command, usb_command, cw_command, am_command, fm_command;
  int port_data_bits = 0;
  int port_parity = 0;
  int port_stop_bits = 0;
  // A port whose device is away (pulled, never there) is tried again at port_retry_ms.
  bool radio_port_lost = false;
  bool relay_port_lost = false;
  bool relay_drops_said = false;  // 1 once answers the relayed program did not take were reported
  int64_t port_retry_ms = 0;
  // Before the radio first answers: why it has not (a NoContact of app/contact_report.h), as
  // last said, and until when an open port is still given time to answer.
  int no_contact_said = 0;
  int64_t contact_wait_until_ms = 0;

  // Command link and relay: the last command written (with its ";"), and the last VFO setting.
  Text cat_command;
  Text last_set_command;
  bool skip_next_send = false;
  // What the panel wrote to the radio since its last read, to tell a line that echoes it from
  // a radio; line_echoed is 1 when the last read was such an echo, echo_reported once said.
  std::string sent_unread;
  bool line_echoed = false;
  bool echo_reported = false;
  Text relay_buffer;
  Text relay_chunk;
  int relay_end = 0;
  bool relay_active = false;
  bool relay_turn = false;       // 1 while relayed frames wait for the radio's answer
  int relay_ticks = 0;           // ticks of the open turn
  Text relay_sent;               // the frames written to the radio in this turn
  Text relay_awaited;            // the two letters of the answer that ends the turn
  Text relay_answer;             // the radio's answers to the frames, gathered so far
  Text relay_partial;            // an answer frame not yet complete
  bool relay_refused = false;    // 1: the radio answered "?;" in this turn
  int relay_answers = 0;         // answers with the awaited letters so far
  bool relay_poll_owed = false;  // 1: the poll asks before the next relay turn
  bool relay_offered = false;    // 1: the relay port is the panel's own pseudo-terminal
  bool relay_dropping = false;   // 1: what the program sent before a transmit key is dropped

  // Key handling and entries.
  int key_code = 0;
  bool key_held = false;
  EntryState entry_state = EntryState::none;
  bool freq_entry_active = false;
  int entry_mhz = 0;
  bool entry_after_point = false;
  int entry_fraction = 0;
  Text entry_fraction_zeros;
  Text menu_number_text;
  Text menu_value_text;
  ChannelMode channel_mode = ChannelMode::none;
  int entry_bank = 0;
  int recall_bank = 0;
  int recall_slot = 0;
  LevelTarget level_target = LevelTarget::none;
  bool tone_entry_open = false;  // 1 from I until the tone's Enter (or the entry is dropped)

  // The read-back question of the last checked set and how many of its answers are still out:
  // an answer later than the set's pause belongs to that set, never to the next one's question.
  Text read_back_question;
  int read_backs_out = 0;

  // Poll, meters, transmit and tuning.
  bool poll_pending = false;
  Text poll_answer_code;  // what the answer to the question asked begins with ("FA", "SM")
  // The radio's own state (mode, split, transmit) is asked in some of the meter turns: the
  // place in that round, and 1 when a band change owes a mode question at the next turn.
  int poll_state_turn = 0;
  bool mode_query_owed = false;
  // Commands sent so far, and their count when the poll's question went out: an answer to a
  // state question is only taken when nothing was sent after the question.
  int commands_sent = 0;
  int poll_asked_after = 0;
  int poll_meter_turn = 0;
  int poll_misses = 0;
  bool poll_paused = false;
  bool connected = false;
  int settle_ticks = 0;
  int s_meter = 0;
  int swr_reading = 0;
  Text swr_text;
  int alc_metering = 0;
  int alc_peak = 0;
  int tx_state = 0;
  int tx_settle_polls = 0;
  bool tune_active = false;
  bool receive_owed = false;  // 1: the radio was lost while keyed and gets "RX" when it is back
  bool tuner_on = false;      // the antenna tuner in line, as last sent to or reported by the radio
  // 1 once an SWR readout has said its lead-in words ("swr" ... "21"); the next readings say
  // the value alone until transmitting starts or the tuner is switched again.
  bool swr_lead_in_said = false;
  bool power_restore = false;
  Mode saved_mode = Mode::none;
  int mic_gain = 0;
  int keyer_speed = 0;

  // Mirrored radio settings.
  bool preamp_on = false;
  bool attenuator_on = false;
  bool noise_blanker_on = false;
  bool noise_reduction_on = false;
  bool notch_on = false;
  bool processor_on = false;
  bool break_in_on = false;
  bool vox_on = false;
  bool monitor_on = false;
  Text monitor_level;
  int af_gain = 0;
  int rf_gain = 0;
  int nb_level = 0;
  int nr_level = 0;
  int filter_value = 0;
  int ssb_filter = 0;
  int cw_filter = 0;
  int squelch = 0;
  Split start_split = Split::off;

  // Band, frequency, mode and tone.
  Mode mode = Mode::none;
  int mode_variant = 0;        // a ModeVariant, put into effect with mode by set_mode
  int saved_mode_variant = 0;  // the variant of saved_mode
  int band = 0;
  Split split = Split::off;
  Text split_base_command;
  int frequency_hz = 0;
  Text frequency_text;
  Text vfo_a_field;
  Text vfo_b_field;
  Text last_frequency_reply;
  Text tone_text;
  bool tone_active = false;

  // Tables and files.
  std::array<Text, 15> band_rows;
  std::array<Text, 100> channels;
  int memory_file = 0;
  int export_file = 0;
  // 1: "savmem.dat" is left as found for this run (it could not be kept aside); the tables
  // live in memory only.
  bool memory_file_kept = false;
  Text line_text;
};

}  // namespace veltra
