// The radio library's calls for the Kenwood translator: one radio opened through Hamlib, by
// its model number and its device or network address. Used on one thread only.
#pragma once
#include <string>

#include "platform/linux/rig_calls.h"

struct s_rig;

namespace veltra {

// "" when Hamlib knows the model, else why not.
std::string hamlib_model_problem(int model);
// The maker and name of a model Hamlib knows ("Hamlib Dummy"), "" for another.
std::string hamlib_model_name(int model);

class HamlibRig : public RigCalls {
 public:
  // address: a device path, "host:port" for the network model, or "" for none; speed 0
  // keeps the model's own.
  HamlibRig(int model, std::string address, int speed);
  ~HamlibRig() override;
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;

  RigStatus open(std::string& why) override;
  void close() override;
  LibraryCapabilities capabilities() override;
  RigStatus get_frequency(bool tx, long long& hz) override;
  RigStatus set_frequency(bool tx, long long hz) override;
  RigStatus get_mode(RigMode& mode, int& width_hz) override;
  RigStatus set_mode(RigMode mode, int width_hz) override;
  RigStatus get_ptt(bool& on) override;
  RigStatus set_ptt(bool on) override;
  RigStatus get_split(bool& on) override;
  RigStatus set_split(bool on) override;
  RigStatus get_level(RigLevel level, double& value) override;
  RigStatus set_level(RigLevel level, double value) override;
  RigStatus get_function(RigFunction f, bool& on) override;
  RigStatus set_function(RigFunction f, bool on) override;
  RigStatus get_tone(bool squelch, int& tenths_hz) override;
  RigStatus set_tone(bool squelch, int tenths_hz) override;
  RigStatus start_tune() override;
  RigStatus set_power_on(bool on) override;

 private:
  int model_;
  std::string address_;
  int speed_;
  s_rig* rig_ = nullptr;
};

}  // namespace veltra
