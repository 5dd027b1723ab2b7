"""The real panel and a radio that may be on the air: every signal that ends the panel while the
tune carrier or a relayed transmit is on leaves the radio receiving in its own mode and power; a
radio keyed (and in split) before the start is taken off the air before anything is set; a
radio that comes back in another mode is heard in that mode; a line that echoes is no radio."""
import os
import signal
import subprocess
import threading
import unittest

from catsim_helper import Catsim
from harness import (SAMPLE_CONFIG, VELTRA, PanelCase, PanelWindow, Scratch, VirtualScreen,
                     end_with_the_test, spoken, wait_for)
from test_panel_entries import POLL_QUESTIONS, transmitting

CARRIER_CONFIG = SAMPLE_CONFIG[:4] + ["TUN=1"] + SAMPLE_CONFIG[5:7] + ["Relays=99"] + SAMPLE_CONFIG[8:]

# Every signal whose default action ends the process (the real-time ones by their first, a
# middle and their last), and a crash, which the crash guard answers.
ENDING_SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1,
                  signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO,
                  signal.SIGPWR, signal.SIGSTKFLT, signal.SIGRTMIN, signal.SIGRTMIN + 7,
                  signal.SIGRTMAX, signal.SIGSEGV]


def one_ending(sig, keyed_by):
    """Starts a TS-590S and a panel, keys the radio (keyed_by "carrier": T with an outside
    tuner; "relay": "TX;" from a program on the relay port), sends sig, and returns what was
    found wrong ([] when nothing)."""
    scratch = Scratch()
    problems = []
    program = -1
    try:
        with VirtualScreen() as screen, Catsim(scratch.path, port=3, radio_id=21) as radio:
            scratch.write("veltra.cfg", CARRIER_CONFIG)
            with open(scratch.file("veltra.out"), "wb") as out:
                panel = subprocess.Popen(
                    [VELTRA], cwd=scratch.path, stdin=subprocess.DEVNULL, stdout=out,
                    stderr=subprocess.STDOUT, preexec_fn=end_with_the_test,
                    env=scratch.env(DISPLAY=screen.display, VELTRA_PORTS=scratch.path))
            try:
                window = PanelWindow(screen.display)
                if not wait_for(lambda: "connected" in spoken(scratch.words())):
                    return ["never connected"]
                link = scratch.file("com99")
                if not wait_for(lambda: os.path.islink(link)):
                    return ["no relay link"]
                if keyed_by == "carrier":
                    window.key("t")
                else:
                    program = os.open(link, os.O_RDWR | os.O_NOCTTY)
                    os.write(program, b"TX;")
                if not wait_for(lambda: transmitting(radio), 5):
                    return ["the radio never transmitted"]
                if keyed_by == "carrier" and not wait_for(lambda: radio.ask("MD;") == "MD5;", 5):
                    return ["no AM carrier"]
                if keyed_by == "relay" and not wait_for(lambda: "tx" in spoken(scratch.words()), 5):
                    return ["the relayed transmit was not taken over"]
                panel.send_signal(sig)
                status = panel.wait(15)
                if sig == signal.SIGSEGV:
                    if status != -sig:
                        problems.append("status %d" % status)
                elif status != 0:
                    problems.append("status %d" % status)
                if not wait_for(lambda: not transmitting(radio), 5):
                    problems.append("left transmitting")
                # The start band's LSB and the configured 100 W, whatever the carrier set.
                if not wait_for(lambda: radio.ask("MD;") == "MD1;", 5):
                    problems.append("mode " + radio.ask("MD;"))
                if not wait_for(lambda: radio.ask("PC;") == "PC100;", 5):
                    problems.append("power " + radio.ask("PC;"))
                if os.path.lexists(link):
                    problems.append("relay link left")
                if sig != signal.SIGSEGV and not os.path.exists(scratch.file("savmem.dat")):
                    problems.append("nothing saved")
            finally:
                if panel.poll() is None:
                    panel.kill()
                    panel.wait(10)
    finally:
        if program >= 0:
            os.close(program)
        scratch.cleanup()
    return problems


class SignalTableTest(unittest.TestCase):
    def test_every_ending_signal_leaves_the_radio_receiving_in_its_mode_and_power(self):
        runs = [(sig, keyed_by) for sig in ENDING_SIGNALS for keyed_by in ("carrier", "relay")]
        results = {}
        lock = threading.Semaphore(4)  # other developers build and test on this machine too

        def run(sig, keyed_by):
            with lock:
                try:
                    results[(sig, keyed_by)] = one_ending(sig, keyed_by)
                except Exception as e:  # reported below with the others
                    results[(sig, keyed_by)] = ["failed: %r" % e]

        threads = [threading.Thread(target=run, args=r) for r in runs]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        failed = {"%s %s" % (signal.Signals(sig).name if sig in signal.Signals._value2member_map_
                              else "SIG%d" % sig, keyed_by): p
                  for (sig, keyed_by), p in results.items() if p}
        self.assertEqual(failed, {})


class RadioStateFirstTest(PanelCase):
    def test_a_radio_keyed_and_in_split_before_the_start_gets_receive_first(self):
        self.config()
        radio = self.start_radio(24)
        radio.control("split on", "tx on")
        self.assertTrue(transmitting(radio))
        self.start_panel()
        self.wait_connected()
        commands = radio.commands()
        changing = [c for c in commands if c not in POLL_QUESTIONS and c not in ("ID;", "IF;")]
        self.assertEqual(changing[0], "RX;", commands[:8])
        self.assertFalse(transmitting(radio))
        words = self.words()
        self.assertIn(["tx", "off"], [words[i:i + 2] for i in range(len(words))])
        self.assertLess(words.index("tx"), words.index("connected"))

    def test_a_radio_back_in_another_mode_is_heard_in_that_mode(self):
        self.config()
        radio = self.start_radio(24)
        self.start_panel()
        self.wait_connected()
        radio.control("off")
        self.assertTrue(wait_for(lambda: self.said("f") == ["nc"], timeout=10, interval=0.3))
        radio.control("mode 2")  # USB, set at the radio while the panel cannot hear it
        start = len(self.words())
        radio.control("on")
        connected = self.wait_connected(start)
        heard = self.words()[start:connected]
        self.assertIn("usb", heard)
        self.assertNotIn("lsb", heard)
        self.assertEqual(self.said("f")[-1], "usb")


class EchoingLineTest(PanelCase):
    def test_a_line_that_echoes_is_not_taken_for_a_radio(self):
        self.config()
        link = self.scratch.file("com3")
        echo = subprocess.Popen(["socat", "PTY,link=%s,raw,echo=0" % link, "EXEC:cat"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=end_with_the_test)
        self.addCleanup(lambda: (echo.kill(), echo.wait(10)))
        self.assertTrue(wait_for(lambda: os.path.islink(link)))
        self.start_panel()
        self.wait_word("nc")
        self.assertTrue(wait_for(lambda: "echoes what is sent" in self.panel_output()),
                        self.panel_output())
        # Many questions sent back: each would have made the contact, were an echo an answer.
        self.wait_traffic("RX=FA;", count=10)
        words = self.words()
        self.assertNotIn("connected", words)
        self.assertEqual(words.count("nc"), 1)
        self.assertEqual(self.panel_output().count("echoes what is sent"), 1)
        self.assertEqual(self.quit_panel(), 0)


if __name__ == "__main__":
    unittest.main()
