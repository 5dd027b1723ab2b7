// The calls the Kenwood translator makes on a radio library, in the library's own terms but
// without its types, so the translation can be tested without the library.
#pragma once
#include <string>

#include "platform/library_capabilities.h"

namespace veltra {

// How a call ended: done; refused (the radio or its backend lacks it, or a value is out of
// range); silent (the radio did not answer in time); lost (the link to the radio is gone).
enum class RigStatus { done, refused, silent, lost };

enum class RigMode { lsb, usb, cw, cw_reverse, am, fm, fm_narrow, rtty, rtty_reverse, other };

// Levels: af, rf, squelch, mic 0 to 1; power in watts; keyer in words per minute; strength in
// dB above S9; swr as the ratio; alc 0 to 1; preamp and attenuator 1 on, 0 off.
enum class RigLevel {
  af,
  rf,
  squelch,
  power,
  keyer_speed,
  mic_gain,
  strength,
  swr,
  alc,
  preamp,
  attenuator
};
enum class RigFunction { noise_blanker, noise_reduction, notch, processor, vox, tone, tuner };

class RigCalls {
 public:
  virtual ~RigCalls() = default;
  // Opens the radio; why says what failed.
  virtual RigStatus open(std::string& why) = 0;
  virtual void close() = 0;
  // What the open radio offers.
  virtual LibraryCapabilities capabilities() = 0;
  // tx: the transmit VFO of split (VFO B), else the receive VFO.
  virtual RigStatus get_frequency(bool tx, long long& hz) = 0;
  virtual RigStatus set_frequency(bool tx, long long hz) = 0;
  virtual RigStatus get_mode(RigMode& mode, int& width_hz) = 0;
  // width_hz: 0 keeps the passband, -1 narrow, -2 the mode's normal one.
  virtual RigStatus set_mode(RigMode mode, int width_hz) = 0;
  virtual RigStatus get_ptt(bool& on) = 0;
  virtual RigStatus set_ptt(bool on) = 0;
  virtual RigStatus get_split(bool& on) = 0;
  virtual RigStatus set_split(bool on) = 0;
  virtual RigStatus get_level(RigLevel level, double& value) = 0;
  virtual RigStatus set_level(RigLevel level, double value) = 0;
  virtual RigStatus get_function(RigFunction f, bool& on) = 0;
  virtual RigStatus set_function(RigFunction f, bool on) = 0;
  // The CTCSS tone in tenths of a hertz; squelch: the tone squelch's rather than the
  // transmitted tone.
  virtual RigStatus get_tone(bool squelch, int& tenths_hz) = 0;
  virtual RigStatus set_tone(bool squelch, int tenths_hz) = 0;
  virtual RigStatus start_tune() = 0;
  virtual RigStatus set_power_on(bool on) = 0;
};

}  // namespace veltra
