"""The tuning, mode, band, split, adjustment and function keys of the real panel, typed with
real key presses against the emulated radio: what the radio receives and what is spoken.

One walk over all of them per radio family (the same walk, with each family's command forms, on
an HF and 6 m configuration with the 10 m row in FM), and a shorter one for the radio with the
reduced command set on a 10 m configuration.
The panel starts on the 40 m row, 7.1 MHz LSB.
"""
import re
import unittest

from harness import SAMPLE_CONFIG, PanelCase, wait_for
from test_panel_keys import DEFAULT_ROWS
from test_panel_entries import memory_file

# The poll's questions; everything else the radio hears comes from the keys.
# The meters, and the radio's mode, split and transmit state asked in some meter turns.
POLL = {"FA;", "FB;", "SM;", "SM0;", "RM;", "SW;", "MD;", "OM0;", "FT;", "TB;", "IF;"}

FORMS = {
    23: dict(lsb="MD1;", usb="MD2;", cw="MD3;", am="MD5;", fm="MD4;", squelch="SQ0", preamp="PA0;",
             attenuator="RA01;", blanker="NB1;", blanker_level="NL", reduction="NR1;",
             reduction_level="RL", notch="NT10;", processor="PR1;", af_gain="AG0", filter="SH"),
    # The TS-890S has one receiver: preamplifier and attenuator carry no receiver digit.
    24: dict(lsb="OM01;", usb="OM02;", cw="OM03;", am="OM05;", fm="OM04;", squelch="SQ",
             preamp="PA0;", attenuator="RA3;", blanker="NB11;", blanker_level="NL1",
             reduction="NR1;", reduction_level="RL1", notch="NT1;", processor="PR01;",
             af_gain="AG", filter="SH0"),
}


# The 10 m row in FM narrow, as a repeater user keeps it.
FM_10_M_ROW = "05A00029600000B000296000009991"


def without_pauses(words):
    return [w for w in words if w != "delay"]


def row_frequency(row):
    """The VFO A command of a band row (1 to 14) of the default table."""
    return "FA" + DEFAULT_ROWS[row - 1][3:14] + ";"


class TuningCase(PanelCase):
    def begin(self, radio_id, band_option="7", rows=None):
        lines = list(SAMPLE_CONFIG)
        lines[5] = "Bandopt=" + band_option
        self.config(lines)
        if rows:
            self.scratch.write("savmem.dat", memory_file(rows))
        self.radio = self.start_radio(radio_id)
        self.start_panel()
        self.wait_connected()
        # The settings read ends before the first key, and the radio has read its commands.
        wait_for(lambda: len(self.words()) > 0 and self.words()[-1] == "connected")
        self.wait_radio_caught_up()

    def key(self, *keys):
        """Types the keys; returns the words they brought and a mark for sent()."""
        mark = len(self.radio.commands())
        return self.said(*keys), mark

    def sent(self, mark):
        return [c for c in self.radio.commands(mark) if c not in POLL]

    def expect_sent(self, mark, wanted, exact=False):
        """Waits until the radio has received the wanted commands, in this order, after mark
        (exact: and nothing else but the poll)."""
        def arrived():
            got = self.sent(mark)
            if exact:
                return got == wanted
            it = iter(got)
            return all(any(c == w for c in it) for w in wanted)
        if not wait_for(arrived, 5.0):
            self.fail("wanted %s, the radio received %s" % (wanted, self.sent(mark)))

    def expect_shown(self, frequency_command, start=0):
        """The next poll answer brings the frequency back into the panel."""
        self.wait_traffic("RX=" + frequency_command, start=start)

    def tune(self, key, frequency_command):
        start = len(self.traffic())
        words, mark = self.key(key)
        self.assertEqual(words, [], key)
        self.expect_sent(mark, [frequency_command])
        self.expect_shown(frequency_command, start)

    def band(self, second_key, frequency_command):
        start = len(self.traffic())
        words, mark = self.key("b", second_key)
        self.assertEqual(words[0], "band", words)
        self.expect_sent(mark, [frequency_command])
        self.expect_shown(frequency_command, start)
        return words

    def step_band(self, key, frequency_command):
        """Up or Down in band select; the radio's next answer shows the new row."""
        start = len(self.traffic())
        words, mark = self.key(key)
        self.expect_sent(mark, [frequency_command])
        self.expect_shown(frequency_command, start)


