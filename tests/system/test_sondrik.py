"""The port finder sondrik, run for real over pseudo-terminals standing for serial ports.

VELTRA_PORTS points at a folder of com<n> links, so only the ports a test links exist. A silent
port costs eight probes of about 1.4 s each, so the tests link as few of them as they need.
"""
import ctypes
import errno
import fcntl
import os
import pty
import select
import signal
import subprocess
import termios
import threading
import time
import tty
import unittest

from catsim_helper import Catsim
from harness import SAMPLE_CONFIG, SONDRIK, Scratch, VirtualScreen, start_veltra, wait_for

START_WORDS = ["sondrikv", "1", "point", "0", "sondriks", "fcps"]
BANNER = "*** Sondrik V1.0d ***"
IN_OPEN = 0x20


class OpenWatch:
    """Counts how often a device file is opened (inotify), to see that a port was never tried."""

    def __init__(self, path):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, path.encode(), IN_OPEN) < 0:
            raise OSError(ctypes.get_errno(), "inotify on " + path)
        self.opens = 0

    def count(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except BlockingIOError:
                return self.opens
            self.opens += len(data) // 16  # events without a name are 16 bytes each

    def close(self):
        os.close(self.fd)


class PtyPort:
    """A pseudo-terminal whose far end is silent (it only collects what it is sent) or echoes
    every byte back, like a loop-back plug."""

    def __init__(self, echo=False):
        self.master, slave = os.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        os.close(slave)
        self.echo = echo
        self.received = bytearray()
        self.watch = OpenWatch(self.path)
        self._stop = False
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stop:
            ready, _, _ = select.select([self.master], [], [], 0.02)
            if not ready:
                continue
            try:
                data = os.read(self.master, 4096)
            except OSError as e:  # EIO while no one holds the other end open
                if e.errno != errno.EIO:
                    raise
                time.sleep(0.01)
                continue
            self.received += data
            if self.echo:
                os.write(self.master, data)

    def link(self, folder, number):
        os.symlink(self.path, os.path.join(folder, "com%d" % number))

    def close(self):
        self._stop = True
        self._thread.join()
        self.watch.close()
        os.close(self.master)


class SondrikTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.cleanup)
        self.ports = self.scratch.file("ports")
        os.mkdir(self.ports)

    def port(self, number, echo=False):
        p = PtyPort(echo)
        self.addCleanup(p.close)
        p.link(self.ports, number)
        return p

    @staticmethod
    def stop(proc):
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        for stream in (proc.stdin, proc.stdout, proc.stderr):
            if stream:
                stream.close()

    def env(self):
        return self.scratch.env(VELTRA_PORTS=self.ports)

    def run_sondrik(self, timeout=90):
        return subprocess.run([SONDRIK], cwd=self.scratch.path, env=self.env(), stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=timeout)

    def raw(self, name):
        with open(self.scratch.file(name), "rb") as f:
            return f.read()

    def folder(self):
        return sorted(os.listdir(self.scratch.path))

    def assert_config(self, name, lines):
        self.assertEqual(self.raw(name), b"".join(line.encode() + b"\r\n" for line in lines))

    def test_no_port_at_all(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [BANNER, "No radio found"])
        self.assertEqual(self.scratch.words(), START_WORDS + ["rnf"])
        self.assertEqual(self.raw("veltra.cfg"), before)
        self.assertEqual(self.folder(), ["ports", "speech.log", "veltra.cfg", "wave"])

    def test_radio_on_port_3_at_9600(self):
        silent = self.port(1)
        beyond = self.port(4)
        radio = Catsim(self.ports, port=3, speed=9600).start()
        self.addCleanup(radio.stop)
        config = ["com=1", "speed=4800"] + SAMPLE_CONFIG[2:5] + [""] + SAMPLE_CONFIG[5:]
        self.scratch.write("veltra.cfg", config)

        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        # The terminal states what the words say: the port and speed, and the file updated.
        self.assertEqual(result.stdout.splitlines(), [
            BANNER, "Com: 1 ", "Com: 3 ", "Radio found on com3 at 9600 baud",
            "Configuration file updated: veltra.cfg now has com=3 speed=9600"])
        words = self.scratch.words()
        self.assertEqual(words[:len(START_WORDS)], START_WORDS)
        self.assertEqual(words[-11:], ["radiofound", "3", "speed", "9", "6", "0", "0", "baud",
                                       "delay", "delay", "cfuep"])
        # Eight probes on the silent port 1, then 115200 to 19200 fail on port 3 and 9600 answers.
        self.assertEqual(bytes(silent.received), b";;;FA;" * 8)
        self.assertEqual(radio.commands().count("FA;"), 5)
        self.assertEqual(words.count("delay"), 2 * (8 + 5) + 2)
        self.assertEqual(beyond.watch.count(), 0)
        self.assertEqual(bytes(beyond.received), b"")
        self.assert_config("veltra.cfg", ["com=3", "speed=9600"] + config[2:])

        # The panel, started next in the same folder, reaches the radio on the port found.
        screen = VirtualScreen().__enter__()
        self.addCleanup(screen.__exit__, None, None, None)
        said_before = len(self.scratch.words())
        panel = start_veltra(self.scratch, screen, VELTRA_PORTS=self.ports)
        self.addCleanup(panel.wait, 10)
        self.addCleanup(panel.terminate)
        self.assertTrue(wait_for(lambda: "connected" in self.scratch.words()[said_before:], 15),
                        self.scratch.words()[said_before:])

    def test_loop_back_is_taken_for_a_radio_at_the_first_speed(self):
        loop = self.port(1, echo=True)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [
            BANNER, "Com: 1 ", "Radio found on com1 at 115200 baud",
            "Configuration file updated: veltra.cfg now has com=1 speed=115200"])
        self.assertEqual(self.scratch.words()[len(START_WORDS):],
                         ["delay", "delay", "radiofound", "1", "speed", "1", "1", "5", "2", "0", "0", "baud",
                          "delay", "delay", "cfuep"])
        self.assertEqual(bytes(loop.received), b";;;FA;")
        self.assert_config("veltra.cfg", ["com=1", "speed=115200"] + SAMPLE_CONFIG[2:])

    def test_q_ends_the_search_after_the_current_probe(self):
        silent = self.port(1)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        proc = subprocess.Popen([SONDRIK], cwd=self.scratch.path, env=self.env(), stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(self.stop, proc)
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(proc.stdout), daemon=True)
        reader.start()
        self.assertTrue(wait_for(lambda: b"Com: 1 \n" in lines, timeout=10), lines)
        proc.stdin.write(b"q")
        proc.stdin.flush()
        proc.wait(timeout=10)
        reader.join(timeout=5)
        self.assertEqual(proc.returncode, 0, proc.stderr.read())
        words = self.scratch.words()
        for word in ("rnf", "radiofound", "cfuep"):
            self.assertNotIn(word, words)
        probes = bytes(silent.received).count(b"FA;")
        self.assertGreaterEqual(probes, 1)
        self.assertLessEqual(probes, 2)  # the probe under way when "q" came, at most
        self.assertEqual(words, START_WORDS + ["delay", "delay"] * probes)
        self.assertEqual(self.raw("veltra.cfg"), before)

    def test_a_stop_signal_ends_it_when_run_from_a_pipe(self):
        self.port(1)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig):
                proc = subprocess.Popen([SONDRIK], cwd=self.scratch.path, env=self.env(),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
                self.addCleanup(self.stop, proc)
                lines = []
                threading.Thread(target=lambda: lines.extend(proc.stdout), daemon=True).start()
                self.assertTrue(wait_for(lambda: b"Com: 1 \n" in lines, timeout=10), lines)
                proc.send_signal(sig)
                self.assertEqual(proc.wait(timeout=5), -sig)
        self.assertEqual(self.raw("veltra.cfg"), before)

    def type_in_terminal(self, key):
        """Runs sondrik on a terminal of its own (its controlling terminal, so Ctrl+C is a
        signal), types key once the search is under way, and returns the exit status and
        whether the terminal's settings are what they were before."""
        self.port(1)
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        before = termios.tcgetattr(slave)

        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        proc = subprocess.Popen([SONDRIK], cwd=self.scratch.path, env=self.env(), stdin=slave, stdout=slave,
                                stderr=subprocess.DEVNULL, preexec_fn=own_terminal)
        self.addCleanup(self.stop, proc)
        seen = bytearray()

        def screen_shows(text):
            while select.select([master], [], [], 0)[0]:
                try:
                    seen.extend(os.read(master, 4096))
                except OSError:
                    break
            return text in seen

        self.assertTrue(wait_for(lambda: screen_shows(b"Com: 1 "), timeout=10), seen)
        os.write(master, key)  # no Enter: a key counts as soon as it is pressed
        status = proc.wait(timeout=10)
        return status, termios.tcgetattr(slave) == before

    def test_q_typed_in_a_terminal_quits_and_the_terminal_is_restored(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        status, restored = self.type_in_terminal(b"q")
        self.assertEqual(status, 0)
        self.assertTrue(restored)
        self.assertNotIn("rnf", self.scratch.words())
        self.assertEqual(self.raw("veltra.cfg"), before)

    def test_ctrl_c_in_a_terminal_stops_it_and_the_terminal_is_restored(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        status, restored = self.type_in_terminal(b"\x03")
        self.assertNotEqual(status, 0)
        self.assertTrue(restored)
        self.assertEqual(self.raw("veltra.cfg"), before)

    def test_only_the_last_file_present_is_rewritten_keeping_lines_3_to_19(self):
        self.port(2, echo=True)
        long_file = ["line %d" % n for n in range(1, 26)]
        long_file[6] = ""  # line 7 empty: it stays line 7
        self.scratch.write("zarbel.cfg", SAMPLE_CONFIG)
        self.scratch.write("veltra.cfg", long_file)
        zarbel = self.raw("zarbel.cfg")
        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.raw("zarbel.cfg"), zarbel)
        self.assert_config("veltra.cfg", ["com=2", "speed=115200"] + long_file[2:19])
        # Lines 20 to 25 are not lost: the whole file was kept aside first, and it is said.
        self.assert_config("veltra.cfg.bad", long_file)
        self.assertIn("sondrik: veltra.cfg: the rewrite loses lines 20 to 25 (only 19 are kept); "
                      "the whole file is kept as veltra.cfg.bad", result.stderr.splitlines())
        self.assertEqual(self.scratch.words()[-1], "cfuep")
        self.assertEqual(self.folder(),
                         ["ports", "speech.log", "veltra.cfg", "veltra.cfg.bad", "wave", "zarbel.cfg"])

    def test_with_umask_077_what_it_writes_is_private(self):
        self.port(1, echo=True)
        old = os.umask(0o077)
        self.addCleanup(os.umask, old)
        self.scratch.write("veltra.cfg", ["line %d" % n for n in range(1, 26)])
        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.scratch.words()[-1], "cfuep")
        for name in ("veltra.cfg", "veltra.cfg.bad", "speech.log"):
            self.assertEqual(os.stat(self.scratch.file(name)).st_mode & 0o777, 0o600, name)

    def test_a_file_named_in_capitals_is_rewritten_and_a_protected_one_is_left_alone(self):
        self.port(1, echo=True)
        self.scratch.write("VELTRA.CFG", SAMPLE_CONFIG)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.scratch.words()[-1], "cfuep")
        self.assert_config("VELTRA.CFG", ["com=1", "speed=115200"] + SAMPLE_CONFIG[2:])
        self.assertEqual(self.folder(), ["VELTRA.CFG", "ports", "speech.log", "wave"])

        os.chmod(self.scratch.file("VELTRA.CFG"), 0o444)
        before = self.raw("VELTRA.CFG")
        self.scratch.write("VELTRA.CFG.tmpAb12Cd", ["left by a killed rewrite"])
        result = self.run_sondrik()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.scratch.words()[-3:], ["delay", "delay", "cfuef"])
        self.assertEqual(result.stdout.splitlines()[-1], "Configuration file not updated "
                         "(VELTRA.CFG: write-protected); set com=1 speed=115200 by hand")
        self.assertIn("sondrik: VELTRA.CFG not rewritten (write-protected); it is left as it was",
                      result.stderr.splitlines())
        self.assertEqual(self.raw("VELTRA.CFG"), before)
        self.assertEqual(os.stat(self.scratch.file("VELTRA.CFG")).st_mode & 0o777, 0o444)
        self.assertEqual(self.folder(), ["VELTRA.CFG", "ports", "speech.log", "wave"])


if __name__ == "__main__":
    unittest.main()
