"""The real panel's hold on the radio's port: pauses that keep their length without sound, and
a cable pulled and plugged in again while the panel runs."""
import os
import time
import unittest

from harness import PanelCase, wait_for


class SilentPanelTest(PanelCase):
    def test_without_sound_or_voice_the_pause_still_gives_the_radio_time(self):
        # No sound device at all and a word folder without recordings: every word is skipped,
        # but the identity pause still waits, so the answer "ID024;" is read and the newer
        # family's commands follow.
        wave = self.scratch.file("wave")
        os.remove(wave)
        os.mkdir(wave)
        self.config()
        radio = self.start_radio(24)
        self.start_panel(SDL_AUDIODRIVER="none")
        self.assertTrue(radio.wait_for_command("CT0;"), radio.commands())
        commands = radio.commands()
        self.assertEqual(commands[:5], ["FA00007100000;", "ID;", "OM01;", "SH018;", "CT0;"])
        self.wait_connected()


if __name__ == "__main__":
    unittest.main()
