"""The port finder sondrik, run for real over pseudo-terminals standing for serial ports: the
flow, the keys and signals, and the configuration file.

A silent port costs eight quick probes (about 6 s), so the tests link as few of them as they
need; the searches over odd ports are in test_sondrik_ports.py, to run beside these.
"""
import fcntl
import os
import pty
import select
import signal
import subprocess
import termios
import unittest

from harness import SAMPLE_CONFIG, SONDRIK, VirtualScreen, start_veltra, wait_for
from sondrik_helper import BANNER, NOT_FOUND, NOT_WRITTEN, START_WORDS, STOPPED, WRITTEN, SondrikTest


class SondrikFlowTest(SondrikTest):
    def test_no_port_at_all(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        result = self.run_sondrik()
        self.assertEqual(result.returncode, NOT_FOUND, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [BANNER, "No radio found"])
        self.assertEqual(self.scratch.words(), START_WORDS + ["rnf"])
        self.assertEqual(self.raw("veltra.cfg"), before)
        self.assertEqual(self.folder(), ["ports", "speech.log", "veltra.cfg", "wave"])

    def test_radio_on_port_3_at_9600(self):
        silent = self.port(1)
        beyond = self.port(4)
        radio = self.radio(3, speed=9600)
        config = ["com=1", "speed=4800"] + SAMPLE_CONFIG[2:5] + [""] + SAMPLE_CONFIG[5:]
        self.scratch.write("veltra.cfg", config)

        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        # The terminal states what the words say: each port tried, the port and speed, the file.
        self.assertEqual(result.stdout.splitlines(), [
            BANNER, "Com: 1 ", "Com: 3 ", "Com: 4 ", "Radio found on com3 at 9600 baud",
            "Configuration file updated: veltra.cfg now has com=3 speed=9600"])
        words = self.scratch.words()
        self.assertEqual(words[:len(START_WORDS) + 1], START_WORDS + ["1"])
        self.assertEqual(words[-11:], ["radiofound", "3", "speed", "9", "6", "0", "0", "baud",
                                       "delay", "delay", "cfuep"])
        # Eight probes on each silent port; on port 3 115200 to 19200 fail, 9600 answers, twice.
        self.assertEqual(bytes(silent.received), b";;;FA;" * 8)
        self.assertEqual(bytes(beyond.received), b";;;FA;" * 8)
        self.assertEqual(radio.commands().count("FA;"), 6)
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

    def test_found_without_a_configuration_file_is_found_not_written(self):
        self.radio(2)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, NOT_WRITTEN, result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1], "Configuration file not updated (no readable "
                         "veltra.cfg in this folder); set com=2 speed=115200 by hand")
        self.assertEqual(self.scratch.words()[-1], "cfuef")

    def test_q_stops_the_search_says_so_and_leaves_the_file(self):
        silent = self.port(1)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        proc, lines = self.start_sondrik()
        self.assertTrue(wait_for(lambda: b"Com: 1 \n" in lines, timeout=10), lines)
        # Another key is told how to stop, and the search goes on.
        proc.stdin.write(b"x")
        proc.stdin.flush()
        self.assertTrue(wait_for(lambda: b"Press q to stop the search\n" in lines, timeout=10), lines)
        self.assertTrue(wait_for(lambda: "fhowstop" in self.scratch.words(), timeout=10))
        proc.stdin.write(b"q")
        proc.stdin.flush()
        self.assertEqual(proc.wait(timeout=10), STOPPED, proc.stderr.read())
        self.assertTrue(wait_for(lambda: b"Search stopped; the configuration file is untouched\n" in lines,
                                 timeout=5), lines)
        words = self.scratch.words()
        self.assertEqual(words[-1], "fstop")
        for word in ("rnf", "radiofound", "cfuep"):
            self.assertNotIn(word, words)
        self.assertLess(bytes(silent.received).count(b"FA;"), 8)
        self.assertEqual(self.raw("veltra.cfg"), before)

    def test_a_stop_signal_ends_it_when_run_from_a_pipe(self):
        self.port(1)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=sig):
                proc, lines = self.start_sondrik()
                self.assertTrue(wait_for(lambda: b"Com: 1 \n" in lines, timeout=10), lines)
                proc.send_signal(sig)
                self.assertEqual(proc.wait(timeout=5), -sig)
        self.assertEqual(self.raw("veltra.cfg"), before)

    def type_in_terminal(self, key):
        """Runs sondrik on a terminal of its own (its controlling terminal, so Ctrl+C is a
        signal), types key once the search is under way, and returns the exit status, whether
        the terminal's settings are what they were before, and what the terminal showed."""
        if not os.path.lexists(os.path.join(self.ports, "com1")):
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
        screen_shows(b"")
        return status, termios.tcgetattr(slave) == before, bytes(seen)

    def test_q_typed_in_a_terminal_stops_and_the_terminal_is_restored(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        status, restored, seen = self.type_in_terminal(b"q")
        self.assertEqual(status, STOPPED)
        self.assertTrue(restored)
        self.assertIn(b"Search stopped; the configuration file is untouched", seen)
        self.assertEqual(self.scratch.words()[-1], "fstop")
        self.assertEqual(self.raw("veltra.cfg"), before)

    def test_ctrl_c_and_ctrl_backslash_in_a_terminal_stop_it_and_the_terminal_is_restored(self):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        before = self.raw("veltra.cfg")
        for key, sig in ((b"\x03", signal.SIGINT), (b"\x1c", signal.SIGQUIT)):
            with self.subTest(signal=sig):
                status, restored, _ = self.type_in_terminal(key)
                self.assertEqual(status, -sig)
                self.assertTrue(restored)
        self.assertEqual(self.raw("veltra.cfg"), before)


class SondrikFileTest(SondrikTest):
    def test_only_the_last_file_present_is_rewritten_keeping_lines_3_to_19(self):
        self.radio(2)
        long_file = ["line %d" % n for n in range(1, 26)]
        long_file[6] = ""  # line 7 empty: it stays line 7
        self.scratch.write("zarbel.cfg", SAMPLE_CONFIG)
        self.scratch.write("veltra.cfg", long_file)
        zarbel = self.raw("zarbel.cfg")
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        self.assertEqual(self.raw("zarbel.cfg"), zarbel)
        self.assert_config("veltra.cfg", ["com=2", "speed=115200"] + long_file[2:19])
        # Lines 20 to 25 are not lost: the whole file was kept aside first, and it is said.
        self.assert_config("veltra.cfg.bad", long_file)
        self.assertIn("sondrik: veltra.cfg: the rewrite loses lines 20 to 25 (only 19 are kept); "
                      "the whole file is kept as veltra.cfg.bad", result.stderr.splitlines())
        self.assertEqual(self.scratch.words()[-1], "cfuep")
        self.assertEqual([name for name in self.folder() if not name.startswith("catsim")],
                         ["ports", "speech.log", "veltra.cfg", "veltra.cfg.bad", "wave", "zarbel.cfg"])

    def test_with_umask_077_what_it_writes_is_private(self):
        self.radio(1)
        old = os.umask(0o077)
        self.addCleanup(os.umask, old)
        self.scratch.write("veltra.cfg", ["line %d" % n for n in range(1, 26)])
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        self.assertEqual(self.scratch.words()[-1], "cfuep")
        for name in ("veltra.cfg", "veltra.cfg.bad", "speech.log"):
            self.assertEqual(os.stat(self.scratch.file(name)).st_mode & 0o777, 0o600, name)

    def test_a_file_named_in_capitals_is_rewritten_and_a_protected_one_is_left_alone(self):
        self.radio(1)
        self.scratch.write("VELTRA.CFG", SAMPLE_CONFIG)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        self.assertEqual(self.scratch.words()[-1], "cfuep")
        self.assert_config("VELTRA.CFG", ["com=1", "speed=115200"] + SAMPLE_CONFIG[2:])
        self.assertEqual(self.folder(), ["VELTRA.CFG", "ports", "speech.log", "wave"])

        os.chmod(self.scratch.file("VELTRA.CFG"), 0o444)
        before = self.raw("VELTRA.CFG")
        self.scratch.write("VELTRA.CFG.tmpAb12Cd", ["left by a killed rewrite"])
        result = self.run_sondrik()
        self.assertEqual(result.returncode, NOT_WRITTEN, result.stderr)
        self.assertEqual(self.scratch.words()[-3:], ["delay", "delay", "cfuef"])
        self.assertEqual(result.stdout.splitlines()[-1], "Configuration file not updated "
                         "(VELTRA.CFG: write-protected); set com=1 speed=115200 by hand")
        self.assertIn("sondrik: VELTRA.CFG not rewritten (write-protected); it is left as it was",
                      result.stderr.splitlines())
        self.assertEqual(self.raw("VELTRA.CFG"), before)
        self.assertEqual(os.stat(self.scratch.file("VELTRA.CFG")).st_mode & 0o777, 0o444)
        self.assertEqual(self.folder(), ["VELTRA.CFG", "ports", "speech.log", "wave"])

    @unittest.skipUnless(os.geteuid() == 0, "a file of another user needs root to make")
    def test_a_rewrite_by_root_keeps_the_files_owner(self):
        self.radio(1)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        os.chown(self.scratch.file("veltra.cfg"), 1234, 2345)
        os.chmod(self.scratch.file("veltra.cfg"), 0o600)
        os.chown(self.scratch.path, 1234, 2345)  # sudo sondrik in the operator's own folder
        self.addCleanup(os.chown, self.scratch.path, 0, 0)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, WRITTEN, result.stderr)
        st = os.stat(self.scratch.file("veltra.cfg"))
        self.assertEqual((st.st_uid, st.st_gid, st.st_mode & 0o777), (1234, 2345, 0o600))
        self.assert_config("veltra.cfg", ["com=1", "speed=115200"] + SAMPLE_CONFIG[2:])

    def test_a_folder_that_cannot_be_written_is_named(self):
        self.radio(1)
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG)
        with open(self.scratch.speech_log, "w"):
            pass  # made now: nothing can be made in the folder later
        before = self.raw("veltra.cfg")
        if os.geteuid() == 0:
            # Root writes in any folder but an immutable one.
            if subprocess.run(["chattr", "+i", self.scratch.path], capture_output=True).returncode != 0:
                self.skipTest("no folder root cannot write in: chattr +i is not available here")
            self.addCleanup(subprocess.run, ["chattr", "-i", self.scratch.path])
        else:
            os.chmod(self.scratch.path, 0o555)
            self.addCleanup(os.chmod, self.scratch.path, 0o755)
        result = self.run_sondrik()
        self.assertEqual(result.returncode, NOT_WRITTEN, result.stderr)
        folder = os.path.realpath(self.scratch.path)
        self.assertEqual(result.stdout.splitlines()[-1], "Configuration file not updated (veltra.cfg: the "
                         "folder %s is not writable); set com=1 speed=115200 by hand" % folder)
        self.assertEqual(self.raw("veltra.cfg"), before)


if __name__ == "__main__":
    unittest.main()
