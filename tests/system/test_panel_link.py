"""The real panel's hold on the radio's port: pauses that keep their length without sound, a
flood of noise, and a cable pulled and plugged in again while the panel runs."""
import os
import time
import unittest

from harness import PanelCase, change_within, wait_for


class SilentPanelTest(PanelCase):
    def test_without_sound_or_voice_the_pause_still_gives_the_radio_time(self):
        # No sound device at all and a word folder without recordings: every word is skipped,
        # but the identity is still waited for, so the answer "ID024;" is read and the newer
        # family's commands follow.
        wave = self.scratch.file("wave")
        os.remove(wave)
        os.mkdir(wave)
        self.config()
        radio = self.start_radio(24)
        self.start_panel(SDL_AUDIODRIVER="none")
        self.assertTrue(radio.wait_for_command("TO0;"), radio.commands())
        commands = radio.commands()
        self.assertEqual(commands[:6], ["ID;", "IF;", "FA00007100000;", "OM01;", "SH0018;", "TO0;"])
        self.wait_connected()


class FloodTest(PanelCase):
    def test_a_megabyte_of_noise_is_absorbed_as_it_comes_and_the_next_answer_is_shown(self):
        self.config()
        radio = self.start_radio(24)
        self.start_panel()
        self.wait_connected()
        start = time.time()
        radio.control("garbage 1000000")
        # catsim notes when the last byte of it went into the port.
        written = lambda: any("bytes of garbage" in text for _, text in radio.answers())
        self.assertTrue(wait_for(written, timeout=120), "the flood was never taken")
        ended = time.time()
        radio.control("vfo 7050000")
        self.assertTrue(wait_for(lambda: "RX=FA00007050000;" in self.traffic(), timeout=10))
        self.assertLess(time.time() - ended, 2.0, "%.1f s to take the flood" % (ended - start))
        self.assertEqual(self.said("f"), ["delay", "7", "point", "0", "5", "mhz", "lsb"])


class UnwritableLogTest(PanelCase):
    """With Debug=1 a traffic log that cannot be written is said on the error output, once,
    and the panel serves the radio all the same."""

    def check(self, make_log, said):
        self.config()
        make_log(self.scratch.file("debug.dat"))
        self.start_radio(24)
        self.start_panel()
        self.wait_word("connected")  # not wait_connected: it reads debug.dat
        self.assertEqual(self.panel_output().count("debug.dat"), 1, self.panel_output())
        self.assertIn("veltra: " + said + "\n", self.panel_output())

    def test_a_folder_in_its_place(self):
        self.check(os.mkdir, "debug.dat cannot be written (a folder, not a file); the traffic is not logged")

    def test_a_full_disk(self):
        self.check(lambda path: os.symlink("/dev/full", path),
                   "debug.dat misses lines from here on (No space left on device)")


def processor_seconds(pid):
    """User and system time the process has used so far, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class CablePullTest(PanelCase):
    def test_a_pulled_cable_says_nc_sleeps_and_reconnects_when_plugged_in_again(self):
        self.config()
        radio = self.start_radio(24)
        self.start_panel()
        connected = self.wait_connected()

        radio.hangup()
        # The device node goes with the cable (a pseudo-terminal's number is soon reused).
        os.remove(radio.link)
        nc = self.wait_word("nc", connected + 1, timeout=5)
        # Out: the panel neither spins on the dead line nor speaks again, over a window of
        # three seconds, about three of its tries to open the port again.
        start, used = time.time(), processor_seconds(self.panel.pid)
        change_within(3, self.words)  # at an end early when a word is said
        share = (processor_seconds(self.panel.pid) - used) / (time.time() - start)
        self.assertEqual(self.words()[nc + 1:], [], self.panel_output())
        self.assertLess(share, 0.02, "%.1f %% of a core with the cable out" % (100 * share))
        self.assertIsNone(self.panel.poll())

        since = len(radio.commands())
        radio.replug()
        # Back: the radio is identified and its settings read as at first contact.
        self.assertTrue(radio.wait_for_command("ID;", since=since, timeout=5), radio.commands(since))
        self.wait_connected(nc + 1, timeout=5)
        commands = radio.commands(since)
        self.assertLess(commands.index("ID;"), commands.index("AG;"), commands)
        self.assertIn("RX;", commands)
        self.assertEqual(self.words().count("nc"), 1)
        marks = [line for line in self.traffic() if line.startswith("***")]
        self.assertEqual(marks, ["***CONNECTED", "***NC=com3 gone", "***CONNECTED"])


if __name__ == "__main__":
    unittest.main()
