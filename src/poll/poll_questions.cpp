#include "poll/poll_questions.h"

#include "core/command_forms.h"

namespace veltra {

namespace {

constexpr int kStateRound = 10;
constexpr int kModeTurn = 3;
constexpr int kSplitTurn = 6;
constexpr int kTransmitTurn = 9;

// The state question of a meter turn, or nullptr for a meter: the mode, the split and the
// transmit state each once in a round of kStateRound meter turns (one a second with a prompt
// radio), the mode at once when a band change owes it.
const char* state_question(const RadioState& s) {
  const CommandForms& forms = command_forms(s);
  if (s.mode_query_owed == 1 && forms.mode_query != nullptr) return forms.mode_query;
  switch (s.poll_state_turn) {
    case kModeTurn:
      return forms.mode_query;
    case kSplitTurn:
      return forms.split_query;
    case kTransmitTurn:
      return forms.transmit_query;
    default:
      return nullptr;
  }
}

}  // namespace

std::string poll_question(const RadioState& s) {
  // The meter questions differ between models: until the radio has said which it is (or the
  // first contact has settled on one), only the frequency is asked.
  const bool forms_known = s.radio_identified == 1 || s.connected == 1;
  if (s.poll_meter_turn == 0 || !forms_known) return s.split != Split::off ? "FB" : "FA";
  if (const char* question = state_question(s)) return question;
  if (s.alc_metering > 0) return "RM";
  // On the air (tuning, or transmitting by Space) the meter turn reads the SWR.
  if (s.tune_active == 1 || s.tx_state > 0) return command_forms(s).swr_meter_query;
  return command_forms(s).s_meter_query;
}

void note_question_asked(RadioState& s, const std::string& question) {
  s.poll_asked_after = s.commands_sent;
  if (left(question, 2) == "FA" || left(question, 2) == "FB") return;
  const char* mode_query = command_forms(s).mode_query;
  if (mode_query != nullptr && question == mode_query) s.mode_query_owed = 0;
  s.poll_state_turn = (s.poll_state_turn + 1) % kStateRound;
}

}  // namespace veltra
