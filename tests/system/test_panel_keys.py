"""Keys typed into the real panel's window on a virtual screen."""
import unittest

from harness import PANEL_START_WORDS, PanelCase, count_key_presses

READOUT_40M = ["7", "point", "1", "mhz", "lsb"]
F_40M = ["delay"] + READOUT_40M  # F asks the radio first
DEFAULT_ROWS = [
    "01A00001900000B000019000009990", "01A00003600000B000036000009990", "02A00005400000B000054000009990",
    "01A00007100000B000071000009990", "03A00010100000B000101000009990", "02A00014200000B000142000009991",
    "02A00018100000B000181000009991", "02A00021200000B000212000009991", "02A00024890000B000248900009991",
    "02A00028500000B000285000009991", "02A00050150000B000501500009991", "05A00145000000B001450000009990",
    "05A00432000000B004320000009990", "04A00009600000B000096000009990",
]


class HeldKeyTest(PanelCase):
    def test_held_key_acts_once(self):
        # The virtual server must really repeat a held key, or holding proves nothing.
        self.assertGreater(count_key_presses(self.screen.display, "f", 1.0), 3)
        self.config()
        self.start_radio(24)
        self.start_panel()
        self.wait_connected()
        self.assertEqual(self.said("f", hold=1.2), F_40M)
        self.assertEqual(self.said("f"), F_40M)
        self.assertEqual([line for line in self.traffic() if line.startswith("*") and not line.startswith("***")],
                         ["*F", "*" + chr(16), "*F", "*" + chr(16)])


class NoRadioTest(PanelCase):
    def test_keys_without_a_radio(self):
        self.config()  # com3 links to nothing
        self.start_panel()
        self.assertEqual(self.said("o"), ["options", "tuner", "is", "off"])
        # Shift is the usual end mark; here the options summary ends the words instead.
        self.assertEqual(self.said("shift", mark=("o", "off")), ["noshift", "options", "tuner", "is"])
        self.assertEqual(self.said("f"), ["nc"])
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(self.words()[:len(PANEL_START_WORDS)], PANEL_START_WORDS)
        self.assertEqual(self.words()[-2:], ["quit", "delay"])
        saved = self.scratch.read_lines("savmem.dat")
        self.assertEqual(saved[0], "VELTRA v3.2b   3.5a 4")
        self.assertEqual(saved[1:15], DEFAULT_ROWS)


class QuitTest(PanelCase):
    def test_quit_on_the_2_m_band(self):
        self.config()
        radio = self.start_radio(24)
        self.start_panel()
        self.wait_connected()
        start = len(self.traffic())
        radio.control("vfo 145000000")
        self.wait_traffic("RX=FA00145000000;", count=2, start=start)

        words = len(self.words())
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(self.words()[words:], ["quit", "delay"])
        traffic = self.traffic()
        self.assertEqual(traffic[traffic.index("*Q") + 1], "TX=RX;")
        self.wait_radio_caught_up()
        self.assertEqual(radio.commands()[-1], "RX;")

        with open(self.scratch.file("savmem.dat"), "rb") as f:
            saved = f.read().decode("latin-1").split("\r\n")
        self.assertEqual(saved[-1], "")
        self.assertEqual(len(saved), 116)
        self.assertEqual(saved[0], "VELTRA v3.2b   3.5a <")
        rows = list(DEFAULT_ROWS)
        rows[11] = "01A00145000000B001450000009990"
        self.assertEqual(saved[1:15], rows)
        self.assertEqual(saved[15:115], ["9"] * 100)


if __name__ == "__main__":
    unittest.main()
