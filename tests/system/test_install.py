"""The programs installed into a prefix, as "cmake --install" lays them out, run from a folder
that holds only veltra.cfg: the voice comes from the prefix, and own recordings win word by word."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import wave

import harness
from catsim_helper import Catsim

sys.path.insert(0, os.path.join(harness.SOURCE, "tools"))
import make_voice  # noqa: E402

def recording_of(folder, word):
    word = word.lower()
    return os.path.join(folder, word if word.endswith(".wav") else word + ".wav")


WORDS = [name for name, _ in make_voice.read_table(os.path.join(harness.SOURCE, "voice", "vocabulary.tsv"))[0]]


@unittest.skipUnless(os.path.isdir(os.path.join(harness.BUILD, "wave")), "the build has no voice")
class InstalledTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="veltra-prefix-")
        subprocess.run(["cmake", "--install", harness.BUILD, "--prefix", cls.prefix], check=True,
                       capture_output=True, timeout=120)
        cls.voice = os.path.join(cls.prefix, "share", "veltra", "wave")
        cls.screen = harness.VirtualScreen().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.screen.__exit__(None, None, None)
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def installed(self, *parts):
        return os.path.join(self.prefix, *parts)

    def setUp(self):
        self.scratch = harness.Scratch(voice=False)
        self.addCleanup(self.scratch.cleanup)
        self.scratch.write("veltra.cfg", harness.SAMPLE_CONFIG)

    def test_the_layout(self):
        for program in ("veltra", "sondrik", "veltra-catsim", "veltra-voice"):
            self.assertTrue(os.access(self.installed("bin", program), os.X_OK), program)
        self.assertEqual(sorted(os.listdir(self.voice)), sorted(WORDS))
        # The emulated radio answers by its installed name.
        catsim = self.installed("bin", "veltra-catsim")
        for option, first in (("--help", "usage: veltra-catsim --help"),
                              ("--version", "veltra-catsim (veltra) 3.5a")):
            result = subprocess.run([catsim, option], capture_output=True, text=True, timeout=10)
            self.assertTrue(result.stdout.startswith(first), result.stdout)
            self.assertNotRegex(result.stdout, r"(^|[^-])catsim ")
        self.assertTrue(os.path.isfile(self.installed("share", "veltra", "vocabulary.tsv")))
        for page in ("veltra.1.gz", "sondrik.1.gz", "veltra-catsim.1.gz", "veltra-voice.1.gz"):
            self.assertTrue(os.path.isfile(self.installed("share", "man", "man1", page)), page)
        with open(self.installed("share", "doc", "veltra", "user-guide.md"), encoding="utf-8") as f:
            self.assertIn("# ", f.read())
        desktop = self.installed("share", "applications", "veltra.desktop")
        with open(desktop) as f:
            self.assertIn("exec veltra", f.read())
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            # Not even a hint: two main categories would list the panel twice in a menu.
            self.assertEqual(result.stdout + result.stderr, "")
        # Only what a user runs: no tests, no test voice.
        self.assertFalse(os.path.exists(self.installed("share", "veltra", "test-wave")))

    def run_panel_until_connected(self):
        """Starts the installed panel and emulated radio in the scratch folder; returns the
        speech log's lines once the radio is connected and the panel has ended."""
        radio = Catsim(self.scratch.path, port=3)
        radio.args[0] = self.installed("bin", "veltra-catsim")
        radio.start()
        self.addCleanup(radio.stop)
        panel = subprocess.Popen([self.installed("bin", "veltra")], cwd=self.scratch.path,
                                 env=self.scratch.env(DISPLAY=self.screen.display,
                                                      VELTRA_PORTS=self.scratch.path),
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 preexec_fn=harness.end_with_the_test)
        self.addCleanup(lambda: panel.poll() is None and panel.kill())
        connected = harness.wait_for(lambda: "connected" in self.scratch.words(), 30)
        panel.send_signal(signal.SIGTERM)
        out = panel.communicate(timeout=20)[0].decode(errors="replace")
        self.assertTrue(connected, "not connected: %s\n%s" % (self.scratch.words(), out))
        self.assertEqual(panel.returncode, 0, out)
        return list(zip(self.scratch.words(), self.scratch.recordings()))

    def test_from_a_folder_with_only_its_configuration_it_speaks_from_the_installed_voice(self):
        said = self.run_panel_until_connected()
        self.assertEqual([word for word, _ in said[:4]], harness.PANEL_START_WORDS)
        self.assertIn(("delay", os.path.join(self.voice, "delay.wav")), said)
        for word, recording in said:
            self.assertEqual(recording, recording_of(self.voice, word))

    def test_own_recordings_win_word_by_word(self):
        os.mkdir(self.scratch.file("wave"))
        # A longer pause of one's own, as for a slow line.
        make_voice.write_samples(self.scratch.file("wave/delay.wav"), [0] * (make_voice.RATE * 3 // 10))
        said = self.run_panel_until_connected()
        self.assertIn("delay", [word for word, _ in said])
        for word, recording in said:
            expected = "wave/delay.wav" if word == "delay" else recording_of(self.voice, word)
            self.assertEqual(recording, expected, word)

    @unittest.skipUnless(shutil.which("espeak-ng") and shutil.which("sox"), "needs espeak-ng and sox")
    def test_a_faster_voice_made_by_the_installed_generator_is_played_from_the_panel_folder(self):
        voice = subprocess.run([self.installed("bin", "veltra-voice"), "--version"], capture_output=True,
                               text=True, timeout=10)
        self.assertEqual(voice.stdout, "veltra-voice 3.5a\n")
        # Run from the prefix alone: it finds the installed vocabulary, not the source tree's.
        made = subprocess.run([self.installed("bin", "veltra-voice"), "--rate", "320", self.scratch.file("wave")],
                              cwd=self.scratch.path, capture_output=True, text=True, timeout=300)
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertEqual(sorted(n for n in os.listdir(self.scratch.file("wave")) if n.endswith(".wav")),
                         sorted(WORDS))
        said = self.run_panel_until_connected()
        for word, recording in said:
            self.assertEqual(recording, recording_of("wave", word), word)

        def length(path):
            with wave.open(path) as w:
                return w.getnframes() / w.getframerate()
        for word in ("connected", "veltra", "point"):
            self.assertLess(length(recording_of(self.scratch.file("wave"), word)),
                            0.8 * length(recording_of(self.voice, word)), word)
        self.assertEqual(length(self.scratch.file("wave/delay.wav")), length(recording_of(self.voice, "delay")))

    def test_sondrik_speaks_from_the_installed_voice(self):
        os.mkdir(self.scratch.file("ports"))
        result = subprocess.run([self.installed("bin", "sondrik")], cwd=self.scratch.path,
                                env=self.scratch.env(VELTRA_PORTS=self.scratch.file("ports")),
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 1, result.stderr)  # no radio found
        self.assertEqual(self.scratch.words()[-1], "rnf")
        self.assertEqual(self.scratch.recordings(),
                         [recording_of(self.voice, word) for word in self.scratch.words()])


if __name__ == "__main__":
    unittest.main()
