"""Keys that change nothing, steps, refusals and failed saves of the real panel are all heard:
typed into its window against the emulated radio, the words from the speech log and the
commands from catsim's log."""
import os
import stat
import unittest

from test_panel_entries import EntryCase, memory_file


class AnswersTest(EntryCase):
    """A TS-590S: older family, three-digit menu numbers."""

    def test_held_tuning_keys_steps_and_a_refused_menu_read_are_heard(self):
        self.start(21)

        # A setting holds the tuning keys: they name it and send nothing; F frees them.
        for opener, word in (("p", "Power"), ("r", "rf"), ("a", "ag")):
            self.typed(opener)
            for key in ("Prior", "Right", "equal"):
                self.assertEqual(self.typed([key]), ([word], []), (opener, key))
        self.typed("f")
        frequency = self.radio.ask("FA;")
        words, commands = self.typed(["Prior"])
        self.assertEqual(words, [])
        self.assertEqual(commands, ["FA%011d;" % (int(frequency[2:13]) + 10000)])

        # RF gain from the top: each step between the limits says the new value.
        self.typed("r")
        values = []
        for key in ("Down", "Down", "Down", "Up", "Up"):
            words, commands = self.typed([key])
            # The set, then the question that checks the radio took it.
            self.assertEqual(len(commands), 2, commands)
            self.assertEqual(commands[1], "RG;")
            values.append(int(commands[0][2:5]))
            self.assertEqual(words, list(str(values[-1])), key)
        self.assertEqual(values[3:], [values[2] + 20, values[2] + 40])

        # The radio has no menu 099: the read is refused, as a set would be.
        self.assertEqual(self.typed("n099\n\n"), (["mn", "0", "9", "9", "mp", "invalid"],
                                                  ["EX0990000;"]))
        self.assertEqual(self.typed("n031\n\n")[0][-3:], ["0", "5", "0"])

    def test_a_save_that_did_not_reach_the_disk_says_so(self):
        self.scratch.write("savmem.dat", memory_file())
        path = self.scratch.file("savmem.dat")
        os.chmod(path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        self.start(21)
        before = open(path, "rb").read()

        words, _ = self.typed("c7")
        self.assertEqual(words, ["sch", "7", "notsaved"])
        self.assertNotIn("ok", words)
        # The channel holds for the run: it is recalled.
        self.assertEqual(self.typed("g7")[0][:2], ["gch", "7"])
        self.assertNotIn("invalid", self.words())

        start = len(self.words())
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(self.words()[start:], ["quit", "notsaved", "delay"])
        self.assertEqual(open(path, "rb").read(), before)
        self.assertIn("savmem.dat not saved (write-protected)", self.panel_output())


if __name__ == "__main__":
    unittest.main()
