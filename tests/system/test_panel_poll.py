"""The 50 ms poll of the real panel against the emulated radio: the two questions in turn,
tuning done on the radio itself, and a radio that goes silent and comes back."""
import statistics
import time
import unittest

from catsim_helper import seconds
from harness import PanelCase, wait_for
from test_panel_startup import af_gain_query, receive_command, settings_read


class PollTurnsTest(PanelCase):
    def check_turns(self, radio_id, meter, state):
        self.config()
        radio = self.start_radio(radio_id)
        self.start_panel()
        self.wait_connected()
        read_end = radio.commands().index(receive_command(radio_id)) + 1
        self.assertTrue(wait_for(lambda: len(radio.commands(read_end)) >= 44))

        # The radio hears the frequency and a meter in turn, one every tick: the question after
        # an answer goes out on the tick that took the answer (a tick later it would be
        # 100 ms). Of ten meter turns one each asks the mode, the split and the transmit state.
        received = radio.log_lines()[read_end + 4:read_end + 26]
        questions = [command for _, command in received]
        self.assertEqual(set(questions) - set(state), {"FA;", meter}, questions)
        self.assertTrue(all((a == "FA;") != (b == "FA;") for a, b in zip(questions, questions[1:])),
                        questions)
        two_rounds = radio.log_lines()[read_end + 4:read_end + 44]
        meter_turns = [c for _, c in two_rounds if c != "FA;"]
        self.assertEqual(sorted(c for c in meter_turns if c in state), sorted(state * 2),
                         meter_turns)
        gaps = [seconds(b) - seconds(a) for (a, _), (b, _) in zip(received, received[1:])]
        self.assertLess(statistics.median(gaps), 0.075, gaps)

        # In the traffic log each question is followed by its answer and the answer at once
        # by the other question: eight turns in a row where the radio answered within the
        # tick (a later answer, as the emulated radio gives now and then on a loaded machine,
        # leaves a silent tick, and the next tick asks all the same).
        traffic = self.traffic()
        lines = traffic[traffic.index("TX=" + receive_command(radio_id)) + 6:]

        def answered(turns):
            return len(turns) == 16 and all(q.startswith("TX=") and a.startswith("RX=" + q[3:5])
                                            for q, a in zip(turns[0::2], turns[1::2]))
        steady = next((lines[i:i + 16] for i in range(len(lines)) if answered(lines[i:i + 16])), None)
        self.assertIsNotNone(steady, lines)
        asked = steady[0::2]
        self.assertTrue(all(line[3:] in ("FA;", meter) + state for line in asked), steady)
        self.assertTrue(all((a == "TX=FA;") != (b == "TX=FA;") for a, b in zip(asked, asked[1:])),
                        steady)

    def test_newer_family_asks_sm(self):
        self.check_turns(24, "SM;", ("OM0;", "FT;", "IF;"))

    def test_older_family_asks_sm0(self):
        self.check_turns(19, "SM0;", ("MD;", "FT;", "IF;"))


class RadioSideTest(PanelCase):
    def setUp(self):
        super().setUp()
        self.config()
        self.radio = self.start_radio(24)
        self.start_panel()
        self.wait_connected()

    def turn_vfo(self, hz):
        """Turns the radio's VFO and waits until the panel has taken two answers with the new
        frequency: the first moves the band, the second writes the band's row."""
        start = len(self.traffic())
        self.radio.control("vfo %d" % hz)
        self.wait_traffic("RX=FA%011d;" % hz, count=2, start=start)

    def test_vfo_turned_on_the_radio(self):
        self.wait_traffic("RX=FA00007100000;", count=3)
        frequency_line = (285, 145, 800, 235)
        before = self.window.capture()

        self.turn_vfo(14074500)
        self.assertEqual(self.said("f"), ["delay", "1", "4", "point", "0", "7", "4", "5", "mhz", "lsb"])
        self.turn_vfo(14200000)
        self.assertEqual(self.said("f"), ["delay", "1", "4", "point", "2", "mhz", "lsb"])
        after = self.window.capture()
        self.assertNotEqual(before.box(*frequency_line), after.box(*frequency_line))
        self.assertGreater(after.dark_pixels(*frequency_line), 200)

        self.assertEqual(self.quit_panel(), 0)
        saved = self.scratch.read_lines("savmem.dat")
        self.assertEqual(saved[0], "VELTRA v3.2b   3.5a 6")
        # 20 m row in the panel's mode (LSB), VFO A from the radio, VFO B and tone as they
        # were, preamplifier digit as the settings read left it.
        self.assertEqual(saved[6], "01A00014200000B000142000009991")

    def test_radio_off_and_on_again(self):
        self.radio.control("off")
        off = time.time()
        answers = []
        while time.time() - off < 6:
            time.sleep(0.4)  # F again now and then, as an operator would, until "nc"
            answers.append((time.time() - off, self.said("f")))
            if answers[-1][1] == ["nc"]:
                break
        readout = ["delay", "7", "point", "1", "mhz", "lsb"]  # F asks, nothing answers
        lost = answers[-1][0]
        self.assertEqual(answers[-1][1], ["nc"], answers)
        self.assertTrue(all(words == readout for _, words in answers[:-1]), answers)
        self.assertGreater(lost, 1.5, answers)
        self.assertLess(lost, 5.0, answers)

        since = len(self.radio.commands())
        start = len(self.words())
        self.radio.control("on")
        connected = self.wait_connected(start)
        # The identity, waited for without a pause word, then the 40 m row's frequency, which
        # the radio answered.
        self.assertEqual(self.words()[start:connected + 1],
                         readout[1:] + ["delay", "preamp", "off"] + ["delay"] * 5 + ["connected"])
        commands = self.radio.commands(since)
        read = commands.index("ID;")
        expected = settings_read(24, "AG" in self.radio.ask(af_gain_query(24)))
        # Back after a loss: whether it transmits and its mode are asked before anything else.
        expected[1:1] = ["IF;", "OM0;"]
        self.assertEqual(commands[read:read + len(expected)], expected)
        self.assertEqual(self.said("f"), readout)

        # debug.dat marks the loss of contact and the contact again, in that order, with the
        # unanswered questions before the one and the settings read before the other.
        traffic = self.traffic()
        marks = [line for line in traffic if line.startswith("***")]
        self.assertEqual(marks, ["***CONNECTED", "***NC=no answer to 20 questions", "***CONNECTED"])
        lost = traffic.index(marks[1])
        self.assertTrue(all(not line.startswith("RX=") for line in traffic[lost - 20:lost]),
                        traffic[lost - 20:lost])
        self.assertIn("TX=ID;", traffic[lost:])


if __name__ == "__main__":
    unittest.main()
