/*
 * Carries out the translator's radio requests as Hamlib calls, turning modes, levels and functions
 * into Hamlib's constants and its return codes into a RigStatus. open() builds the one handle,
 * rig_, that the other methods share, and close() releases it; while it is null each get or set
 * answers lost, so open() must succeed first, and again after a failure. Frequency, mode and level
 * calls address the current VFO, with Hamlib's split calls for the transmit frequency. Power
 * crosses this boundary in watts, preamp and attenuator as 0 or 1, and other levels on Hamlib's
 * own scale.
 */
#include "platform/linux/hamlib_rig.h"

#include <hamlib/rig.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace veltra {

namespace {

// Every route into Hamlib here runs this first, since models are found only among loaded backends.
// The once_flag makes later calls, such as each reopening of a radio, cost nothing.
void load_backends() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Hamlib's own messages would repeat on every try of a radio that is away; the panel
    // says what failed itself.
    rig_set_debug(RIG_DEBUG_NONE);
    rig_load_all_backends();
  });
}

// Hamlib returns its errors negated, hence the switch on -code: -RIG_ETIMEOUT becomes silent, the
// radio merely not answering. Errors of the port, the protocol or the setup count as lost, which
// is also what a closed handle gives. Anything unlisted, such as a function the model lacks, is a
// refusal and says nothing against the link.
RigStatus status_of(int code) {
  if (code == RIG_OK) return RigStatus::done;
  switch (-code) {
    case RIG_ETIMEOUT:
    case RIG_BUSBUSY:
    case RIG_EPOWER:
      return RigStatus::silent;
    case RIG_EIO:
    case RIG_EPROTO:
    case RIG_EINTERNAL:
    case RIG_ECONF:
    case RIG_ENOMEM:
    case RIG_BUSERROR:
    case RIG_EARG:
      return RigStatus::lost;
    default:
      return RigStatus::refused;
  }
}

rmode_t hamlib_mode(RigMode m) {
  switch (m) {
    case RigMode::lsb:
      return RIG_MODE_LSB;
    case RigMode::usb:
      return RIG_MODE_USB;
    case RigMode::cw:
      return RIG_MODE_CW;
    case RigMode::cw_reverse:
      return RIG_MODE_CWR;
    case RigMode::am:
      return RIG_MODE_AM;
    // Narrow FM goes out as plain FM; set_mode() makes it narrow through the passband instead.
    case RigMode::fm:
    case RigMode::fm_narrow:
      return RIG_MODE_FM;
    case RigMode::rtty:
      return RIG_MODE_RTTY;
    case RigMode::rtty_reverse:
      return RIG_MODE_RTTYR;
    case RigMode::other:
      break;
  }
  return RIG_MODE_NONE;
}

// Several Hamlib modes fold into one here, so this is not the inverse of hamlib_mode(): PKTUSB
// reads as usb, and usb is written as plain USB. A mode without a counterpart becomes other rather
// than an error.
RigMode mode_of(rmode_t m) {
  if (m == RIG_MODE_LSB || m == RIG_MODE_PKTLSB) return RigMode::lsb;
  if (m == RIG_MODE_USB || m == RIG_MODE_PKTUSB) return RigMode::usb;
  if (m == RIG_MODE_CW) return RigMode::cw;
  if (m == RIG_MODE_CWR) return RigMode::cw_reverse;
  if (m == RIG_MODE_AM || m == RIG_MODE_AMN || m == RIG_MODE_SAM || m == RIG_MODE_PKTAM)
    return RigMode::am;
  if (m == RIG_MODE_FM || m == RIG_MODE_PKTFM) return RigMode::fm;
  if (m == RIG_MODE_FMN) return RigMode::fm_narrow;
  if (m == RIG_MODE_RTTY) return RigMode::rtty;
  if (m == RIG_MODE_RTTYR) return RigMode::rtty_reverse;
  return RigMode::other;
}

