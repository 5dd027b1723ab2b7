"""A voice made into the panel's own word folder while the panel runs (veltra-voice run in its
folder) is heard from then on, without a restart."""
import os
import subprocess
import sys
import unittest

import harness
from harness import PanelCase


class NewVoiceTest(PanelCase):
    def test_a_voice_made_while_the_panel_runs_is_played(self):
        os.remove(self.scratch.file("wave"))  # no voice of its own: the built one speaks
        self.config()
        self.start_radio(24)
        self.start_panel()
        self.wait_connected(timeout=30)
        start = len(self.scratch.speech_lines())
        self.assertEqual(self.said("f"), ["delay", "7", "point", "1", "mhz", "lsb"])
        built = [path for path in self.scratch.recordings()[start:] if path]
        self.assertTrue(built and all("wave/" in path and not path.startswith("wave/") for path in built), built)

        result = subprocess.run([sys.executable, os.path.join(harness.SOURCE, "tools", "make_voice.py"), "--test",
                                 "--table", os.path.join(harness.SOURCE, "voice", "vocabulary.tsv"),
                                 self.scratch.file("wave")], capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)

        def own_voice_heard():
            start = len(self.scratch.speech_lines())
            self.said("f")
            played = [line.split("\t") for line in self.scratch.speech_lines()[start:]]
            return [path for word, *path in played if word == "mhz"] == [["wave/mhz.wav"]]

        self.assertTrue(harness.wait_for(own_voice_heard, 20), self.scratch.speech_lines()[-12:])


if __name__ == "__main__":
    unittest.main()
