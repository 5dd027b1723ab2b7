"""The panel follows what the radio does behind its back: a mode chosen at the radio, a radio
that recalls its own mode per band, and the power, split and transmitter a program on the relay
set, against the emulated radio."""
import unittest

from harness import PanelCase
from test_panel_entries import POLL_QUESTIONS, in_order, keys, memory_file
from test_panel_keys import DEFAULT_ROWS
from test_panel_window import MODE
from test_relay import RELAY_CONFIG, Program


class FollowCase(PanelCase):
    def start(self, radio_id=21, lines=None, memory=None, **radio_options):
        self.config(lines)
        if memory:
            self.scratch.write("savmem.dat", memory)
        self.radio = self.start_radio(radio_id, **radio_options)
        self.start_panel()
        self.wait_connected()
        self.wait_radio_caught_up()

    def heard(self, *text):
        return [w for w in self.said(*keys("".join(text))) if w != "delay"]


class ModeAtTheRadioTest(FollowCase):
    def test_mode_changed_at_the_radio_is_shown_said_and_kept_for_the_band(self):
        self.start()
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "lsb"])
        mode_field = self.window.capture().box(*MODE)
        start = len(self.words())
        self.radio.control("mode 3")
        since = len(self.radio.commands())
        self.wait_followed(lambda: self.window.capture().box(*MODE) != mode_field, "MD;", since,
                           "the mode in the window")
        # Said once, unasked: the word, and no other.
        self.wait_followed(lambda: "cw" in self.words()[start:], "MD;", since, "cw")
        # Another round of the poll's questions: its next mode question.
        asked = len(self.radio.commands())
        self.assertTrue(self.radio.wait_for_command("MD;", since=asked, timeout=5))
        self.assertEqual(self.words()[start:], ["cw"])
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "cw"])

        # The 40 m row holds CW: to 20 m and back, the radio is put in CW again.
        self.heard("b6")
        self.wait_radio_caught_up()
        self.assertEqual(self.radio.ask("MD;"), "MD2;")
        since = len(self.radio.commands())
        self.heard("b4")
        self.wait_radio_caught_up()
        self.assertIn("MD3;", self.radio.commands(since))
        self.assertEqual(self.radio.ask("MD;"), "MD3;")
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "cw"])

    def test_split_and_transmit_at_the_radio(self):
        self.start()
        self.radio.control("split on")
        self.wait_followed(lambda: "split" in self.words(), "FT;", len(self.radio.commands()),
                           "split on")
        self.assertEqual(self.heard("f")[0], "vfob")
        start = len(self.words())
        self.radio.control("tx on")
        self.wait_followed(lambda: "tx" in self.words()[start:], "IF;", len(self.radio.commands()),
                           "tx on")
        self.assertEqual(self.wait_words(start + 2)[start:start + 2], ["tx", "on"])
        self.radio.control("tx off", "split off")
        since = len(self.radio.commands())
        self.wait_followed(lambda: "off" in self.words()[start + 2:], "IF;", since, "tx off")
        self.wait_followed(lambda: self.words()[start:].count("split") == 1, "FT;", since,
                           "split off")
        self.assertEqual(self.heard("f")[0], "7")


class OwnModesTest(FollowCase):
    """FSK, PSK and the reverse forms, chosen at the radio."""

    def test_fsk_at_the_radio_is_said_and_shown_and_the_band_keeps_its_mode(self):
        self.start(radio_id=24)
        mode_field = self.window.capture().box(*MODE)
        start = len(self.words())
        self.radio.control("mode 6")
        since = len(self.radio.commands())
        self.wait_followed(lambda: "fsk" in self.words()[start:], "OM0;", since, "fsk")
        self.wait_followed(lambda: self.window.capture().box(*MODE) != mode_field, "OM0;", since,
                           "the mode in the window")
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "fsk"])
        # The radio's own widths: said, not stepped.
        self.assertEqual(self.heard("w"), ["bw", "na"])

        start = len(self.words())
        self.radio.control("mode 9")
        self.wait_followed(lambda: "reverse" in self.words()[start:], "OM0;",
                           len(self.radio.commands()), "fsk reverse")
        self.assertEqual(self.words()[start:], ["fsk", "reverse"])

        # The 40 m row cannot store FSK and keeps LSB: to 20 m and back, the radio is in LSB.
        self.heard("b6")
        self.heard("b4")
        self.wait_radio_caught_up()
        self.assertEqual(self.radio.ask("OM0;"), "OM01;")
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "lsb"])


class BandMemoryTest(FollowCase):
    """A radio that recalls its own mode when a frequency in another band is set."""

    def test_relayed_frequency_in_another_band_brings_the_radios_mode(self):
        self.start(lines=RELAY_CONFIG, band_memory=True)
        program = Program(self.scratch.file("com5"))
        self.addCleanup(program.close)
        start = len(self.words())
        program.write("FA00014074000;")
        self.assertTrue(self.radio.wait_for_command("FA00014074000;"), self.radio.commands()[-10:])
        self.wait_followed(lambda: "usb" in self.words()[start:], "MD;",
                           self.radio.commands().index("FA00014074000;") + 1, "the band's mode")
        self.assertEqual(self.radio.ask("MD;"), "MD2;")
        self.assertEqual(self.heard("f"), ["1", "4", "point", "0", "7", "4", "mhz", "usb"])

    def test_typed_frequency_ends_in_the_mode_announced(self):
        # The panel's 160 m row is USB; the radio's own memory for 160 m is LSB.
        rows = list(DEFAULT_ROWS)
        rows[0] = "02" + rows[0][2:]
        self.start(memory=memory_file(rows), band_memory=True)
        since = len(self.radio.commands())
        words = self.heard("e1.9\n")
        self.assertEqual(words[-1], "ok")
        self.wait_radio_caught_up()
        commands = [c for c in self.radio.commands(since) if c not in POLL_QUESTIONS]
        self.assertTrue(in_order(commands, ["FA00001900000;", "MD2;"]), commands)
        self.assertEqual(self.radio.ask("MD;"), "MD2;")
        # The poll's next mode question, answered since.
        asked = len(self.radio.commands())
        self.assertTrue(self.radio.wait_for_command("MD;", since=asked, timeout=5))
        self.assertEqual(self.heard("f"), ["1", "point", "9", "mhz", "usb"])


class RelayedSettingsTest(FollowCase):
    def test_power_and_split_set_by_the_program(self):
        self.start(lines=RELAY_CONFIG)
        program = Program(self.scratch.file("com5"))
        self.addCleanup(program.close)
        program.write("PC050;")
        # A setting gets no answer: the turn ends on its third tick, and then the poll, which
        # the turn holds off, asks its next question.
        self.assertTrue(self.radio.wait_for_command("PC050;"), self.radio.commands()[-10:])
        self.wait_poll_questions(1, since=self.radio.commands().index("PC050;") + 1)
        self.assertEqual(self.radio.ask("PC;"), "PC050;")
        self.assertEqual(self.heard("p"), ["Power", "5", "0", "watts"])
        start = len(self.words())
        program.write("FT1;")
        self.wait_word("split", start)  # taken over as the turn ends, said with the next frequency
        self.assertEqual(self.radio.ask("FT;"), "FT1;")
        self.assertEqual(self.heard("f")[0], "vfob")


if __name__ == "__main__":
    unittest.main()
