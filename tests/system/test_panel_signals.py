"""How the real panel ends while Space transmits, against the emulated radio: SIGQUIT goes the
orderly way, a crash still sends the model's receive command; and a relay link that a killed
panel left behind is replaced on the next start, never opened as a device."""
import os
import time
import signal
import termios
import unittest

from harness import SAMPLE_CONFIG, wait_for
from test_panel_entries import EntryCase, transmitting

RELAY_CONFIG = SAMPLE_CONFIG[:7] + ["Relays=99"] + SAMPLE_CONFIG[8:]


class EndingCase(EntryCase):
    def start_with_relay(self, radio_id):
        radio = self.start(radio_id, RELAY_CONFIG)
        self.link = self.scratch.file("com99")
        self.assertTrue(wait_for(lambda: os.path.islink(self.link)), self.panel_output())
        return radio

    def start_transmitting(self, radio_id):
        radio = self.start_with_relay(radio_id)
        self.typed(" ")
        self.assertTrue(transmitting(radio))
        return radio

    def commands_after_transmit(self):
        commands = self.radio.commands()
        keyed = max(i for i, c in enumerate(commands) if c.startswith("TX"))
        return commands[keyed + 1:]

    def assert_received(self, receive):
        self.assertTrue(wait_for(lambda: receive in self.commands_after_transmit(), 5),
                        self.radio.commands()[-8:])
        self.assertFalse(transmitting(self.radio))


class SignalTest(EndingCase):
    def test_sigquit_ends_in_order(self):
        self.start_transmitting(24)
        self.panel.send_signal(signal.SIGQUIT)
        self.assertEqual(self.panel.wait(10), 0)
        self.assert_received("RX;")
        self.assertFalse(os.path.lexists(self.link))
        self.assertFalse(os.path.lexists(self.link + ".offered"))
        self.assertTrue(os.path.exists(self.scratch.file("savmem.dat")), "files saved")

    def crash(self, radio_id, receive):
        self.start_transmitting(radio_id)
        self.panel.send_signal(signal.SIGSEGV)
        self.assertEqual(self.panel.wait(10), -signal.SIGSEGV, "dies of the signal")
        self.assert_received(receive)
        self.assertFalse(os.path.lexists(self.link), "the crash removes the link")

    def test_a_crash_sends_the_newer_familys_receive_command(self):
        self.crash(24, "RX;")

    def test_a_crash_sends_the_older_familys_receive_command(self):
        self.crash(19, "RX;")  # a TS-2000: bare "RX", the form every source gives it


class StaleRelayLinkTest(EndingCase):
    def test_a_link_left_by_a_killed_panel_is_replaced(self):
        self.start_with_relay(24)
        stale = os.readlink(self.link)
        self.panel.kill()  # no handler runs: the link stays, pointing at a freed number
        self.panel.wait(10)
        self.assertEqual(os.readlink(self.link), stale)

        # Another program's terminal takes the number (the lowest free one is given out). A
        # test running beside this one may hold it for a while: try again until it is free.
        held = []
        self.addCleanup(lambda: [os.close(fd) for pair in held for fd in pair])
        deadline = time.monotonic() + 20
        while True:
            for _ in range(64):
                held.append(os.openpty())
                if os.ttyname(held[-1][1]) == stale:
                    break
            if os.ttyname(held[-1][1]) == stale:
                break
            for pair in held:
                for fd in pair:
                    os.close(fd)
            held.clear()
            if time.monotonic() > deadline:
                self.skipTest("%s stayed taken by another program" % stale)
            time.sleep(0.2)  # a while for the other program to free it
        other_master, other = held[-1]
        settings = termios.tcgetattr(other)

        start = len(self.words())
        self.start_panel()
        self.wait_connected(start)
        self.assertTrue(wait_for(lambda: os.path.islink(self.link) and os.readlink(self.link) != stale),
                        self.panel_output())
        self.assertEqual(termios.tcgetattr(other), settings, "the other terminal is untouched")
        # Nothing the other terminal's program types reaches the radio.
        since = len(self.radio.commands())
        os.write(other_master, b"TX1;")
        self.typed("f")
        self.assertNotIn("TX1;", self.radio.commands(since))
        self.assertEqual(self.quit_panel(), 0)
        self.assertFalse(os.path.lexists(self.link))


if __name__ == "__main__":
    unittest.main()