setting_t level_of(RigLevel l) {
  switch (l) {
    case RigLevel::af:
      return RIG_LEVEL_AF;
    case RigLevel::rf:
      return RIG_LEVEL_RF;
    case RigLevel::squelch:
      return RIG_LEVEL_SQL;
    case RigLevel::power:
      return RIG_LEVEL_RFPOWER;
    case RigLevel::keyer_speed:
      return RIG_LEVEL_KEYSPD;
    case RigLevel::mic_gain:
      return RIG_LEVEL_MICGAIN;
    case RigLevel::strength:
      return RIG_LEVEL_STRENGTH;
    case RigLevel::swr:
      return RIG_LEVEL_SWR;
    case RigLevel::alc:
      return RIG_LEVEL_ALC;
    case RigLevel::preamp:
      return RIG_LEVEL_PREAMP;
    case RigLevel::attenuator:
      return RIG_LEVEL_ATT;
  }
  // Reached only by a value outside the enum; leaving out a default lets the compiler warn when a
  // new RigLevel has no case.
  return RIG_LEVEL_NONE;
}

setting_t function_of(RigFunction f) {
  switch (f) {
    case RigFunction::noise_blanker:
      return RIG_FUNC_NB;
    case RigFunction::noise_reduction:
      return RIG_FUNC_NR;
    case RigFunction::notch:
      return RIG_FUNC_ANF;
    case RigFunction::processor:
      return RIG_FUNC_COMP;
    case RigFunction::vox:
      return RIG_FUNC_VOX;
    case RigFunction::tone:
      return RIG_FUNC_TONE;
    case RigFunction::tuner:
      return RIG_FUNC_TUNER;
  }
  return RIG_FUNC_NONE;
}

}  // namespace

std::string hamlib_model_problem(int model) {
  load_backends();
  // The sign is tested before the lookup, so zero and negative numbers never reach Hamlib.
  if (model <= 0 || rig_get_caps(static_cast<rig_model_t>(model)) == nullptr)
    return "Hamlib has no radio model " + std::to_string(model) + " (rigctl --list names them)";
  return "";
}

std::string hamlib_model_name(int model) {
  load_backends();
  const rig_caps* caps = model > 0 ? rig_get_caps(static_cast<rig_model_t>(model)) : nullptr;
  if (caps == nullptr) return "";
  return std::string(caps->mfg_name) + " " + caps->model_name;
}

HamlibRig::HamlibRig(int model, std::string address, int speed)
    : model_(model), address_(std::move(address)), speed_(speed) {}

HamlibRig::~HamlibRig() {
  close();
}

RigStatus HamlibRig::open(std::string& why) {
  // Lets open() serve as a reopen: a handle left from an earlier connection is released before
  // rig_ is overwritten.
  close();
  load_backends();
  // rig_init only allocates the handle and fills in the model's defaults; nothing is sent until
  // rig_open, so the address and speed have to be set between the two.
  rig_ = rig_init(static_cast<rig_model_t>(model_));
  if (rig_ == nullptr) {
    why = "Hamlib cannot start model " + std::to_string(model_);
    return RigStatus::lost;
  }
  // An empty address leaves the path the model starts with.
  if (!address_.empty())
    rig_set_conf(rig_, rig_token_lookup(rig_, "rig_pathname"), address_.c_str());
  if (speed_ > 0)
    rig_set_conf(rig_, rig_token_lookup(rig_, "serial_speed"), std::to_string(speed_).c_str());
  // The poll asks ten times a second to follow the radio; Hamlib's cache of half a second
  // would hide a turn of the VFO that long.
  rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
  const int code = rig_open(rig_);
  if (code != RIG_OK) {
    // The text is taken before cleanup. The handle must then be freed and cleared, or later calls
    // would use a radio that never opened.
    why = rigerror(code);
    rig_cleanup(rig_);
    rig_ = nullptr;
    return RigStatus::lost;
  }
  return RigStatus::done;
}

// Does nothing without a handle, so the destructor and open() can call it at any time. The port is
// closed before the handle is freed, and rig_ is cleared so that a second call cannot free it
// again.
void HamlibRig::close() {
  if (rig_ == nullptr) return;
  rig_close(rig_);
  rig_cleanup(rig_);
  rig_ = nullptr;
}

