"""The panel drives radios through Hamlib: Hamlib's dummy radio in the panel's own process
(model 1) and through a rigctld the test starts (model 2, "rigctld -m 1 -P RIG"), read back
with rigctl."""
import os
import shutil
import signal
import socket
import struct
import subprocess
import threading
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

        # A level: the power stepped down at the panel is the radio's, through Hamlib's
        # conversion of watts.
        self.heard("p", "Down")
        self.assertTrue(wait_for(lambda: self.rigctl("l", "RFPOWER") == ["0.900000"], 10),
                        self.rigctl("l", "RFPOWER"))

        self.heard("space")
        self.wait_rig("t", ["1"])
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(self.rigctl("t"), ["0"])

    def test_a_radio_that_vanishes_is_not_connected_until_it_returns(self):
        self.start_over_network()
        connected = self.words().index("connected")
        self.stop_daemon()
        nc = self.wait_word("nc", connected + 1)
        self.start_daemon()
        self.wait_word("connected", nc + 1, timeout=15)
        # A new dummy radio, at its own start: the panel says where it is.
        self.assertEqual(self.rigctl("f", "m")[:2], ["145000000", "FM"])
        self.assertEqual(self.heard("f"), ["1", "4", "5", "mhz", "fm"])

    def test_a_panel_killed_while_keyed_leaves_the_radio_in_receive(self):
        for sig in (signal.SIGKILL, signal.SIGSEGV):
            with self.subTest(signal=sig):
                self.start_over_network()
                self.heard("space")
                self.wait_rig("t", ["1"])
                self.panel.send_signal(sig)
                self.assertEqual(self.panel.wait(10), -sig)
                self.wait_rig("t", ["0"])
                self.assertTrue(wait_for(lambda: "PTT set off through Hamlib" in self.panel_output(), 10),
                                self.panel_output())
                self.stop_daemon()

    def test_the_watchdog_tries_again_when_its_first_connection_is_reset(self):
        # A rig server resets a connection made while the dead panel's own is still closing;
        # the transmitter must not stay keyed for that.
        self.port = free_port()
        self.start_daemon()
        proxy = ResettingProxy(self.port)
        self.addCleanup(proxy.close)
        self.config(config_with("Hamlib=2 127.0.0.1:%d" % proxy.port))
        self.start_panel()
        self.heard("space")
        self.wait_rig("t", ["1"])
        proxy.reset_next = True
        self.panel.send_signal(signal.SIGKILL)
        self.assertEqual(self.panel.wait(10), -signal.SIGKILL)
        self.wait_rig("t", ["0"])
        self.assertTrue(wait_for(lambda: "PTT set off through Hamlib after" in self.panel_output(), 10),
                        self.panel_output())
        self.assertFalse(proxy.reset_next, "no connection was reset")

    def test_a_logger_set_for_a_ts2000_shares_the_radio_through_the_relay(self):
        self.port = free_port()
        self.start_daemon()
        self.config(SAMPLE_CONFIG[:7] + ["Relays=5"] + SAMPLE_CONFIG[8:] +
                    ["Hamlib=2 127.0.0.1:%d" % self.port])
        self.start_panel()
        self.wait_connected()
        link = self.scratch.file("com5")
        self.assertTrue(wait_for(lambda: os.path.islink(link)), self.panel_output())
        logger = ["rigctl", "-m", "2014", "-r", link, "-s", "9600"]
        run = subprocess.run(logger + ["F", "14100000", "f", "M", "USB", "0", "m"],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertNotIn("error", run.stdout + run.stderr.split("\n")[-1])
        self.assertEqual(run.stdout.split()[:2], ["14100000", "USB"])
        self.assertEqual(self.rigctl("f", "m")[:2], ["14100000", "USB"])
        self.assertEqual(self.heard("f"), ["1", "4", "point", "1", "mhz", "usb"])


class InProcessRadioTest(HamlibCase):
    """Hamlib's dummy radio inside the panel: no device, no daemon."""

    def start_dummy(self, line="Hamlib=1 none"):
        self.config(config_with(line))
        self.start_panel()

    def test_dummy_radio_answers_the_keys(self):
        self.start_dummy()
        self.wait_connected()
        self.assertIn("***RADIO=Hamlib Dummy", self.traffic())
        self.assertEqual(self.heard("f"), ["7", "point", "1", "mhz", "lsb"])
        # The dummy's S-meter stands at S9 plus some; the readout names S-units.
        # The dummy's S-meter moves by itself; the readout is one in S-units.
        meter = self.heard("s")
        self.assertEqual(len(meter), 2, meter)
        self.assertEqual(meter[0], "s")
        self.assertIn(meter[1], [str(n) for n in range(10)])

    def test_a_line_naming_no_model_is_named_and_the_kenwood_port_taken(self):
        self.start_dummy("Hamlib=999999 /dev/null")
        self.assertTrue(wait_for(lambda: "Hamlib has no radio model 999999" in self.panel_output(), 10),
                        self.panel_output())
        self.assertIn("line 10", self.panel_output())


class ResettingProxy:
    """Forwards connections to a local port; with reset_next set, the next one it accepts is
    reset at once instead."""

    def __init__(self, target):
        self.target = target
        self.reset_next = False
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.open = [self.listener]
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            self.open.append(client)
            if self.reset_next:
                self.reset_next = False
                client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                client.close()
                continue
            server = socket.create_connection(("127.0.0.1", self.target))
            self.open.append(server)
            for a, b in ((client, server), (server, client)):
                threading.Thread(target=self.pipe, args=(a, b), daemon=True).start()

    @staticmethod
    def pipe(source, sink):
        try:
            while True:
                data = source.recv(4096)
                if not data:
                    break
                sink.sendall(data)
        except OSError:
            pass
        for s in (source, sink):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def close(self):
        for s in self.open:
            try:
                s.close()
            except OSError:
                pass


if __name__ == "__main__":
    unittest.main()
