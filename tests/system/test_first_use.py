"""What a newcomer meets in his first minutes, with the real panel: a radio that is not there
is said to be missing and why, the help plays without it, Space without it keys nothing, a
missing configuration fails loudly, the relayed transmit's S says "SWR", and Y repeats."""
import os
import time
import unittest

from harness import PanelCase, wait_for
from test_panel_entries import EntryCase
from test_relay import RELAY_CONFIG, Program

IDENTITY_WAIT = 2.0  # the first contact's time: the set-up's wait for the identity


class NoRadioTest(PanelCase):
    def check_said_within_first_contact(self, cause):
        self.config()
        started = time.time()
        self.start_panel()
        nc = self.wait_word("nc", timeout=IDENTITY_WAIT + 3.0)
        self.assertLess(time.time() - started, IDENTITY_WAIT + 3.0)
        self.assertEqual(self.wait_words(nc + 2)[nc:nc + 2], ["nc", cause])
        return nc

    def test_no_such_port_then_help_and_space_without_a_radio(self):
        nc = self.check_said_within_first_contact("noport")
        # The help is local: it plays, and nothing says "nc" over it.
        said = self.said("h")
        self.assertEqual(said, ["help"], self.panel_output())
        # Nothing is keyed, and the operator is not told he is on the air.
        self.assertEqual(self.said("space"), ["nc"])
        self.assertEqual(self.said("t"), ["nc"])
        # The port keeps being tried; its cause is not said again.
        self.assertEqual(self.words()[nc + 2:].count("noport"), 0)
        self.assertEqual(self.quit_panel(), 0)

    def test_a_silent_radio_is_said_and_named_on_standard_error(self):
        radio = self.start_radio(24)
        radio.control("silence on")
        self.check_said_within_first_contact("noanswer")
        self.assertTrue(wait_for(lambda: "no answer from a radio on com3" in self.panel_output()),
                        self.panel_output())
        # Switched on: the panel says so as always, and nothing more about the silence.
        start = len(self.words())
        radio.control("silence off")
        self.wait_connected(start)
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(self.words().count("noanswer"), 1)


class RepeatAndMeterTest(EntryCase):
    def test_y_says_the_last_announcement_again(self):
        self.start(24)
        readout, _ = self.typed("f")
        self.assertIn("mhz", readout)
        # Once, and again: the words without the radio's pause, and nothing sent.
        for _ in range(2):
            words, commands = self.typed("y")
            self.assertEqual(words, readout)
            self.assertEqual(commands, [])

    def test_s_says_swr_while_a_relayed_program_transmits(self):
        radio = self.start(24, RELAY_CONFIG)
        # An SWR readout of the panel's own first: the poll's lead-in is then said.
        self.assertEqual(self.typed(" ")[0], ["tx", "on"])
        self.assertEqual(self.typed("s")[0][0], "SWR")
        self.assertEqual(self.typed(" ")[0], ["tx", "off"])
        link = self.scratch.file("com5")
        self.assertTrue(wait_for(lambda: os.path.islink(link)), self.panel_output())
        program = Program(link)
        self.addCleanup(program.close)
        start = len(self.words())
        program.write("TX1;")
        on = self.wait_word("tx", start)
        self.assertEqual(self.wait_words(on + 2)[on:on + 2], ["tx", "on"])
        words, _ = self.typed("s")
        self.assertEqual(words[0], "SWR", words)
        program.write("RX;")
        self.assertTrue(wait_for(lambda: self.words()[on + 2:].count("tx") >= 1), self.words()[on:])


if __name__ == "__main__":
    unittest.main()
