/*
 * Builds answers from fixed text and the panel's own state without reading the link: one function
 * goes by a command's first two characters, the other by poll turn, metering and tuning.
 */
#include "cat/simulated_answers.h"

#include "core/command_forms.h"
#include "core/text.h"

namespace veltra {

std::string simulated_answer(const std::string& command, const std::string& last_set_command,
                             Mode mode) {
  const std::string head = left(command, 2);
  // The frequency last set, without its ";".
  if (head == "FA") return left(last_set_command, static_cast<int>(last_set_command.size()) - 1);
  // The command's start is echoed, so the made-up value stands behind the item that was asked.
  if (head == "EX") return left(command, 9) + "19.3;";
  if (head == "MD") return "MD" + digits(number_of(mode));
  static const struct {
    const char* head;
    const char* answer;
  } fixed[] = {
      {"AG", "AG090;"}, {"SQ", "SQ0050;"}, {"NL", "NL005;"},    {"RL", "RL08;"},
      {"ID", "ID024;"}, {"OM", "OMQC;"},   {"NR", "NR1"},       {"PR", "PR1"},
      {"VX", "VX1"},    {"ML", "ML009"},   {"VN", "VN--FW--;"}, {"MG", "MG020"},
  };
  for (const auto& f : fixed)
    if (head == f.head) return f.answer;
  return "";
}

std::string simulated_poll_answer(Panel& p) {
  const RadioState& s = p.state;
  // Tested first, so metering and tuning show only on the other turn.
  if (s.poll_meter_turn == 1) return s.last_set_command;
  if (s.alc_metering > 0) {
    const int n = p.os.random.next_int() % 31;
    // The longer prefix supplies the zero a one-digit n lacks: 7 gives RM30007, 17 gives RM30017.
    return (n >= 10 ? "RM10050;RM300" : "RM10050;RM3000") + digits(n < 0 ? -n : n);
  }
  if (s.tune_active == 1) return "RM10050";
  return command_forms(s).simulated_s_meter;
}

}  // namespace veltra
