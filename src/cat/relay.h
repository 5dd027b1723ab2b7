// The relay: CAT frames of a second program (a logger, a digital-mode program) arriving on the
// relay port go to the radio, and the radio's answers go back. A relay turn takes the poll's
// place: the frames are written on one tick, the answers are gathered as they come in, and the
// poll resumes once the last frame is answered or three ticks have passed. What the relayed
// traffic did to the radio is handed back as a RelayOutcome for the layer above to take over.
#pragma once
#include <string>
#include <vector>

#include "core/panel.h"

namespace veltra {

// What one call's relayed traffic did: the radio's frames as they arrived (each with its ";",
// late answers to the poll among them), the frames of a turn that ended which the radio took
// (without their ";", in order), and whether the relay's activity ended.
struct RelayOutcome {
  std::vector<std::string> radio_frames;
  std::vector<std::string> taken_frames;
  bool activity_ended = false;
};

// True for a frame (without its ";") of the radios' command grammar: two upper-case letters,
// then digits, upper-case letters, blanks, "+" and "-" (and the keyer's text after "KY"), at
// most 64 characters. Only such frames reach the radio.
bool is_kenwood_frame(const std::string& frame);

// Opens the relay port again at the radio port's speed and settings. A port without a device
// is offered as the panel's own pseudo-terminal; that one stays as it is on later calls, so
// the program on its other side stays connected.
void open_relay_port(Panel& p);

// Poll step: takes what the relay port has sent. Once complete frames are in, writes them to
// the radio in one write and opens a relay turn; true then, and the poll asks nothing.
bool relay_second_port(Panel& p);

// True while a relay turn waits for the radio: the radio's bytes then belong to the relay.
bool relay_turn_open(const RadioState& s);

// Bytes the radio sent during a relay turn, whenever they are read. The turn ends, and the
// answer goes back to the relay port, once the last frame's answer (or "?;") is in.
RelayOutcome take_relay_answer(Panel& p, const std::string& bytes);

// Poll step during a turn: reads the radio, and ends the turn on its third tick.
RelayOutcome continue_relay_turn(Panel& p);
// The radio's answer that arrived between ticks during a turn: read, and passed back at once
// when it completes the turn. A silent radio still ends the turn on the ticks.
RelayOutcome take_arrived_relay_answer(Panel& p);

// Before a key acts: an open turn is finished (the radio is given its pause to answer), so
// the key's own read never takes the relayed answer; then relay_active ends.
RelayOutcome end_relay_activity(Panel& p);

// The operator's transmit key wins over the program: what it sent before the key and the relay
// has not passed on is dropped and logged, and so is what still streams in behind it, until a
// tick finds the relay port quiet.
void drop_queued_relay_frames(Panel& p);

}  // namespace veltra
