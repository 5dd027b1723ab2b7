"""What the panel holds of the radio's switches stays what the radio has: after a
reconnection, where break-in and VOX are one switch, across FM narrow and wide with a tone,
and through transmitting with the tuner in line. Real keys against the emulated radio."""
import unittest

from harness import wait_for
from test_panel_entries import EntryCase


class OlderFamilyMirrorTest(EntryCase):
    """A TS-590S: its VX is break-in in CW and VOX in the other modes, one switch."""

    def options(self):
        return self.typed("o")[0]

    def test_switches_as_the_radio_has_them(self):
        radio = self.start(21)

        # The tuner in line stays in line through transmitting.
        self.assertEqual(self.typed(["F12"]), (["tuner", "on"], ["AC110;"]))
        self.typed(" ")
        self.typed(" ")
        self.assertEqual(radio.ask("AC;"), "AC110;")
        self.assertEqual(self.options()[-3:], ["tuner", "is", "on"])

        # Break-in on in CW is the radio's VOX in LSB.
        self.typed("mm")  # USB, CW
        self.assertEqual(self.typed(["F8"]), (["bkin", "on"], ["VX1;"]))
        self.typed("mm")  # AM, LSB (no FM narrow on 40 m)
        self.assertEqual(radio.ask("MD;"), "MD1;")
        words = self.options()
        self.assertIn("vox", words)
        self.assertEqual(words[words.index("vox") + 1], "on")
        self.assertEqual(self.typed(["F8"]), (["vox", "off"], ["VX0;"]))
        self.assertEqual(radio.ask("VX;"), "VX0;")

        # FM narrow with tone 08, then X M to FM wide: the radio keeps the tone, and so do the
        # words.
        self.typed("e145.5\n")
        self.wait_traffic("RX=FA00145500000;")
        self.assertEqual(self.typed("i08\n")[0], ["ec", "0", "8", "ctcss", "on"])
        words, commands = self.typed(["x", "m"])
        self.assertEqual(words[-4:], ["fm", "ctcss", "0", "8"])
        self.assertNotIn("CT0;", commands)
        self.assertIn("FW0000;", commands)  # the wide filter
        self.assertEqual((radio.ask("CT;"), radio.ask("TN;")), ("CT1;", "TN08;"))
        words = self.options()
        self.assertEqual(words[words.index("ctcss"):words.index("ctcss") + 3], ["ctcss", "0", "8"])
        # A mode without a tone switches it off, and says so.
        words, commands = self.typed("m")
        self.assertEqual(words[-3:], ["lsb", "ctcss", "off"])
        self.assertEqual(radio.ask("CT;"), "CT0;")
        self.assertNotIn("ctcss", self.options())

        # Attenuator and noise blanker on, then the radio off and on again: the settings read
        # switches both off, and O says neither.
        self.typed("e7.1\n")
        self.wait_traffic("RX=FA00007100000;")
        self.assertEqual(self.typed(["F2"])[0], ["at", "on"])
        self.assertEqual(self.typed(["F3"])[0][:2], ["nb", "on"])
        radio.control("off")
        self.assertTrue(wait_for(lambda: self.typed("f")[0] == ["nc"], timeout=10, interval=0.3))
        start = len(self.words())
        radio.control("on")
        self.wait_connected(start)
        self.assertEqual((radio.ask("RA;"), radio.ask("NB;")), ("RA0000;", "NB0;"))
        words = self.options()
        self.assertNotIn("at", words)
        self.assertNotIn("nb", words)
        self.assert_nothing_refused()


if __name__ == "__main__":
    unittest.main()
