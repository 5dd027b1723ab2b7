"""The voice in other languages: tools/make_voice.py builds every word of the vocabulary from
the language's column, under the same file names."""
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
    return subprocess.run([sys.executable, os.path.join(TOOLS, "make_voice.py"), "real", table, folder] + list(args),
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
        self.assertEqual(sorted(os.listdir(german)), sorted(de_rows))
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


if __name__ == "__main__":
    unittest.main()
