"""The voice in other languages: tools/make_voice.py builds every word of the vocabulary from
the language's column, under the same file names; with --morse every word is its Morse code."""
import array
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

import harness

TOOLS = os.path.join(harness.SOURCE, "tools")
TABLE = os.path.join(harness.SOURCE, "voice", "vocabulary.tsv")
sys.path.insert(0, TOOLS)
import make_voice  # noqa: E402

LANGUAGES = ["en", "de", "es", "fr", "it", "nl", "pl"]


def make(folder, *args, table=TABLE):
    return subprocess.run([sys.executable, os.path.join(TOOLS, "make_voice.py"), "--table", table, folder] + list(args),
                          capture_output=True, text=True, timeout=300)


@unittest.skipUnless(shutil.which("espeak-ng") and shutil.which("sox"), "needs espeak-ng and sox")
class VoiceTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="veltra-voice-")
        self.addCleanup(shutil.rmtree, self.work, True)

    def folder(self, name):
        return os.path.join(self.work, name)

    def test_every_language_has_a_phrase_for_every_word(self):
        for language in LANGUAGES:
            rows, fallbacks = make_voice.read_table(TABLE, language)
            self.assertEqual(fallbacks, [], language)
            self.assertTrue(all(phrase for _, phrase in rows), language)

    def test_the_german_voice_has_every_word_and_differs_where_its_phrase_does(self):
        english, german = self.folder("en"), self.folder("de")
        for folder, language in ((english, "en"), (german, "de")):
            result = make(folder, "--language", language)
            self.assertEqual(result.returncode, 0, result.stderr)
        en_rows = dict(make_voice.read_table(TABLE, "en")[0])
        de_rows = dict(make_voice.read_table(TABLE, "de")[0])
        self.assertEqual(sorted(n for n in os.listdir(german) if n.endswith(".wav")), sorted(de_rows))
        differing = 0
        for name, phrase in de_rows.items():
            with wave.open(os.path.join(german, name)) as w:
                self.assertGreater(w.getnframes(), 0, name)
            if phrase != en_rows[name]:
                differing += 1
                self.assertFalse(filecmp.cmp(os.path.join(german, name), os.path.join(english, name), shallow=False),
                                 "%s: %r sounds like %r" % (name, phrase, en_rows[name]))
        self.assertGreater(differing, len(de_rows) // 2)
        # The same phrase twice gives the same file, so the comparison above means something.
        again = self.folder("de-again")
        self.assertEqual(make(again, "--language", "de").returncode, 0)
        self.assertEqual(filecmp.cmpfiles(german, again, list(de_rows), shallow=False)[1:], ([], []))

    def test_a_row_without_the_language_is_spoken_in_english_and_an_unknown_language_is_refused(self):
        table = self.folder("table.tsv")
        with open(table, "w", encoding="utf-8") as f:
            f.write("# a small table\nname\ten\tde\nok.wav\tOK\tokay\nnew.wav\tnew word\n")
        german, english = self.folder("de"), self.folder("en")
        result = make(german, "--language", "de", table=table)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("new.wav", result.stderr)
        self.assertEqual(make(english, table=table).returncode, 0)
        self.assertTrue(filecmp.cmp(os.path.join(german, "new.wav"), os.path.join(english, "new.wav"), shallow=False))
        self.assertFalse(filecmp.cmp(os.path.join(german, "ok.wav"), os.path.join(english, "ok.wav"), shallow=False))
        result = make(self.folder("xx"), "--language", "xx", table=table)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no column for language 'xx'", result.stderr)


def keyed_runs(path):
    """The WAV file as (keyed, milliseconds) runs, keyed meaning a tone sounds, and the tone's
    pitch from its zero crossings."""
    with wave.open(path) as w:
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    block = rate // 1000
    runs = []
    for at in range(0, len(samples) - block + 1, block):
        keyed = max(abs(v) for v in samples[at:at + block]) > 1000
        if runs and runs[-1][0] == keyed:
            runs[-1][1] += 1
        else:
            runs.append([keyed, 1])
    crossings = sum(1 for a, b in zip(samples, samples[1:]) if (a < 0) != (b < 0))
    keyed_ms = sum(ms for keyed, ms in runs if keyed)
    return [tuple(run) for run in runs], crossings / 2 / (keyed_ms / 1000) if keyed_ms else 0


class MorseTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="veltra-morse-")
        self.addCleanup(shutil.rmtree, self.work, True)

    def decode(self, path, dot_ms):
        """The code in dots and dashes, characters apart by a blank, and the silence before and
        after it in dots; fails where an element or a gap is not 1, 3 (or 7) dots long."""
        runs, pitch = keyed_runs(path)
        lead = runs[0][1] / dot_ms if not runs[0][0] else 0
        trail = runs[-1][1] / dot_ms if not runs[-1][0] else 0
        inner = runs[1 if lead else 0:len(runs) - (1 if trail else 0)]
        code = ""
        for keyed, ms in inner:
            units = ms / dot_ms
            self.assertAlmostEqual(units, round(units), delta=0.15, msg="%s: %s" % (path, runs))
            code += {(True, 1): ".", (True, 3): "-", (False, 1): "", (False, 3): " "}[(keyed, round(units))]
        return code, round(lead, 1), round(trail, 1), pitch

    def test_each_word_is_its_code_with_paris_timing_and_the_pause_stays_silence(self):
        for wpm, pitch in ((25, 600), (12, 800)):
            folder = os.path.join(self.work, "wave-%d" % wpm)
            result = subprocess.run([sys.executable, os.path.join(TOOLS, "make_voice.py"), "--morse", str(wpm),
                                     "--pitch", str(pitch), folder], capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 0, result.stderr)
            dot_ms = 1200 / wpm
            cases = [
                # (file, code, dots of silence before, after): a number's digits and its point
                # run together, words stand a word gap (7) from their neighbours.
                ("5.wav", ".....", 0, 3),
                ("0.wav", "-----", 0, 3),
                ("point.wav", ".-.", 0, 3),
                ("mhz.wav", "-- .... --..", 4, 7),
                ("lsb.wav", ".-.. ... -...", 4, 7),
                ("metres.wav", "--", 4, 7),
            ]
            for name, code, lead, trail in cases:
                with self.subTest(wpm=wpm, word=name):
                    got_code, got_lead, got_trail, got_pitch = self.decode(os.path.join(folder, name), dot_ms)
                    self.assertEqual(got_code, code)
                    self.assertAlmostEqual(got_lead, lead, delta=0.2)
                    self.assertAlmostEqual(got_trail, trail, delta=0.2)
                    self.assertAlmostEqual(got_pitch, pitch, delta=pitch * 0.03)
            with wave.open(os.path.join(folder, "delay.wav")) as w:
                self.assertEqual(w.getnframes(), w.getframerate() * 150 // 1000)
                self.assertEqual(set(w.readframes(w.getnframes())), {0})
            # The spoken help of the next folder stays; every other word is made.
            words = {name for name, _ in make_voice.read_table(TABLE)[0]}
            self.assertEqual({n for n in os.listdir(folder) if n.endswith(".wav")}, words - {"help.wav"})

    def test_a_new_voice_leaves_nothing_of_the_one_before_but_keeps_the_operators_own_files(self):
        def run(folder, *args):
            result = subprocess.run([sys.executable, os.path.join(TOOLS, "make_voice.py"), *args, folder],
                                    capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 0, result.stderr)
            return result.stderr

        made, own = os.path.join(self.work, "made"), os.path.join(self.work, "own")
        run(made, "--test")  # a voice with the spoken help
        os.makedirs(own)
        shutil.copy(os.path.join(made, "help.wav"), os.path.join(own, "help.wav"))  # not ours
        for folder in (made, own):
            with open(os.path.join(folder, "mine.wav"), "wb") as f:
                f.write(b"RIFF")
        self.assertIn("help.wav", run(made, "--morse", "25"))
        run(own, "--morse", "25")
        self.assertFalse(os.path.exists(os.path.join(made, "help.wav")))  # the earlier voice's
        self.assertTrue(os.path.exists(os.path.join(own, "help.wav")))  # never made by it
        for folder in (made, own):
            self.assertTrue(os.path.exists(os.path.join(folder, "mine.wav")))
            self.assertTrue(os.path.exists(os.path.join(folder, "delay.wav")))


if __name__ == "__main__":
    unittest.main()