LibraryCapabilities HamlibRig::capabilities() {
  LibraryCapabilities c;
  // Without an open radio the answer is the default-constructed set.
  if (rig_ == nullptr) return c;
  using F = LibraryFunction;
  // Controls count when they can be set, meters when they can be read. Preamp and attenuator also
  // need a first entry in the radio's zero-terminated list of steps, because set_level() sends
  // that entry for "on". Tone needs both the switch and a way to choose the frequency.
  auto set = [&c](F f, bool on) { c.has[static_cast<int>(f)] = on; };
  set(F::af_gain, rig_has_set_level(rig_, RIG_LEVEL_AF));
  set(F::rf_gain, rig_has_set_level(rig_, RIG_LEVEL_RF));
  set(F::squelch, rig_has_set_level(rig_, RIG_LEVEL_SQL));
  set(F::preamp, rig_has_set_level(rig_, RIG_LEVEL_PREAMP) && rig_->state.preamp[0] != 0);
  set(F::attenuator, rig_has_set_level(rig_, RIG_LEVEL_ATT) && rig_->state.attenuator[0] != 0);
  set(F::noise_blanker, rig_has_set_func(rig_, RIG_FUNC_NB));
  set(F::noise_reduction, rig_has_set_func(rig_, RIG_FUNC_NR));
  set(F::notch, rig_has_set_func(rig_, RIG_FUNC_ANF));
  set(F::processor, rig_has_set_func(rig_, RIG_FUNC_COMP));
  set(F::vox, rig_has_set_func(rig_, RIG_FUNC_VOX));
  set(F::tone, rig_has_set_func(rig_, RIG_FUNC_TONE) && rig_->caps->set_ctcss_tone != nullptr);
  set(F::tuner, rig_has_set_func(rig_, RIG_FUNC_TUNER));
  set(F::keyer_speed, rig_has_set_level(rig_, RIG_LEVEL_KEYSPD));
  set(F::mic_gain, rig_has_set_level(rig_, RIG_LEVEL_MICGAIN));
  set(F::swr_meter, rig_has_get_level(rig_, RIG_LEVEL_SWR));
  set(F::alc_meter, rig_has_get_level(rig_, RIG_LEVEL_ALC));
  set(F::split, rig_->caps->set_split_vfo != nullptr);
  // The transmit ranges' power, in whole watts.
  int low = -1;
  // -1 marks "nothing seen yet", which keeps a radio that lists no power apart from one with a
  // real figure.
  int high = -1;
  for (const freq_range_t& r : rig_->state.tx_range_list) {
    // An entry with both ends zero terminates Hamlib's range list; those after it hold nothing.
    if (r.startf == 0 && r.endf == 0) break;
    // A zero low power means the range does not state one, so it must not become the minimum.
    if (r.low_power > 0 && (low < 0 || r.low_power < low)) low = r.low_power;
    if (r.high_power > high) high = r.high_power;
  }
  if (high > 0) {
    // Hamlib gives milliwatts, rounded here to the nearest watt: 5000 and 100000 become 5 and 100.
    // A low end of 100 mW would round to 0 and is raised to 1, and the maximum is never below the
    // minimum.
    c.power_min_watts = std::max(1, (std::max(low, 0) + 500) / 1000);
    c.power_max_watts = std::max(c.power_min_watts, (high + 500) / 1000);
  }
  c.name = std::string(rig_->caps->mfg_name) + " " + rig_->caps->model_name;
  return c;
}

RigStatus HamlibRig::get_frequency(bool tx, long long& hz) {
  if (rig_ == nullptr) return RigStatus::lost;
  freq_t f = 0;
  const int code =
      tx ? rig_get_split_freq(rig_, RIG_VFO_CURR, &f) : rig_get_freq(rig_, RIG_VFO_CURR, &f);
  // Hamlib's frequency is a double, so it is rounded rather than cut. On failure hz is still
  // written; callers go by the status.
  hz = std::llround(f);
  return status_of(code);
}

