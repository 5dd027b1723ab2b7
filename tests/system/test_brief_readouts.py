"""Verbosity=brief in veltra.cfg: the real panel's readouts leave out the implied units."""
import unittest

from harness import SAMPLE_CONFIG, PanelCase


class BriefReadoutTest(PanelCase):
    def start(self, line):
        self.config(SAMPLE_CONFIG + [line])
        self.start_radio(24)
        self.start_panel()
        self.wait_connected()

    def test_f_and_p_leave_out_the_units(self):
        self.start("verbosity = BRIEF")
        self.assertEqual(self.said("f"), ["delay", "7", "point", "1", "lsb"])
        self.assertEqual(self.said("p"), ["Power", "1", "0", "0"])
        self.assertEqual(self.said("b"), ["band", "40"])

    def test_an_unknown_verbosity_keeps_the_full_words_and_says_why(self):
        self.start("Verbosity=terse")
        self.assertEqual(self.said("f"), ["delay", "7", "point", "1", "mhz", "lsb"])
        self.assertIn('line 10 "Verbosity=terse": Verbosity= is "brief" or "full"',
                      self.panel_output())


if __name__ == "__main__":
    unittest.main()
