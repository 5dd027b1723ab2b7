"""Every voice says its letters: in each language's phrases of voice/vocabulary.tsv, a run of
letters spelt out ("L, S, B") gives each letter's own sounds, as espeak-ng says the letter
alone. Spaced letters alone are not enough: Dutch reads a lone S among them as "'s", Polish
reads W in "S W R" as a bare consonant and voices S before B."""
import os
import re
import shutil
import subprocess
import unittest

import harness

TABLE = os.path.join(harness.SOURCE, "voice", "vocabulary.tsv")
ESPEAK = shutil.which("espeak-ng")
# Stress, syllable, pause and length marks that differ between a letter alone and in a phrase.
MARKS = re.compile(r"[',_!|:;\-\s]")


def table():
    """(file name, {language: phrase}) for every row, languages as the "name" row names them."""
    rows, languages = [], None
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if not line.strip() or line.startswith("#"):
                continue
            if cells[0] == "name":
                languages = cells[1:]
                continue
            rows.append((cells[0], dict(zip(languages, cells[1:]))))
    return languages, rows


def spelt_runs(phrase):
    """The runs of two or more single capital letters spelt out, each as its list of letters."""
    runs, run = [], []
    for token in re.split(r"[\s,]+", phrase) + [""]:
        if re.fullmatch(r"[A-Z]", token):
            run.append(token)
            continue
        if len(run) > 1:
            runs.append(run)
        run = []
    return runs


def phonemes(language, text):
    out = subprocess.run([ESPEAK, "-v", language, "-q", "-x", text], capture_output=True, text=True,
                         check=True).stdout
    return MARKS.sub("", out)


@unittest.skipUnless(ESPEAK, "espeak-ng is not installed")
class LetterPhonemesTest(unittest.TestCase):
    def test_each_spelt_letter_keeps_its_own_sounds(self):
        languages, rows = table()
        checked = 0
        for language in languages:
            alone = {}
            for name, phrases in rows:
                phrase = phrases.get(language, "")
                for run in spelt_runs(phrase):
                    with self.subTest(language=language, word=name, phrase=phrase):
                        said = phonemes(language, phrase)
                        at = 0
                        for letter in run:
                            if letter not in alone:
                                alone[letter] = phonemes(language, letter)
                            found = said.find(alone[letter], at)
                            self.assertGreaterEqual(found, 0, "%s: %s is not %s in %s" % (
                                phrase, letter, alone[letter], said))
                            at = found + len(alone[letter])
                        checked += 1
        # The table has such phrases in every language; none found means the test looked wrong.
        self.assertGreater(checked, 0)


if __name__ == "__main__":
    unittest.main()
