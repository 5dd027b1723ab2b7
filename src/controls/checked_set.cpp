#include "controls/checked_set.h"

#include "cat/cat_link.h"
#include "speech/panel_speech.h"

namespace veltra {

bool send_checked_set(Panel& p, const std::string& question, int width, int& value) {
  RadioState& s = p.state;
  // What was waiting belongs to earlier commands: a refusal in it is not this set's.
  const std::string set = s.cat_command.str();
  read_reply(p);
  s.cat_command = set;
  send_command(p);
  s.cat_command = question;
  send_command(p);
  // A set is answered only when refused; the question always is, and after the set.
  wait_for_answer(p, question, p.words.pause_ms());
  read_reply(p);
  // An answer to the poll's question may have been read here: the poll asks afresh.
  s.poll_pending = 0;
  const std::string& reply = s.cat_reply.str();
  const int refused = position(reply, "?;");
  const int at = position(reply, question);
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
