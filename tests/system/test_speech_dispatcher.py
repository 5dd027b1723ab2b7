"""With "Speech=dispatcher" in veltra.cfg the panel says its announcements as text through
speech-dispatcher; here a speech-dispatcher of the test's own, whose output module writes the
text it is given to a file once it has "spoken" it for half a second."""
import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import PanelCase

MODULES = "/usr/lib/speech-dispatcher-modules"
# How long each text takes to "say": the time a key has to come in while O is said, long enough
# for a key typed on a busy machine.
SPEAK_S = 2.0


@unittest.skipUnless(shutil.which("speech-dispatcher") and os.path.exists(os.path.join(MODULES, "sd_generic")),
                     "needs speech-dispatcher")
class SpeechDispatcherTest(PanelCase):
    def start_dispatcher(self):
        base = self.scratch.file("speechd")
        os.makedirs(os.path.join(base, "modules"))
        os.makedirs(os.path.join(base, "home"))
        self.socket = os.path.join(base, "socket")
        self.spoken_file = os.path.join(base, "spoken.txt")
        self.language_file = os.path.join(base, "language.txt")
        with open(os.path.join(base, "speechd.conf"), "w") as f:
            f.write('Timeout 0\nLogLevel 3\nAudioOutputMethod "libao"\n'
                    'AddModule "textfile" "sd_generic" "textfile.conf"\nDefaultModule textfile\n'
                    'DefaultLanguage "en"\n')
        with open(os.path.join(base, "modules", "textfile.conf"), "w") as f:
            f.write('GenericExecuteSynth "sleep %s && echo \\\'$DATA\\\' >> %s && echo \\\'$LANGUAGE\\\' >> %s"\n'
                    % (SPEAK_S, self.spoken_file, self.language_file))
            f.write('GenericLanguage "en" "en" "utf-8"\nGenericLanguage "de" "de" "utf-8"\n'
                    'AddVoice "en" "MALE1" "x"\nAddVoice "de" "MALE1" "y"\nDefaultVoice "x"\n')
        # Its audio output is never used (the module writes a file); libao's null driver opens.
        with open(os.path.join(base, "home", ".libao"), "w") as f:
            f.write("default_driver=null\n")
        self.dispatcher = subprocess.Popen(
            ["speech-dispatcher", "-s", "-C", base, "-m", MODULES, "-c", "unix_socket", "-S", self.socket,
             "-t", "0", "-L", base, "-P", os.path.join(base, "pid")],
            env=dict(os.environ, HOME=os.path.join(base, "home")), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=harness.end_with_the_test)
        self.addCleanup(self._end_dispatcher)
        if not harness.wait_for(lambda: os.path.exists(self.socket), 10):
            self.fail("speech-dispatcher did not start")

    def _end_dispatcher(self):
        self.dispatcher.terminate()
        self.dispatcher.wait(timeout=10)

    def spoken(self):
        if not os.path.exists(self.spoken_file):
            return []
        with open(self.spoken_file) as f:
            return f.read().splitlines()

    def languages(self):
        if not os.path.exists(self.language_file):
            return []
        with open(self.language_file) as f:
            return f.read().splitlines()

    def start(self, socket, *lines):
        self.config(harness.SAMPLE_CONFIG + ["DTR=off", "Speech=dispatcher", *lines])
        self.start_radio(24)
        self.start_panel(SPEECHD_ADDRESS="unix_socket:" + socket)
        self.wait_connected(timeout=30)

    def test_f_is_said_as_text_and_a_new_key_cancels_what_o_was_saying(self):
        self.start_dispatcher()
        self.start(self.socket)
        readout = "seven point one megahertz LSB"
        self.window.key("f")
        self.assertTrue(harness.wait_for(lambda: readout in self.spoken(), 10), self.spoken())
        # O, then F while O's summary is being said: it is cancelled, F's readout follows.
        before, said = len(self.spoken()), len(self.scratch.words())
        self.window.key("o")
        self.assertTrue(harness.wait_for(lambda: len(self.scratch.words()) > said), "O said nothing")
        self.window.key("f")
        self.assertTrue(harness.wait_for(lambda: self.spoken()[before:] == [readout], 10), self.spoken())
        # Nothing after it: a text handed over behind the readout would be written a speaking
        # time later.
        self.assertIsNone(harness.change_within(SPEAK_S + 1, self.spoken), self.spoken())
        # Nothing played from the recordings once the file was read (the start-up words come
        # before it); the pauses are still there.
        start = len(harness.PANEL_START_WORDS)
        self.assertEqual([path for path in self.scratch.recordings()[start:] if path], [])
        self.assertIn("delay", self.scratch.words())

    def test_the_language_of_the_texts_reaches_the_dispatcher(self):
        self.start_dispatcher()
        self.start(self.socket, "Language=de")
        self.window.key("f")
        self.assertTrue(harness.wait_for(lambda: any("sieben" in line for line in self.spoken()), 10), self.spoken())
        # German text, read in the German voice rather than the dispatcher's default English.
        self.assertNotIn("seven point one megahertz LSB", self.spoken())
        self.assertTrue(harness.wait_for(lambda: self.languages(), 5))
        self.assertEqual(set(self.languages()), {"de"}, self.languages())

    def test_without_speech_dispatcher_it_says_so_and_plays_its_recordings(self):
        self.start(self.scratch.file("no-such-socket"))
        self.assertIn("speech-dispatcher:", self.panel_output())
        self.assertIn("the recorded words are played", self.panel_output())
        self.assertEqual(self.said("f"), ["delay", "7", "point", "1", "mhz", "lsb"])
        self.assertTrue(all(self.scratch.recordings()), self.scratch.speech_lines())


if __name__ == "__main__":
    unittest.main()