RigStatus HamlibRig::set_frequency(bool tx, long long hz) {
  if (rig_ == nullptr) return RigStatus::lost;
  const freq_t f = static_cast<freq_t>(hz);
  return status_of(tx ? rig_set_split_freq(rig_, RIG_VFO_CURR, f)
                      : rig_set_freq(rig_, RIG_VFO_CURR, f));
}

RigStatus HamlibRig::get_mode(RigMode& mode, int& width_hz) {
  if (rig_ == nullptr) return RigStatus::lost;
  rmode_t m = RIG_MODE_NONE;
  pbwidth_t w = 0;
  const int code = rig_get_mode(rig_, RIG_VFO_CURR, &m, &w);
  mode = mode_of(m);
  width_hz = static_cast<int>(w);
  return status_of(code);
}

// width_hz is a passband in Hz when positive, 0 to leave the width alone, -1 for the mode's narrow
// width and -2 for its normal one. For example, CW with 500 asks for 500 Hz, and FM with -1 for
// whatever the backend calls narrow FM.
RigStatus HamlibRig::set_mode(RigMode mode, int width_hz) {
  if (rig_ == nullptr) return RigStatus::lost;
  const rmode_t m = hamlib_mode(mode);
  pbwidth_t w = width_hz > 0 ? width_hz : RIG_PASSBAND_NOCHANGE;
  if (width_hz == -1 || mode == RigMode::fm_narrow) w = rig_passband_narrow(rig_, m);
  // Tested last, so an explicit -2 wins even over fm_narrow.
  if (width_hz == -2) w = RIG_PASSBAND_NORMAL;
  return status_of(rig_set_mode(rig_, RIG_VFO_CURR, m, w));
}

RigStatus HamlibRig::get_ptt(bool& on) {
  if (rig_ == nullptr) return RigStatus::lost;
  ptt_t ptt = RIG_PTT_OFF;
  const int code = rig_get_ptt(rig_, RIG_VFO_CURR, &ptt);
  // Hamlib has further "on" values for keying from the microphone or data input, so everything but
  // off counts as transmitting.
  on = ptt != RIG_PTT_OFF;
  return status_of(code);
}

RigStatus HamlibRig::set_ptt(bool on) {
  if (rig_ == nullptr) return RigStatus::lost;
  return status_of(rig_set_ptt(rig_, RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF));
}

RigStatus HamlibRig::get_split(bool& on) {
  if (rig_ == nullptr) return RigStatus::lost;
  split_t split = RIG_SPLIT_OFF;
  // The call needs somewhere to put the transmit VFO; only the split switch is passed on.
  vfo_t tx = RIG_VFO_B;
  const int code = rig_get_split_vfo(rig_, RIG_VFO_CURR, &split, &tx);
  on = split == RIG_SPLIT_ON;
  return status_of(code);
}

RigStatus HamlibRig::set_split(bool on) {
  if (rig_ == nullptr) return RigStatus::lost;
  return status_of(
      rig_set_split_vfo(rig_, RIG_VFO_CURR, on ? RIG_SPLIT_ON : RIG_SPLIT_OFF, RIG_VFO_B));
}

// value is written only on success. Which member of Hamlib's value union holds the result depends
// on the level, and reading the other one would give a meaningless number.
RigStatus HamlibRig::get_level(RigLevel level, double& value) {
  if (rig_ == nullptr) return RigStatus::lost;
  const setting_t l = level_of(level);
  value_t v{};
  const int code = rig_get_level(rig_, RIG_VFO_CURR, l, &v);
  if (code != RIG_OK) return status_of(code);
  if (level == RigLevel::power) {
    // Through the radio's own conversion, at the frequency and mode in use.
    freq_t f = 0;
    rmode_t m = RIG_MODE_NONE;
    pbwidth_t w = 0;
    unsigned int mw = 0;
    rig_get_freq(rig_, RIG_VFO_CURR, &f);
    rig_get_mode(rig_, RIG_VFO_CURR, &m, &w);
    // Hamlib's power level is a fraction of full power, and full power can differ by band and
    // mode. On a 100 W radio 0.5 becomes 50000 mW, returned as 50.
    const int converted = rig_power2mW(rig_, &mw, v.f, f, m);
    if (converted != RIG_OK) return status_of(converted);
    value = mw / 1000.0;
  } else if (level == RigLevel::preamp || level == RigLevel::attenuator) {
    // Hamlib reports the step in dB; the callers know only on and off, so any step reads as 1.
    value = v.i != 0 ? 1 : 0;
  } else if (RIG_LEVEL_IS_FLOAT(l)) {
    value = v.f;
  } else {
    value = v.i;
  }
  return RigStatus::done;
}

