"""A new key cuts the rest of an announcement off, in the real panel with real keys: the words not
yet started are dropped and the key is handled at once; pauses keep their length."""
import os
import sys
import threading
import time
import unittest

import harness
from harness import PanelCase, wait_for

sys.path.insert(0, os.path.join(harness.SOURCE, "tools"))
import make_voice  # noqa: E402

WORD_MS = 300   # every word of this voice, long enough for a key to come in the middle of it
PAUSE_MS = 150  # the installed voice's pause


class SpeechWatch:
    """Reads the speech log every 2 ms and keeps each word with the time it was written, which is
    when its recording started: the file's modification time on the monotonic clock, so a watch
    that wakes late on a busy machine does not move it."""

    def __init__(self, path):
        self.path, self.heard, self.done = path, [], False
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        seen = 0
        while not self.done:
            if os.path.exists(self.path):
                with open(self.path) as f:
                    lines = f.read().split("\n")[:-1]
                    written = os.fstat(f.fileno()).st_mtime_ns / 1e9 - (time.time() - time.monotonic())
                at = min(written, time.monotonic())
                for line in lines[seen:]:
                    self.heard.append((at, harness.spoken([line.split("\t")[0]])[0]))
                seen = len(lines)
            time.sleep(0.002)

    def stop(self):
        self.done = True
        self.thread.join(timeout=5)


class SpeechCutTest(PanelCase):
    def setUp(self):
        super().setUp()
        # A voice of its own in place of the test voice's short tones.
        os.remove(self.scratch.file("wave"))
        os.mkdir(self.scratch.file("wave"))
        for name, phrase in make_voice.read_table(os.path.join(harness.SOURCE, "voice", "vocabulary.tsv"))[0]:
            silent = make_voice.pause_ms(phrase) is not None
            frames = make_voice.RATE * (PAUSE_MS if silent else WORD_MS) // 1000
            make_voice.write_samples(self.scratch.file("wave/" + name),
                                     [0 if silent else (6000 if (i // 20) % 2 else -6000) for i in range(frames)])

    def connect(self, config=None, **radio):
        self.config(config)
        self.start_radio(24, **radio)
        self.start_panel()
        self.wait_connected(timeout=30)
        self.watch = SpeechWatch(self.scratch.speech_log)
        self.addCleanup(self.watch.stop)

    def cut_by(self, first, then, last_word):
        """Types first, then the key then once first's answer is being spoken (a word of it has
        begun); once last_word is heard, types the mark, and returns the words of then's answer,
        with their times from its key, and the words heard before it since first's key. Fails
        when a word of first's answer is heard after then's key."""
        start = len(self.words())
        self.window.key(first)
        self.assertTrue(wait_for(lambda: [w for w in self.words()[start:] if w != "delay"]),
                        "%s said nothing" % first)
        before, after = self.window.timed_key(then)
        self.wait_word(last_word, start=start, timeout=10)
        # Shift, the mark, does not cut: every word before its word is of then's answer.
        self.window.key("shift")
        end = self.wait_word("noshift", start=start, timeout=10)
        self.assertTrue(wait_for(lambda: len(self.watch.heard) > end), "the watch fell behind")
        heard = self.watch.heard[start:end]
        answer = max(i for i, (_, word) in enumerate(heard) if word == "delay")
        for t, word in heard[:answer]:
            self.assertLess(t, after, "%r heard after the key that cut it: %s" % (word, heard))
        return [(t - before, word) for t, word in heard[answer:]], [word for _, word in heard[:answer]]

    def test_a_key_cuts_the_summary_and_is_answered_at_once(self):
        self.connect()
        # Uncut, each says all its words (Shift, the mark, does not cut).
        options = self.said("o", timeout=20)
        readout = self.said("f", timeout=20)
        self.assertEqual(readout, ["delay", "7", "point", "1", "mhz", "lsb"])
        for attempt in range(2):
            with self.subTest(attempt=attempt):
                heard, o_words = self.cut_by("o", "f", "mhz")
                # O's summary was still going when F came (and none of it was heard after F).
                self.assertEqual(o_words, options[:len(o_words)])
                self.assertLess(len(o_words), len(options))
                self.assertEqual([word for _, word in heard], readout)
                # F's pause, then its first word, within 250 ms of its key.
                first = heard[1][0]
                self.assertLess(first, 0.25, heard)
                self.assertGreater(first, (PAUSE_MS - 20) / 1000, heard)

    def test_against_a_slow_radio_the_cut_leaves_f_its_whole_pause_and_the_radios_answer(self):
        # The radio answers 120 ms after a question: inside the pause, and only just.
        self.connect(delay_ms=120)
        self.radio.control("vfo 7123450")
        self.wait_traffic("RX=FA00007123450;")
        heard, _ = self.cut_by("o", "f", "mhz")
        self.assertEqual([word for _, word in heard], ["delay", "7", "point", "1", "2", "3", "4", "5", "mhz", "lsb"])
        # F's own reading of the radio took the answer: the line after its question is the answer.
        traffic = self.traffic()
        asked = traffic.index("TX=FA;", traffic.index("*F"))
        self.assertTrue(traffic[asked + 1].startswith("RX=") and "FA00007123450;" in traffic[asked + 1],
                        traffic[asked - 2:asked + 4])


if __name__ == "__main__":
    unittest.main()
