#include "controls/checked_set.h"

#include <cstdint>

#include "cat/cat_link.h"
#include "speech/panel_speech.h"

namespace veltra {

bool send_checked_set(Panel& p, const std::string& set, const std::string& question, int width,
                      int& value) {
  RadioState& s = p.state;
  // What was waiting belongs to earlier commands: a refusal in it is not this set's, and a
  // late read-back in it is counted as come.
  read_reply(p);
  if (s.read_back_question != question) s.read_backs_out = 0;
  s.read_back_question = question;
  send_command(p, set);
  send_command(p, question);
  // This set's answer comes after those still out from earlier sets of the same value.
  ++s.read_backs_out;
  // A set is answered only when refused; the question always is, and after the set.
  const int64_t deadline = p.os.clock.monotonic_ms() + p.words.pause_ms();
  std::string reply;
  for (;;) {
    const int64_t left_ms = deadline - p.os.clock.monotonic_ms();
    const bool came = left_ms > 0 && wait_for_answer(p, question, static_cast<int>(left_ms));
    reply += read_reply(p);
    if (s.read_backs_out == 0 || !came) break;
  }
  // An answer to the poll's question may have been read with it.
  forget_poll_question(p);
  const int refused = position(reply, "?;");
  // Answers come in order: this set's is the last one.
  const std::size_t last = reply.rfind(question);
  const int at =
      s.read_backs_out == 0 && last != std::string::npos ? static_cast<int>(last) + 1 : 0;
  if (at > 0) {
    const std::string field = mid(reply, at + static_cast<int>(question.size()), width);
    if (static_cast<int>(field.size()) == width &&
        field.find_first_not_of("0123456789") == std::string::npos)
      value = int_value(field);
  }
  if (refused > 0 && (at == 0 || refused < at)) {
    speak_word(p, "invalid");
    return false;
  }
  return true;
}

}  // namespace veltra
