"""Start-up of the real panel against the emulated radio: what the radio is sent while the
panel sets it up, and the settings read that the first frequency answer brings.

No "savmem.dat" is there at the start, so the panel starts on the 40 m row (7.1 MHz, LSB).
"""
import unittest

from harness import PANEL_START_WORDS, PanelCase

SET_UP = {
    24: ["FA00007100000;", "ID;", "OM01;", "SH018;", "CT0;"],
    19: ["FA00007100000;", "ID;", "MD1;", "SH07;", "CT0;"],
    100: ["FA00007100000;", "ID;", "MD1;"],
}
METER_QUESTION = {24: "SM;", 19: "SM0;", 100: "SM;"}


def settings_read(radio_id, af_gain_answered):
    """The commands of the settings read on the 40 m row (preamplifier off, 100 W)."""
    newer = radio_id in (22, 24)
    commands = ["AG0;"] + ([] if af_gain_answered else ["AG0080;"])
    if radio_id == 100:
        return commands + ["RG054;"]
    return commands + ["RG255;", "PA00;" if newer else "PA0;", "RA00;", "NB0;", "FW1500;", "PC100;", "FR0;",
                       "AC;", "VX;", "NR;", "ML;", "PR0;" if newer else "PR;", "RX0;"]


def words_to_connected(radio_id):
    """Start words, the identity pause, then the settings read: frequency and mode of the
    40 m row, the AF gain pause, the preamplifier, the five query pauses, "connected"."""
    words = PANEL_START_WORDS + ["delay", "7", "point", "1", "mhz", "lsb", "delay"]
    if radio_id != 100:
        words += ["preamp", "off"] + ["delay"] * 5
    return words + ["connected"]


class PanelStartUpTest(PanelCase):
    def check_start(self, radio_id):
        self.config()
        radio = self.start_radio(radio_id)
        self.start_panel()
        connected = self.wait_connected()
        self.assertEqual(self.words()[:connected + 1], words_to_connected(radio_id))

        poll = ("FA;", METER_QUESTION[radio_id])
        commands = radio.commands()
        first_poll = commands.index("FA;")
        self.assertEqual(commands[:first_poll], SET_UP[radio_id])

        # The settings read follows the first answer that begins with "FA", and the poll
        # goes on only after it.
        traffic = self.traffic()
        answer = next(i for i, line in enumerate(traffic) if line.startswith("RX=FA"))
        self.assertEqual(traffic[answer + 1], "TX=AG0;", "\n".join(traffic))
        self.assertTrue(radio.wait_for_command(poll[1], since=commands.index("AG0;")))
        commands = radio.commands()
        start = commands.index("AG0;")
        end = next(i for i in range(start, len(commands)) if commands[i] in poll)
        af_gain_answered = "AG" in radio.ask("AG0;")
        self.assertEqual(commands[start:end], settings_read(radio_id, af_gain_answered))

        # Once connected the poll asks both questions; a tone command is sent only by the
        # set-up, and never to radio 100.
        self.assertTrue(radio.wait_for_command(poll[1], since=end + 1))
        tone = [c for c in radio.commands() if c.startswith(("CT", "TO", "TN", "CN"))]
        self.assertEqual(tone, [] if radio_id == 100 else ["CT0;"])

    def test_newer_family_24(self):
        self.check_start(24)

    def test_older_family_19(self):
        self.check_start(19)

    def test_reduced_radio_100_gets_no_tone_command(self):
        self.check_start(100)


if __name__ == "__main__":
    unittest.main()
