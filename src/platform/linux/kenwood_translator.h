// Takes the panel's Kenwood CAT frames (the older family's forms, as the command table's row
// for a library radio names them) and makes the radio library's calls for them; gives back
// the Kenwood answer: the value for a question, nothing for a set done, "?;" for what the
// radio lacks or refuses.
#pragma once
#include <string>

#include "platform/linux/rig_calls.h"

namespace veltra {

class KenwoodTranslator {
 public:
  explicit KenwoodTranslator(RigCalls& rig) : rig_(rig) {}
  // One frame without its ";". The answer is "" also when the radio did not answer; lost()
  // then says whether the link to it has gone.
  std::string translate(const std::string& frame);
  // The last frame's call found the link gone; the caller opens the radio again.
  bool lost() const { return lost_; }

 private:
  std::string answer(const std::string& frame);
  std::string level(const std::string& head, RigLevel level, const std::string& args, double scale,
                    int width);
  std::string function(const std::string& head, RigFunction f, const std::string& args);
  std::string meter();
  std::string information();
  // Takes a call's status: false unless done ("?;" or silence follows).
  bool done(RigStatus status);

  RigCalls& rig_;
  bool lost_ = false;
  bool refused_ = false;
  int meter_ = 1;  // RM1 SWR, RM3 ALC: what "RM;" reports
  RigMode mode_ = RigMode::usb;
};

// The Kenwood CTCSS tone numbers 00 to 41 in tenths of a hertz.
int kenwood_tone_tenths(int number);

}  // namespace veltra
