"""The real veltra program starting on a virtual screen, and ending on close or a signal."""
import os
import signal
import subprocess
import time
import unittest

import harness
import window_helper

START_WORDS = ["veltra", "3", "point", "5"]


class StartupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.screen = harness.VirtualScreen().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.screen.__exit__(None, None, None)

    def setUp(self):
        self.new_scratch()

    def new_scratch(self):
        self.scratch = harness.Scratch()
        self.addCleanup(self.scratch.cleanup)

    def watch(self, proc):
        def stop():
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        self.addCleanup(stop)
        return proc

    def start(self):
        return self.watch(harness.start_veltra(self.scratch, self.screen))

    def wait_poll_ticks(self, count, proc):
        """Waits until the panel's traffic log shows count of the poll's frequency questions
        (asked, though no radio answers): count ticks on the panel's own clock. Fails when the
        panel ends first."""
        def asked():
            path = self.scratch.file("debug.dat")
            if not os.path.exists(path):
                return False
            with open(path, "rb") as f:
                return f.read().count(b"TX=FA;\r\n") >= count
        if not harness.wait_for(lambda: asked() or proc.poll() is not None, 20) or not asked():
            self.fail("the panel asked fewer than %d questions (exit status %s)" % (count, proc.poll()))

    def finish(self, proc, timeout=20):
        """Exit status and standard error once the program has ended."""
        _, err = proc.communicate(timeout=timeout)
        return proc.returncode, err.decode(errors="replace")

    def test_without_configuration_it_announces_itself_says_cfgnf_and_ends(self):
        begun = time.time()
        status, err = self.finish(self.start())
        # Said, printed for a helper without sound, and a failure to whoever started it.
        self.assertEqual(status, 3, err)
        self.assertIn("veltra: configuration file not found", err)
        self.assertLess(time.time() - begun, 10)
        self.assertEqual(self.scratch.words(), START_WORDS + ["cfgnf"])
        # No port opened, no radio command, no file written.
        self.assertEqual(sorted(os.listdir(self.scratch.path)), ["speech.log", "wave"])

    def test_with_configuration_the_window_stays_until_closed_and_files_are_saved(self):
        ways = {
            "SIGTERM": lambda proc, window: proc.send_signal(signal.SIGTERM),
            "SIGINT": lambda proc, window: proc.send_signal(signal.SIGINT),
            # The terminal closed or the ssh session dropped: the same orderly end.
            "SIGHUP": lambda proc, window: proc.send_signal(signal.SIGHUP),
            "close button": lambda proc, window: window_helper.request_close(self.screen, window),
        }
        for name, close in ways.items():
            with self.subTest(name):
                self.new_scratch()
                self.scratch.write("veltra.cfg", harness.SAMPLE_CONFIG)
                proc = self.start()
                windows = harness.wait_for(lambda: window_helper.find_windows(self.screen),
                                           timeout=20)
                if not windows:
                    proc.kill()
                    self.fail("no window; the panel said: %s" % self.finish(proc)[1])
                self.assertEqual(len(windows), 1)
                self.assertEqual(window_helper.geometry(self.screen, windows[0]),
                                 {"X": 250, "Y": 100, "WIDTH": 950, "HEIGHT": 500})
                # As many ticks as the 20 unanswered questions that make a radio lost.
                self.wait_poll_ticks(20, proc)
                self.assertIsNone(proc.poll(), "the panel ended by itself")
                harness.wait_for(lambda: len(self.scratch.words()) >= 4)
                self.assertEqual(self.scratch.words()[:4], START_WORDS)
                saved = self.scratch.file("savmem.dat")
                before = 0
                if os.path.exists(saved):  # an hour back, so that a write now is later
                    before = os.stat(saved).st_mtime_ns - 3600 * 10**9
                    os.utime(saved, ns=(before, before))

                close(proc, windows[0])
                status, err = self.finish(proc)
                self.assertEqual(status, 0, err)
                self.assertTrue(os.path.exists(saved), "the memory file was not saved")
                self.assertGreater(os.stat(saved).st_mtime_ns, before,
                                   "the memory file was not written at shutdown")
                self.assertEqual(window_helper.find_windows(self.screen), [])

    def test_without_a_display_it_runs_blind_and_ends_on_a_hang_up(self):
        self.scratch.write("veltra.cfg", harness.SAMPLE_CONFIG)
        proc = self.watch(subprocess.Popen([harness.VELTRA], cwd=self.scratch.path,
                                           env=self.scratch.env(DISPLAY=":4999"),
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE))
        self.wait_poll_ticks(20, proc)
        self.assertIsNone(proc.poll(), "the panel ended without a display")
        proc.send_signal(signal.SIGHUP)
        status, err = self.finish(proc)
        self.assertEqual(status, 0, err)
        self.assertTrue(os.path.exists(self.scratch.file("savmem.dat")))
        window_lines = [line for line in err.splitlines() if "window" in line]
        self.assertEqual(len(window_lines), 1, err)
        self.assertEqual(self.scratch.words()[:4], START_WORDS)

    def test_a_fifo_or_a_device_in_place_of_its_files_never_holds_it_up(self):
        os.mkfifo(self.scratch.file("veltra.cfg"))
        status, err = self.finish(self.start(), timeout=10)
        self.assertEqual(status, 3, err)
        self.assertEqual(self.scratch.words(), START_WORDS + ["cfgnf"])
        self.assertIn("veltra: veltra.cfg cannot be read (a FIFO, not a file)", err.splitlines())

        self.new_scratch()
        self.scratch.write("veltra.cfg", harness.SAMPLE_CONFIG)
        os.symlink("/dev/zero", self.scratch.file("savmem.dat"))
        proc = self.start()
        self.assertTrue(harness.wait_for(lambda: window_helper.find_windows(self.screen)),
                        "no window")
        self.wait_poll_ticks(1, proc)  # running, past reading its files
        proc.send_signal(signal.SIGTERM)
        status, err = self.finish(proc)
        self.assertEqual(status, 0, err)
        self.assertEqual(os.readlink(self.scratch.file("savmem.dat.bad")), "/dev/zero")
        with open(self.scratch.file("savmem.dat"), newline="") as f:
            self.assertTrue(f.read().startswith("VELTRA v3.2b   3.5a 4\r\n"))
        self.assertIn("veltra: savmem.dat cannot be read (a device, not a file); moved aside as "
                      "savmem.dat.bad, the channels start from the defaults", err.splitlines())


if __name__ == "__main__":
    unittest.main()
