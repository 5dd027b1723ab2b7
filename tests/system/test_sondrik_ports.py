"""sondrik over ports that are not simply a radio or nothing: an echo, a radio slow to wake,
ports denied or in use, two radios, a port the panel cannot take."""
import fcntl
import os
import unittest

from harness import SAMPLE_CONFIG
from sondrik_helper import BANNER, NOT_FOUND, NOT_WRITTEN, WRITTEN, SondrikTest


class SondrikPortsTest(SondrikTest):
    def test_an_echoing_port_is_no_radio_and_the_radio_after_it_is_written(self):
        loop = self.port(1, echo=True)
        self.radio(3, speed=9600)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        self.assertEqual(result.stdout.splitlines()[-2:], [
            "Radio found on com3 at 9600 baud",
            "Configuration file updated: veltra.cfg now has com=3 speed=9600"])
        self.assertIn("sondrik: com1 sends back what it is sent (a loop-back plug, or a modem or TNC in "
                      "command mode): no radio, skipped", result.stderr.splitlines())
        self.assertEqual(bytes(loop.received), b";;;FA;")  # one probe tells
        self.assert_config("veltra.cfg", ["com=3", "speed=9600"] + SAMPLE_CONFIG[2:])

    def test_a_radio_slow_to_wake_is_written_at_its_own_speed(self):
        radio = self.radio(1, speed=9600, wake_delay_ms=1500)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr + radio.errors())
        self.assertEqual(result.stdout.splitlines()[-1],
                         "Configuration file updated: veltra.cfg now has com=1 speed=9600")
        self.assert_config("veltra.cfg", ["com=1", "speed=9600"] + SAMPLE_CONFIG[2:])

    def test_denied_and_in_use_ports_are_said_with_their_cause(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        prefix = ()
        if os.geteuid() == 0:
            # Root opens every device: run as nobody, for whom port 1 stays root's alone.
            prefix = ("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups")
            for path in (self.scratch.path, self.ports):
                os.chmod(path, 0o755)
            with open(self.scratch.speech_log, "w"):
                pass
            os.chmod(self.scratch.speech_log, 0o666)
        self.port(1, mode=0o600 if os.geteuid() == 0 else 0o000)
        busy = self.port(2, mode=0o666)
        # Another program holds port 2, as the panel does.
        holder = os.open(busy.path, os.O_RDWR | os.O_NOCTTY)
        self.addCleanup(os.close, holder)
        fcntl.flock(holder, fcntl.LOCK_EX)

        result = self.run_sondrik(prefix=prefix)
        self.assertEqual(result.returncode, NOT_FOUND, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [
            BANNER, "No radio found",
            "No permission to open com1: add yourself to the dialout group: sudo adduser $USER "
            "dialout, then log in again",
            "com2 in use by another program (the panel?): end it, then run sondrik again"])
        self.assertEqual(self.scratch.words()[-7:], ["rnf", "fport", "1", "fperm", "fport", "2", "finuse"])

    def test_two_radios_the_lower_port_is_written_and_the_other_named(self):
        self.radio(5, speed=4800)
        self.radio(2)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        self.assertEqual(result.stdout.splitlines()[-3:], [
            "Radio found on com2 at 115200 baud", "Another radio answers on com5 too",
            "Configuration file updated: veltra.cfg now has com=2 speed=115200"])
        self.assertEqual(self.scratch.words()[-6:], ["delay", "fother", "5", "delay", "delay", "cfuep"])
        self.assert_config("veltra.cfg", ["com=2", "speed=115200"] + SAMPLE_CONFIG[2:])

    def test_a_radio_above_port_99_is_said_and_not_written(self):
        self.radio(100)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        result = self.run_sondrik()
        self.assertEqual(result.returncode, NOT_WRITTEN, result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1], "Radio found on com100 at 115200 baud, but the "
                         "panel takes ports 1 to 99: link it as com1")
        self.assertEqual(self.scratch.words()[-4:], ["delay", "frange", "delay", "cfuef"])
        self.assertEqual(self.raw("veltra.cfg"), before)


if __name__ == "__main__":
    unittest.main()
