#include "app/contact_report.h"

#include "controls/settings_readback.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

// The port is away: why its last open failed.
int port_cause(Panel& p) {
  switch (p.os.serial.open_failure(p.state.com_port)) {
    case OpenFailure::no_device:
      return kNoSuchPort;
    case OpenFailure::in_use:
      return kPortInUse;
    default:
      return kPortRefused;
  }
}

constexpr int64_t kNoWait = -1;  // the port is away; its time starts when it opens

int no_contact_cause(Panel& p) {
  RadioState& s = p.state;
  if (s.com_port == 0) return kNoSuchPort;  // line 1 names none
  if (s.radio_port_lost == 1) {
    s.contact_wait_until_ms = kNoWait;
    return port_cause(p);
  }
  if (s.echo_reported == 1) return kLineEchoes;
  const int64_t now = p.os.clock.monotonic_ms();
  // Opened since the last look: the radio gets the identity's time to answer.
  if (s.contact_wait_until_ms == kNoWait) s.contact_wait_until_ms = now + kIdentityWaitMs;
  return now >= s.contact_wait_until_ms ? kNoAnswer : kNoCause;
}

void say_cause(Panel& p, int cause) {
  const RadioState& s = p.state;
  speak_word(p, "nc");
  switch (cause) {
    case kNoSuchPort:
      speak_word(p, "noport");
      break;
    case kPortInUse:
      speak_word(p, "inuse");
      break;
    case kNoAnswer:
      speak_word(p, "noanswer");
      // The port's own failures are on stderr already, from the port.
      p.os.files.report("no answer from a radio on com" + digits(s.com_port) + " at " +
                        digits(s.baud_rate) +
                        " baud: is it switched on, and is its CAT port set to that speed? "
                        "(sondrik finds port and speed)");
      break;
    default:
      break;
  }
  p.words.finish_announcement();
}

}  // namespace

void start_contact_reports(Panel& p) {
  RadioState& s = p.state;
  s.no_contact_said = kNoCause;
  const int64_t now = p.os.clock.monotonic_ms();
  s.contact_wait_until_ms = s.radio_identified == 1 ? now + kIdentityWaitMs : now;
  report_no_contact(p);
}

void report_no_contact(Panel& p) {
  RadioState& s = p.state;
  if (s.no_contact_said == kContactMade || s.simulation == 1) return;
  if (s.connected != 0) {
    s.no_contact_said = kContactMade;  // from here on the loss of contact speaks for itself
    return;
  }
  const int cause = no_contact_cause(p);
  if (cause == kNoCause || cause == s.no_contact_said) return;
  s.no_contact_said = cause;
  if (cause != kLineEchoes) say_cause(p, cause);
}

}  // namespace veltra
