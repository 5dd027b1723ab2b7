#include "speech/readouts.h"

#include <array>
#include <span>

#include "core/command_forms.h"

namespace veltra {

namespace {

constexpr int kFirstBand = 1;
constexpr int kLastBand = 14;

bool is_band_row(int band) {
  return band >= kFirstBand && band <= kLastBand;
}

// A unit word the key already implies ("mhz" after F's digits): left out in brief readouts.
void speak_unit(Panel& p, const char* word) {
  if (p.state.brief_readouts == 0) speak_word(p, word);
}

// The 11 frequency digits being spoken: from the current band row, or, outside every row,
// from the frequency last shown.
std::string frequency_digits(const RadioState& s) {
  if (!is_band_row(s.band)) return zero_padded(s.frequency_hz < 0 ? 0 : s.frequency_hz, 11);
  const std::string& row = s.band_rows[static_cast<std::size_t>(s.band)];
  return s.split != Split::off ? mid(row, 16, 11) : mid(row, 4, 11);
}

void speak_khz(Panel& p, const std::string& whole, int hundreds) {
  speak_word(p, whole);
  speak_word(p, "point");
  speak_word(p, digits((hundreds % 10 + 10) % 10));
  speak_unit(p, "khz");
}

// A filter width: its digits and "hz" below 1 kHz, else in kilohertz to the hundred.
void speak_width(Panel& p, int hz) {
  if (hz < 1000) {
    speak_number(p, hz < 0 ? 0 : hz);
    speak_unit(p, "hz");  // a width in kilohertz always has its "point"
  } else {
    speak_khz(p, digits(hz / 1000 % 10), hz / 100);
  }
}

}  // namespace

void speak_frequency(Panel& p) {
  speak_frequency_digits(p, frequency_digits(p.state));
}

void speak_frequency_digits(Panel& p, const std::string& eleven) {
  const RadioState& s = p.state;
  std::string whole = left(eleven, 5);
  const std::string fraction = mid(eleven, 6, 6);
  whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size()
                                                                   : whole.find_first_not_of('0'));
  if (s.split != Split::off) speak_word(p, "vfob");
  speak_characters(p, whole);
  const auto last = fraction.find_last_not_of('0');
  if (last != std::string::npos) {
    speak_word(p, "point");
    speak_characters(p, fraction.substr(0, last + 1));
  }
  speak_unit(p, "mhz");
}

void speak_mode(Panel& p) {
  switch (p.state.mode) {
    case Mode::lsb:
      speak_word(p, "lsb.wav");
      break;
    case Mode::usb:
      speak_word(p, "usb.wav");
      break;
    case Mode::cw:
      speak_word(p, "cw.wav");
      break;
    case Mode::am:
      speak_word(p, "am.wav");
      break;
    case Mode::fm_narrow:
      speak_word(p, "fm.wav");
      speak_word(p, "nar.wav");
      break;
    case Mode::fm_wide:
      speak_word(p, "fm.wav");
      break;
    case Mode::fsk:
      speak_word(p, "fsk.wav");
      break;
    case Mode::psk:
      speak_word(p, "psk.wav");
      break;
    default:
      return;
  }
  if (p.state.mode_variant == ModeVariant::reverse) speak_word(p, "reverse.wav");
  if (p.state.mode_variant == ModeVariant::data) speak_word(p, "data.wav");
}

void speak_band(Panel& p) {
  static constexpr std::array<const char*, 15> kNames = {
      "", "160", "80", "60", "40", "30", "20", "17", "15", "12", "10", "6", "2", "70", "un"};
  const int band = p.state.band;
  if (band == 0) {
    speak_word(p, "metres");
    return;
  }
  if (!is_band_row(band)) return;
  speak_word(p, kNames[static_cast<std::size_t>(band)]);
  constexpr int k70cm = 13;  // "70" is "seventy centi": it needs its "metres"
  if (band == k70cm)
    speak_word(p, "metres");
  else if (band != 14)
    speak_unit(p, "metres");
}

void speak_bandwidth(Panel& p) {
  speak_word(p, "bw");
  if (is_ssb(p.state.mode) || p.state.mode == Mode::cw) speak_bandwidth_value(p);
  // FSK and PSK widths are the radio's own: the panel has none to say or step.
  if (is_digital(p.state.mode)) speak_word(p, "na");
}

void speak_bandwidth_value(Panel& p) {
  const RadioState& s = p.state;
  const int f = s.filter_value;
  if (is_ssb(s.mode)) {
    // The high cut of the radio's SH index.
    const std::span<const int> hz = command_forms(s).ssb_filter_hz;
    if (hz.empty()) return;
    const int last = static_cast<int>(hz.size()) - 1;
    speak_width(p, hz[static_cast<std::size_t>(f < 0 ? 0 : f > last ? last : f)]);
  } else if (s.mode == Mode::cw) {
    speak_width(p, f);
  } else {
    speak_word(p, "bw");  // AM and FM have no width to say
    if (is_digital(s.mode)) speak_word(p, "na");
  }
}

void speak_power(Panel& p) {
  // A radio that does not report its power has its readout in the table.
  if (const char* words = command_forms(p.state).power_readout) {
    std::string text = words;
    for (std::size_t at = 0, end; at <= text.size(); at = end + 1) {
      end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      speak_word(p, text.substr(at, end - at));
    }
    speak_unit(p, "watts");
    p.state.entry_state = EntryState::none;
    return;
  }
  speak_number(p, p.state.power_watts);
  speak_unit(p, "watts");
}

void speak_s_meter(Panel& p) {
  static constexpr std::array<const char*, 6> kAboveNine = {"5db",  "10db", "15db",
                                                            "20db", "30db", "40db"};
  const RadioState& s = p.state;
  speak_word(p, "s");
  if (s.s_meter <= 9) {
    speak_number(p, s.s_meter < 0 ? 0 : s.s_meter);
  } else {
    speak_word(p, "9");
    if (s.s_meter <= 15) speak_word(p, kAboveNine[static_cast<std::size_t>(s.s_meter - 10)]);
  }
}

void speak_swr(Panel& p) {
  RadioState& s = p.state;
  const bool lead_in = s.swr_lead_in_said == 0;
  if (lead_in) speak_word(p, "SWR");
  constexpr int kHighestSpoken = 60;  // above 6.0 the words stop at "gt6"
  const int tenths = swr_tenths(int_value(s.swr_text), command_forms(s).swr_scale);
  if (s.swr_text.empty() || tenths == 0) {
    speak_word(p, "na");  // no reading from the radio
  } else if (tenths > kHighestSpoken) {
    speak_word(p, "gt6");
  } else {
    speak_word(p, digits(tenths / 10));
    speak_word(p, "point");
    speak_word(p, digits(tenths % 10));
  }
  if (lead_in || s.tx_state > 0) speak_word(p, "21");
  s.swr_lead_in_said = 1;
}

void speak_alc(Panel& p) {
  RadioState& s = p.state;
  if (s.alc_metering == 1) {
    speak_word(p, "alc");
    s.alc_metering = 2;
  }
  speak_number(p, s.alc_peak < 0 ? 0 : s.alc_peak);
  s.settle_ticks = 0;
}

void speak_keyer_speed(Panel& p) {
  const int speed = p.state.keyer_speed;
  if (speed >= 10) speak_word(p, digits(speed / 10 % 10));
  speak_word(p, digits((speed % 10 + 10) % 10));
  speak_unit(p, "wpm");
}

}  // namespace veltra
