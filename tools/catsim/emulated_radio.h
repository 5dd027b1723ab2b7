// The state of the emulated transceiver and its answers to CAT commands, in the forms of the
// model its profile describes.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "radio_profile.h"

namespace catsim {

class EmulatedRadio {
 public:
  explicit EmulatedRadio(int id, long long start_hz = 14200000, const Variant& variant = {});

  // One command as received, without its ";". The answer with its ";", or nothing: a setting
  // command is never answered, and a radio that is off answers nothing (only "PS1" wakes it).
  // A command answered "?;" leaves the state as it was.
  std::optional<std::string> handle(const std::string& command);
  // As handle, but as if the radio were on; the power state is left as it was unless the
  // command itself is "PS".
  std::optional<std::string> run(const std::string& command);

  bool powered() const { return powered_; }
  void set_powered(bool on) { powered_ = on; }
  // VFO 'A' or 'B'; false when hz is outside the tuning range.
  bool set_frequency(char vfo, long long hz);
  // A mode character of the radio's own MD/OM set; false when it has no such mode.
  bool set_mode(char code);
  // Split as the radio's own key makes it: transmit on VFO B while receiving on VFO A, or
  // both on the receive VFO.
  void set_split(bool on);
  // The transmitter keyed or released at the radio (its PTT or SEND key).
  void set_transmitting(bool on) { state_.transmitting = on; }
  // A radio that keeps a mode per band: a VFO A frequency set by command in another band
  // brings back the mode last used there (turning the knob, set_frequency, does not).
  void set_band_memory(bool on) { band_memory_ = on; }
  // Meter readings; clamped to 0 .. the radio's top reading.
  void set_s_meter(int reading) { s_meter_ = clamp_meter(reading); }
  void set_swr(int reading) { swr_ = clamp_meter(reading); }
  void set_alc(int reading) { alc_ = clamp_meter(reading); }

  const RadioProfile& profile() const { return profile_; }
  // The command that reads this radio's S-meter ("SM0" or "SM").
  std::string s_meter_query() const { return "SM" + profile_.s_meter_queries.front(); }
  // Every setting a command can change, by name ("FA", "AG0", "EX00011"...), as text.
  std::map<std::string, std::string> settings() const;

  static constexpr long long lowest_hz = 30000;
  static constexpr long long highest_hz = 1300000000;

 private:
  // What commands can change; kept apart so a refused command can put it back.
  struct State {
    long long vfo_a = 0;
    long long vfo_b = 0;
    int receive_vfo = 0;      // FR: 0 VFO A, 1 VFO B, 2 or 3 memory
    int transmit_vfo = 0;     // FT
    char mode = '2';          // USB
    char sub_mode = '2';      // OM1 on a radio with a sub receiver
    char control_band = '0';  // CB: the receiver the front panel works on
    bool transmitting = false;
    std::string tuner = "000";                // AC: receive tuner, transmit tuner, tuning
    std::string meters_on = "123";            // RM<n>1 switched these on
    char meter_selected = '1';                // RM<n> chose this one
    std::map<std::string, int> values;        // by code + selector (+ "/" + mode group)
    std::map<std::string, std::string> menu;  // by menu number
    std::map<int, char> band_modes;           // the band memories' modes, by band
  };

  std::optional<std::string> frequency(char vfo, const std::string& params);
  std::optional<std::string> vfo_select(const std::string& code, const std::string& params);
  std::optional<std::string> split(const std::string& params);
  std::optional<std::string> mode(const std::string& code, const std::string& params);
  std::optional<std::string> vfo_settings(const std::string& params);
  std::optional<std::string> transmit(const std::string& code, const std::string& params);
  std::optional<std::string> meters(const std::string& code, const std::string& params);
  std::optional<std::string> tuner(const std::string& params);
  std::optional<std::string> menu(const std::string& params);
  std::optional<std::string> value_command(const std::string& code, const std::string& params);
  // The state key of a value form in the current mode; empty when the mode has none.
  std::string value_key(const ValueForm& form, const ModeRange** range) const;
  std::string information() const;
  int clamp_meter(int reading) const;
  // The band memory's part of a VFO A change from old_hz.
  void change_band(long long old_hz);
  int meter_reading(char number) const;

  RadioProfile profile_;
  bool powered_ = true;
  bool band_memory_ = false;
  State state_;
  int s_meter_ = 0;
  int swr_ = 0;
  int alc_ = 0;
};

}  // namespace catsim
