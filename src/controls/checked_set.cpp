#include "controls/checked_set.h"

#include "cat/cat_link.h"
#include "speech/panel_speech.h"

namespace veltra {

bool send_checked_set(Panel& p, const std::string& set, const std::string& question, int width,
                      int& value) {
  // What was waiting belongs to earlier commands: a refusal in it is not this set's.
  read_reply(p);
  send_command(p, set);
  send_command(p, question);
  // A set is answered only when refused; the question always is, and after the set.
  wait_for_answer(p, question, p.words.pause_ms());
  const std::string reply = read_reply(p);
  // An answer to the poll's question may have been read with it.
  forget_poll_question(p);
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
