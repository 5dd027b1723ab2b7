// The state of the emulated transceiver and its answers to CAT commands.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "radio_profile.h"

namespace catsim {

class RadioModel {
 public:
  explicit RadioModel(int id, long long start_hz = 14200000);

  // One command as received, without its ";". The answer with its ";", or nothing: a setting
  // command is never answered, and a radio that is off answers nothing (only "PS1" wakes it).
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
  // Meter readings; clamped to 0 .. the radio's top reading.
  void set_s_meter(int reading) { s_meter_ = clamp_meter(reading); }
  void set_swr(int reading) { swr_ = clamp_meter(reading); }
  void set_alc(int reading) { alc_ = clamp_meter(reading); }

  const RadioProfile& profile() const { return profile_; }
  // The command that reads this radio's S-meter ("SM0" or "SM").
  std::string s_meter_query() const { return "SM" + profile_.s_meter_queries.front(); }

  static constexpr long long lowest_hz = 30000;
  static constexpr long long highest_hz = 1300000000;

 private:
  std::optional<std::string> frequency(char vfo, const std::string& params);
  std::optional<std::string> vfo_select(const std::string& code, const std::string& params);
  std::optional<std::string> mode(const std::string& code, const std::string& params);
  std::optional<std::string> meters(const std::string& code, const std::string& params);
  std::optional<std::string> tuner(const std::string& params);
  std::optional<std::string> menu(const std::string& params);
  std::optional<std::string> value_command(const std::string& code, const std::string& params);
  std::string information() const;
  int clamp_meter(int reading) const;

  RadioProfile profile_;
  bool powered_ = true;
  long long vfo_a_;
  long long vfo_b_;
  int receive_vfo_ = 0;   // FR: 0 VFO A, 1 VFO B, 2 memory
  int transmit_vfo_ = 0;  // FT
  char mode_ = '2';       // USB
  bool transmitting_ = false;
  std::string tuner_ = "000";  // AC: receive tuner, transmit tuner, tuning
  int s_meter_ = 0;
  int swr_ = 0;
  int alc_ = 0;
  std::map<std::string, int> values_;        // by code + selector
  std::map<std::string, std::string> menu_;  // by menu number
};

}  // namespace catsim
