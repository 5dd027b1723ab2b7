#include "poll/radio_poll.h"

#include <algorithm>

#include "cat/cat_link.h"
#include "cat/relay.h"
#include "cat/simulated_answers.h"
#include "cat/traffic_log.h"
#include "controls/frequency_follow.h"
#include "controls/relayed_frames.h"
#include "controls/settings_readback.h"
#include "controls/transmit_state.h"
#include "core/command_forms.h"
#include "poll/poll_answers.h"
#include "poll/poll_questions.h"

namespace veltra {

namespace {

constexpr int kMostMisses = 19;

void count_miss(Panel& p, const std::string& why) {
  RadioState& s = p.state;
  if (++s.poll_misses > kMostMisses) {
    const bool was_connected = s.connected != 0;
    s.connected = 0;
    s.poll_misses = kMostMisses;
    if (was_connected) {
      log_contact_lost(p, why);
      announce_lost_radio(p);
    }
  }
}

// Takes the answer to the outstanding question; false when nothing had arrived.
bool take_answer(Panel& p) {
  RadioState& s = p.state;
  forget_poll_question(p);
  // One look at the port: what it holds is the answer (made up in simulation, where every
  // question is answered).
  std::string reply;
  if (s.simulation == 1) {
    reply = simulated_poll_answer(p);
    if (s.log_traffic == 1 && !reply.empty()) write_log_line(p, "RX=" + reply);
  } else {
    reply = take_radio_bytes(p, kTextLimit);
    if (reply.empty()) {
      count_miss(p, "no answer to " + digits(kMostMisses + 1) + " questions");
      return false;
    }
    // The question sent back is no answer: the line echoes, no radio is there.
    if (s.line_echoed == 1) {
      report_echoing_line(p);
      count_miss(p, "the line echoes what is sent");
      return false;
    }
  }
  s.poll_misses = 0;
  // The radio answers in order: a read-back not come before the answer to a question asked
  // after it is not coming.
  s.read_backs_out = 0;

  // An identity that came after the set-up had gone on without it is the radio's own: taken,
  // never left to the guess, and out of the way of the answer after it.
  if (take_identity_answer(s, reply)) keep_receive_for_crash(p);

  const std::string code = left(reply, 2);
  if (code == "FA" || code == "FB") show_frequency(p, reply);
  take_swr_reading(p, reply);
  take_alc_reading(p, reply);
  take_s_meter_reading(p, reply);
  take_state_answer(p, reply);
  return true;
}

void ask_next_question(Panel& p) {
  RadioState& s = p.state;
  s.poll_pending = 1;
  const std::string question = poll_question(s);
  s.poll_meter_turn = 1 - s.poll_meter_turn;
  send_command(p, question);
  note_question_asked(s, question);
  s.poll_answer_code = left(question, 2);
}

}  // namespace

void run_poll(Panel& p) {
  RadioState& s = p.state;
  if (s.poll_paused == 1) return;
  s.settle_ticks = std::min(20, s.settle_ticks + 1);
  if (relay_turn_open(s)) {
    // The relay has the radio until its answer is in; that is no miss of the poll.
    follow_relay_turn(p);
    if (relay_turn_open(s)) return;
  } else if (s.poll_pending == 1 && !take_answer(p)) {
    return;  // a silent tick sends no question; the next one does
  }
  // A relay turn takes the place of the poll's question.
  if (s.relay_port > 0 && relay_second_port(p)) return;
  if (s.poll_pending == 0) ask_next_question(p);
}

void take_arrived_answer(Panel& p) {
  const RadioState& s = p.state;
  if (s.poll_paused == 1 || s.simulation == 1) return;
  if (relay_turn_open(s)) {
    follow_arrived_relay_answer(p);
    return;
  }
  if (s.poll_pending == 1) take_answer(p);
}

}  // namespace veltra
