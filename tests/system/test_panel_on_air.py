"""The real panel never leaves the radio on the air, in split or at another power without
saying so: relayed transmits beside refused frames, a flood of them against Space, split and
empty typed entries, the tune carrier ended by a signal, and a cable pulled while transmitting,
typed into its window against the emulated radio."""
import os
import select
import signal
import time
import unittest

from harness import wait_for
from test_panel_entries import EntryCase, config, in_order, transmitting
from test_relay import RELAY_CONFIG, Program


def settings(radio):
    """The radio's IF answer as (frequency in Hz, transmitting, split)."""
    answer = radio.ask("IF;")
    return int(answer[2:13]), answer[28] == "1", answer[32] == "1"


class RelayedCase(EntryCase):
    def start_with_program(self):
        """A TS-890S, and the second program's raw end of the relay port the panel offers."""
        radio = self.start(24, RELAY_CONFIG)
        link = self.scratch.file("com5")
        self.assertTrue(wait_for(lambda: os.path.islink(link)), self.panel_output())
        program = Program(link)
        self.addCleanup(program.close)
        return radio, program


class RelayedTransmitTest(RelayedCase):
    """A second program keys the radio with a refused frame in the same tick; SIGTERM ends."""

    def relay_then_sigterm(self, *writes):
        radio, program = self.start_with_program()
        start = len(self.words())
        for text in writes:
            program.write(text)
            time.sleep(0.005)  # the second write 5 ms after the first
        self.assertTrue(wait_for(lambda: transmitting(radio), 5), radio.commands()[-10:])
        on = self.wait_word("tx", start)
        self.assertEqual(self.wait_words(on + 2)[on:on + 2], ["tx", "on"])
        self.assertIn("?;", program.drain())  # the refusal still goes back to the program
        since = len(radio.commands())
        self.panel.send_signal(signal.SIGTERM)
        self.assertEqual(self.panel.wait(10), 0)
        self.wait_radio_caught_up()
        self.assertIn("RX;", radio.commands(since))
        self.assertFalse(transmitting(radio))

    def test_transmit_and_unknown_command_in_one_write(self):
        self.relay_then_sigterm("TX1;ZZ;")

    def test_transmit_then_refused_question_5_ms_apart(self):
        self.relay_then_sigterm("TX1;", "SH;")


class RelayFloodTest(RelayedCase):
    def test_space_wins_over_a_flood_of_relayed_transmits(self):
        radio, program = self.start_with_program()
        start = len(self.words())
        flood = "TX1;" * 2000
        written = 0
        while written < len(flood):  # the line takes it in as fast as it can
            if not select.select([], [program.fd], [], 10)[1]:
                self.fail("the panel stopped reading the relay port")
            try:
                written += os.write(program.fd, flood[written:].encode())
            except BlockingIOError:
                pass
        on = self.wait_word("tx", start)
        self.assertEqual(self.wait_words(on + 2)[on:on + 2], ["tx", "on"])
        words = self.said("space")
        self.assertEqual(words[-2:], ["tx", "off"], words)
        # Ten ticks after the key, each of which looks at the relay port before the poll asks.
        self.wait_radio_caught_up()
        self.wait_poll_questions(10)
        commands = radio.commands()
        last_rx = len(commands) - 1 - commands[::-1].index("RX;")
        self.assertEqual([c for c in commands[last_rx:] if c.startswith("TX")], [])
        self.assertFalse(transmitting(radio))
        self.assertTrue(any(line.startswith("***VRX1 dropped for a key=TX1;")
                            for line in self.traffic()))
        self.assertEqual(self.quit_panel(), 0)


class SplitAndEmptyEntryTest(EntryCase):
    def test_entry_outside_every_band_leaves_split_and_an_empty_entry_is_invalid(self):
        radio = self.start(24)
        self.typed("v")
        self.assertTrue(settings(radio)[2])
        words, commands = self.typed("e27\n")
        self.assertTrue(in_order(words, ["split", "off", "ok"]), words)
        self.assertTrue(in_order(commands, ["FT0;", "FA00027000000;"]), commands)
        self.wait_traffic("RX=FA00027000000;")
        frequency, _, split = settings(radio)
        self.assertFalse(split)
        self.assertEqual(frequency, 27000000)
        self.assertEqual(self.typed("f")[0][:3], ["2", "7", "mhz"])

        # E, Enter: nothing typed is no frequency; in FM narrow nothing moves to AM.
        self.typed("e145.5\n")
        self.wait_traffic("RX=FA00145500000;")
        words, commands = self.typed("e\n")
        self.assertEqual(words, ["EF", "invalid"])
        # Only E's own pass through the tuning rule, which sends the frequency in use.
        self.assertEqual(commands, ["FA00145500000;"])
        self.assertEqual(radio.ask("MD;"), "MD4;")  # the radio's FM
        self.assertEqual(self.quit_panel(), 0)
        row = self.scratch.read_lines("savmem.dat")[12]  # the 2 m row
        self.assertEqual((row[1], row[3:14]), ("5", "00145500000"), row)


class TuneCarrierSignalTest(EntryCase):
    def test_sigterm_while_the_carrier_is_on_restores_mode_then_power(self):
        radio = self.start(24, config(tune="1"))
        mode_before, power_before = radio.ask("OM0;"), radio.ask("PC;")
        words, commands = self.typed("t")
        self.assertIn("TX2;", commands)
        self.assertTrue(transmitting(radio))
        since = len(radio.commands())
        self.panel.send_signal(signal.SIGTERM)
        self.assertEqual(self.panel.wait(10), 0)
        self.wait_radio_caught_up()
        commands = radio.commands(since)
        self.assertFalse(transmitting(radio))
        self.assertEqual(radio.ask("OM0;"), mode_before)
        self.assertEqual(radio.ask("PC;"), power_before)
        mode_command = "OM0" + mode_before[3] + ";"
        self.assertLess(commands.index("RX;"), commands.index(mode_command), commands)
        self.assertLess(commands.index(mode_command), commands.index("PC100;"), commands)


class CablePulledOnTheAirTest(EntryCase):
    def test_pulled_while_transmitting_then_plugged_in_again(self):
        radio = self.start(24)
        self.typed(" ")
        self.assertTrue(transmitting(radio))
        start = len(self.words())
        radio.hangup()
        os.remove(radio.link)
        at = self.wait_word("nc", start, timeout=5)
        self.assertEqual(self.words()[start:at + 1], ["tx", "nc"])
        since = len(radio.commands())
        radio.replug()
        self.wait_connected(at + 1, timeout=10)
        self.assertIn("RX;", radio.commands(since))
        self.assertFalse(transmitting(radio))
        words = self.typed(" ")[0]
        self.assertEqual(words, ["tx", "on"])
        self.assertTrue(transmitting(radio))
        self.assertEqual(self.typed(" ")[0], ["tx", "off"])


if __name__ == "__main__":
    unittest.main()