// The reverse of get_level(), with the same units: 50 W is sent to the conversion as 50000 mW and
// comes back as the fraction Hamlib wants.
RigStatus HamlibRig::set_level(RigLevel level, double value) {
  if (rig_ == nullptr) return RigStatus::lost;
  const setting_t l = level_of(level);
  value_t v{};
  if (level == RigLevel::power) {
    freq_t f = 0;
    rmode_t m = RIG_MODE_NONE;
    pbwidth_t w = 0;
    rig_get_freq(rig_, RIG_VFO_CURR, &f);
    rig_get_mode(rig_, RIG_VFO_CURR, &m, &w);
    const int converted =
        rig_mW2power(rig_, &v.f, static_cast<unsigned int>(std::lround(value * 1000)), f, m);
    if (converted != RIG_OK) return status_of(converted);
  } else if (level == RigLevel::preamp) {
    // "On" means the first step the radio lists, the one capabilities() checked for.
    v.i = value != 0 ? rig_->state.preamp[0] : 0;
  } else if (level == RigLevel::attenuator) {
    v.i = value != 0 ? rig_->state.attenuator[0] : 0;
  } else if (RIG_LEVEL_IS_FLOAT(l)) {
    v.f = static_cast<float>(value);
  } else {
    // Rounded to nearest, since an integer level such as the keyer speed arrives as a double.
    v.i = static_cast<int>(std::lround(value));
  }
  return status_of(rig_set_level(rig_, RIG_VFO_CURR, l, v));
}

RigStatus HamlibRig::get_function(RigFunction f, bool& on) {
  if (rig_ == nullptr) return RigStatus::lost;
  int status = 0;
  const int code = rig_get_func(rig_, RIG_VFO_CURR, function_of(f), &status);
  on = status != 0;
  return status_of(code);
}

RigStatus HamlibRig::set_function(RigFunction f, bool on) {
  if (rig_ == nullptr) return RigStatus::lost;
  return status_of(rig_set_func(rig_, RIG_VFO_CURR, function_of(f), on ? 1 : 0));
}

// Hamlib counts tones in tenths of a hertz too, so 885 is 88.5 Hz and needs no scaling. squelch
// picks the tone that opens the receiver instead of the one transmitted.
RigStatus HamlibRig::get_tone(bool squelch, int& tenths_hz) {
  if (rig_ == nullptr) return RigStatus::lost;
  tone_t tone = 0;
  const int code = squelch ? rig_get_ctcss_sql(rig_, RIG_VFO_CURR, &tone)
                           : rig_get_ctcss_tone(rig_, RIG_VFO_CURR, &tone);
  tenths_hz = static_cast<int>(tone);
  return status_of(code);
}

RigStatus HamlibRig::set_tone(bool squelch, int tenths_hz) {
  if (rig_ == nullptr) return RigStatus::lost;
  const tone_t tone = static_cast<tone_t>(tenths_hz);
  return status_of(squelch ? rig_set_ctcss_sql(rig_, RIG_VFO_CURR, tone)
                           : rig_set_ctcss_tone(rig_, RIG_VFO_CURR, tone));
}

// A one-time tuning cycle, unlike RigFunction::tuner, which switches the tuner in or out.
RigStatus HamlibRig::start_tune() {
  if (rig_ == nullptr) return RigStatus::lost;
  return status_of(rig_vfo_op(rig_, RIG_VFO_CURR, RIG_OP_TUNE));
}

RigStatus HamlibRig::set_power_on(bool on) {
  if (rig_ == nullptr) return RigStatus::lost;
  return status_of(rig_set_powerstat(rig_, on ? RIG_POWER_ON : RIG_POWER_OFF));
}

}  // namespace veltra
