"""The panel drives radios through Hamlib: Hamlib's dummy radio in the panel's own process
(model 1) and through a rigctld the test starts (model 2, "rigctld -m 1 -P RIG"), read back
with rigctl."""
import os
import shutil
import signal
import socket
import subprocess
import time
import unittest

from harness import SAMPLE_CONFIG, PanelCase, end_with_the_test, wait_for

HAVE_HAMLIB = shutil.which("rigctld") is not None and shutil.which("rigctl") is not None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def config_with(line):
    return SAMPLE_CONFIG + [line]


@unittest.skipUnless(HAVE_HAMLIB, "Hamlib's rigctld and rigctl are not installed")
class HamlibCase(PanelCase):
    def start_daemon(self):
        """rigctld with the dummy radio and PTT through it, once it answers."""
        self.daemon = subprocess.Popen(
            ["rigctld", "-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", str(self.port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=end_with_the_test)
        self.addCleanup(self.stop_daemon)
        if not wait_for(lambda: self.rigctl_ok("f"), 10):
            self.fail("rigctld did not answer")

    def stop_daemon(self):
        if self.daemon.poll() is None:
            self.daemon.terminate()
            self.daemon.wait(timeout=10)

    def rigctl_ok(self, *commands):
        try:
            return self.rigctl(*commands) is not None
        except AssertionError:
            return False

    def rigctl(self, *commands):
        """rigctl's answer lines through the network model."""
        run = subprocess.run(["rigctl", "-m", "2", "-r", "127.0.0.1:%d" % self.port] + list(commands),
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        return run.stdout.split()

    def start_over_network(self):
        self.port = free_port()
        self.start_daemon()
        self.config(config_with("Hamlib=2 127.0.0.1:%d" % self.port))
        self.start_panel()
        self.wait_connected()

    def heard(self, *keys):
        return [w for w in self.said(*keys) if w != "delay"]

    def wait_rig(self, command, value, timeout=10):
        if not wait_for(lambda: self.rigctl(command) == value, timeout):
            self.fail("rigctl %s: %s, not %s\n%s" % (command, self.rigctl(command), value,
                                                   self.panel_output()))


class NetworkRadioTest(HamlibCase):
    def test_keys_reach_the_radio_and_the_panel_follows_it(self):
        self.start_over_network()
        self.assertIn("***RADIO=Hamlib NET rigctl", self.traffic())
        # The panel tuned the radio to its start band; F says where the radio is.
        self.assertEqual(self.rigctl("f", "m")[:2], ["7100000", "LSB"])
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "lsb"])

        self.rigctl("F", "14200000")
        self.assertTrue(wait_for(lambda: "FA00014200000;" in "".join(self.traffic()), 10))
        self.assertEqual(self.heard("f")[:5], ["1", "4", "point", "2", "mhz"])

        # M steps the mode; the radio holds the one spoken.
        words = self.heard("m")
        self.assertIn(words[-1], ["lsb", "usb", "cw", "am", "fm"])
        expected = {"lsb": "LSB", "usb": "USB", "cw": "CW", "am": "AM", "fm": "FM"}[words[-1]]
        self.wait_rig("m", [expected, self.rigctl("m")[1]])

        self.heard("space")
        self.wait_rig("t", ["1"])
        self.heard("space")
        self.wait_rig("t", ["0"])

        # A function switched at the panel is the radio's.
        self.assertEqual(self.heard("F3"), ["nb", "on"])
        self.assertTrue(wait_for(lambda: self.rigctl("u", "NB") == ["1"], 10))
        self.assertEqual(self.heard("F3"), ["nb", "off"])
        self.assertTrue(wait_for(lambda: self.rigctl("u", "NB") == ["0"], 10))

        self.heard("space")
        self.wait_rig("t", ["1"])
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(self.rigctl("t"), ["0"])


if __name__ == "__main__":
    unittest.main()