class FamilyWalkTest(TuningCase):
    def walk(self, radio_id):
        f = FORMS[radio_id]
        rows = list(DEFAULT_ROWS)
        rows[9] = FM_10_M_ROW
        self.begin(radio_id, band_option="6", rows=rows)

        # Tuning steps in LSB on 7.1 MHz: 10 kHz, 100 Hz, 1 MHz.
        for key, hz in (("Prior", 7110000), ("Right", 7110100), ("Left", 7110000),
                        ("equal", 8110000), ("minus", 7110000)):
            if key == "minus":
                # 8.11 MHz lies in no amateur band: the second answer from there writes the
                # general-coverage row.
                self.wait_traffic("RX=FA00008110000;", count=2)
            self.tune(key, "FA%011d;" % hz)

        # Modes on 40 m, with CW's 10 Hz step between; AM goes back to LSB below 10 m.
        for key, word, command in (("m", "usb", f["usb"]), ("m", "cw", f["cw"])):
            words, mark = self.key(key)
            self.assertEqual(words, [word])
            self.expect_sent(mark, [command])
        self.tune("Right", "FA00007110010;")
        for word, command in (("am", f["am"]), ("lsb", f["lsb"])):
            words, mark = self.key("m")
            self.assertEqual(words, [word])
            self.expect_sent(mark, [command])

        # 10 m in FM narrow: 10 kHz steps, Right and Left move the squelch.
        self.assertIn("10", self.band("0", "FA00029600000;"))
        self.tune("Prior", "FA00029610000;")
        words, mark = self.key("Right")
        squelch = re.compile(re.escape(f["squelch"]) + r"(\d{3});$")
        self.expect_sent(mark, [])
        wait_for(lambda: any(squelch.match(c) for c in self.sent(mark)))
        first = [int(squelch.match(c).group(1)) for c in self.sent(mark) if squelch.match(c)]
        self.assertEqual(len(first), 1, self.sent(mark))
        self.assertFalse([c for c in self.sent(mark) if c.startswith("FA")])
        # Up to the top each step says the new level (the next key may cut it short); past it,
        # "max".
        words, mark = self.key(*["Right"] * ((255 - first[0]) // 5 + 2))
        self.assertEqual(words[-2:], ["max", "max"])
        self.assertTrue(all(w.isdigit() for w in words[:-2]), words)
        self.expect_sent(mark, [f["squelch"] + "255;"] * 2)
        # X then M swaps FM narrow and FM; M from AM gives FM narrow on the 10 m row.
        # (The FM modes read the squelch back: its pauses are left out.)
        words, mark = self.key("x", "m")
        self.assertEqual(without_pauses(words), ["extcm", "on", "fm"])
        self.expect_sent(mark, [f["fm"]])
        self.assertEqual(without_pauses(self.key("x", "m")[0]), ["extcm", "on", "fm", "nar"])
        self.assertEqual(without_pauses(self.key("m", "m", "m", "m", "m")[0]),
                         ["lsb", "usb", "cw", "am", "fm", "nar"])

        # Band select: the digits, then Up and Down with the wraps of a 6 m radio.
        # The 40 m and 10 m rows are found as they were left, the others as the table starts.
        left = {4: "FA00007110010;", 10: "FA00029610000;", 14: "FA00008110000;"}
        for digit in "1234567890":
            row = int(digit) or 10
            self.band(digit, left.get(row, row_frequency(row)))
        self.key("b")
        for key, row in (("Up", 11), ("Up", 1), ("Down", 11)):
            self.step_band(key, left.get(row, row_frequency(row)))
        self.band("x", row_frequency(11))
        self.band("minus", row_frequency(11))
        for letter in "ts":
            words, mark = self.key("b", letter)
            self.assertEqual(words[-2:], ["band", "na"], letter)
        self.band("u", left[14])
        # A row left is found again as it was left.
        self.band("6", row_frequency(6))
        self.tune("Prior", "FA00014210000;")
        self.band("4", left[4])
        self.band("6", "FA00014210000;")

        # Split: VFO B starts on the frequency in use, "split" comes with the next frequency;
        # split off puts transmit and receive back on VFO A at the row's VFO A frequency.
        before = len(self.words())
        words, mark = self.key("v")
        self.expect_sent(mark, ["FT1;", "FB00014210000;"], exact=True)
        self.wait_word("split", before)
        self.assertEqual(self.radio.ask("FT;"), "FT1;")
        words, mark = self.key("v")
        self.assertEqual(words, ["split", "off"])
        self.expect_sent(mark, ["FT0;", "FR0;", "FA00014210000;"], exact=True)
        self.wait_radio_caught_up()  # and nothing more was sent
        self.assertEqual(self.sent(mark), ["FT0;", "FR0;", "FA00014210000;"])
        self.assertEqual(self.radio.ask("FT;"), "FT0;")

        # Zero-in: CW zero-beat, then a whole kilohertz in USB.
        self.key("m")
        words, mark = self.key("z")
        self.assertEqual(words, ["0", "ok"])
        self.expect_sent(mark, ["CA1;"], exact=True)
        self.assertEqual(self.key("m", "m", "m")[0], ["am", "lsb", "usb"])
        start = len(self.traffic())
        self.radio.control("vfo 14074300")
        self.expect_shown("FA00014074300;", start)
        words, mark = self.key("z")
        self.expect_sent(mark, ["FA00014075000;"], exact=True)

        # Power, RF gain, AF gain, bandwidth: each set is read back, so a refusal is heard.
        self.assertEqual(self.key("p")[0], ["Power", "1", "0", "0", "watts"])
        words, mark = self.key("Down")
        self.assertEqual(words, ["9", "0", "watts"])
        self.expect_sent(mark, ["PC090;", "PC;"], exact=True)
        words, mark = self.key("Up")
        self.assertEqual(words, ["max", "1", "0", "0", "watts"])
        self.expect_sent(mark, ["PC100;", "PC;"], exact=True)
        self.assertEqual(self.key("r")[0], ["rf"])
        words, mark = self.key("Up", "Down")
        self.assertEqual(words, ["max", "2", "3", "5"])  # at the top, then the new gain
        self.expect_sent(mark, ["RG255;", "RG;", "RG235;", "RG;"], exact=True)
        self.assertEqual(self.key("a")[0], ["ag"])
        words, mark = self.key("Up", "Down")
        gain = re.compile(re.escape(f["af_gain"]) + r"(\d{3});$")
        self.assertTrue(wait_for(lambda: len(self.sent(mark)) == 4), self.sent(mark))
        sets = [c for c in self.sent(mark) if gain.match(c)]
        self.assertEqual([c for c in self.sent(mark) if c not in sets], [f["af_gain"] + ";"] * 2)
        up, down = [int(gain.match(c).group(1)) for c in sets]
        self.assertEqual(up - down, 10)
        self.assertEqual(self.key("w")[0][0], "bw")
        words, mark = self.key("Up")
        self.assertTrue(wait_for(lambda: any(c.startswith(f["filter"]) for c in self.sent(mark))))

        # The switched functions; the noise blanker and reduction read their level for L.
        for key, words, command in (("F1", ["preamp", "off"], f["preamp"]),
                                    ("F2", ["at", "on"], f["attenuator"]),
                                    ("F5", ["notch", "on"], f["notch"]),
                                    ("F7", ["spc", "on"], f["processor"]),
                                    ("F8", ["vox", "on"], "VX1;")):
            got, mark = self.key(key)
            self.assertEqual(got, words, key)
            self.expect_sent(mark, [command])
        for key, name, command, level in (("F3", "nb", f["blanker"], f["blanker_level"]),
                                          ("F4", "nr", f["reduction"], f["reduction_level"])):
            words, mark = self.key(key)
            self.assertEqual(words, [name, "on", "delay"])
            self.expect_sent(mark, [command, level + ";"], exact=True)
            self.assertEqual(self.key("l")[0], [name, "lev"])
            words, mark = self.key("Up")
            self.assertTrue(wait_for(lambda: any(re.match(re.escape(level) + r"\d{2,3};$", c)
                                                 for c in self.sent(mark))), self.sent(mark))

        # A key without a rule of its own arrives with its code and re-sends the frequency.
        self.key("f")
        self.key("Escape")
        words, mark = self.key("Home")
        self.assertEqual(words, [])
        self.expect_sent(mark, ["FA00014075000;"], exact=True)
        self.assertIn("*$", self.traffic())
        self.assertIn("*\x1b", self.traffic())

        # The preamplifier the 20 m row had, switched off by F1, stays off in the channel file.
        self.assertEqual(self.quit_panel(), 0)
        saved = self.scratch.read_lines("savmem.dat")
        self.assertEqual(DEFAULT_ROWS[5][-1], "1")
        self.assertEqual(saved[6][-1], "0", saved[6])
        self.assertEqual(saved[6][:14], "02A00014075000")

    def test_older_family(self):
        self.walk(23)

    def test_newer_family(self):
        self.walk(24)


class ReducedRadioTest(TuningCase):
    def test_reduced_radio_on_a_10_m_configuration(self):
        self.begin(100, band_option="1")
        for word, command in (("usb", "MD2;"), ("cw", "MD3;"), ("lsb", "MD1;")):
            words, mark = self.key("m")
            self.assertEqual(words, [word])
            self.expect_sent(mark, [command])
        # A 10 m radio has no 6 m, 2 m or 70 cm row; "-" is then no band choice at all.
        for letter in "xts":
            words, mark = self.key("b", letter)
            self.assertEqual(words[-2:], ["band", "na"], letter)
        # One key at a time: a key typed while words are spoken cuts the rest of them.
        words, mark = self.key("b", "minus")
        self.assertEqual(words[:3], ["band", "40", "metres"])
        words, mark = self.key("u")
        self.assertEqual(words[0], "band")
        self.expect_sent(mark, [row_frequency(14)])
        self.band("0", row_frequency(10))
        self.key("b")
        for key, row in (("Up", 1), ("Down", 10)):
            self.step_band(key, row_frequency(row))
        # Split by FT2 on this radio, back by FT0 and FR0.
        self.band("4", row_frequency(4))
        words, mark = self.key("v")
        self.expect_sent(mark, ["FT2;", "FB00007100000;"], exact=True)
        words, mark = self.key("v")
        self.expect_sent(mark, ["FT0;", "FR0;", "FA00007100000;"], exact=True)
        # RF gain steps by 5; the power is fixed; no zero-beat and no function keys.
        self.key("r")
        words, mark = self.key("Down")
        self.assertTrue(wait_for(lambda: any(re.match(r"RG\d{3};$", c) for c in self.sent(mark))))
        self.assertEqual(self.key("p")[0], ["Power", "4", "point", "5", "watts"])
        self.assertEqual(self.key("F1")[0], ["na"])
        self.assertEqual(self.key("m", "m")[0], ["usb", "cw"])
        words, mark = self.key("z")
        self.assertEqual(words, ["na"])
        self.wait_radio_caught_up()
        self.assertEqual(self.sent(mark), [])


if __name__ == "__main__":
    unittest.main()
