// Until the radio first answers, says why it does not: "nc" and the cause (no such port, in
// use, no answer), once, and again each time the cause changes; the cause also on stderr.
#pragma once
#include "core/panel.h"

namespace veltra {

enum NoContact {
  kContactMade = -1,
  kNoCause = 0,
  kNoSuchPort,
  kPortInUse,
  kPortRefused,
  kNoAnswer,
  kLineEchoes  // said by the link itself when it found out
};

// Right after the set-up: a radio that did not answer its identity has had its time.
void start_contact_reports(Panel& p);
// After every event.
void report_no_contact(Panel& p);

}  // namespace veltra
