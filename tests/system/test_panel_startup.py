"""Start-up of the real panel against the emulated radio: what the radio is sent while the
panel sets it up, and the settings read that the first frequency answer brings.

No "savmem.dat" is there at the start, so the panel starts on the 40 m row (7.1 MHz, LSB).
"""
import unittest

from harness import PANEL_START_WORDS, PanelCase

SET_UP = {
    24: ["FA00007100000;", "ID;", "OM01;", "SH018;", "TO0;"],
    19: ["FA00007100000;", "ID;", "MD1;", "SH07;", "CT0;"],
    100: ["FA00007100000;", "ID;", "MD1;"],
}
METER_QUESTION = {19: "SM0;", 20: "SM0;", 21: "SM0;", 22: "SM0;", 23: "SM0;", 24: "SM;", 100: "SM;"}
# The AF gain question of each model: the TS-890's gains name no receiver ("AG0;" would set
# its AF gain to 0).
AF_GAIN_QUERY = {24: "AG;"}


def af_gain_query(radio_id):
    return AF_GAIN_QUERY.get(radio_id, "AG0;")


def receive_command(radio_id):
    """The command that ends the settings read: the newer family's "RX" takes no digit."""
    return "RX;" if radio_id in (22, 24) else "RX0;"


def settings_read(radio_id, af_gain_answered):
    """The commands of the settings read on the 40 m row (preamplifier off, 100 W), in the
    forms of the model that answered "ID"."""
    query = af_gain_query(radio_id)
    commands = ["ID;", query] + ([] if af_gain_answered else [query[:-1] + "080;"])
    if radio_id == 100:
        return commands + ["RG054;"]
    forms = {  # RF gain, preamplifier off, attenuator off, noise blanker off, processor question
        22: ["RG0255;", "PA00;", "RA00;", "NB00;", "PR0;"],
        24: ["RG255;", "PA0;", "RA0;", "NB10;", "PR0;"],
    }.get(radio_id, ["RG255;", "PA0;", "RA00;", "NB0;", "PR;"])
    return commands + forms[:4] + ["FW1500;", "PC100;", "FR0;", "AC;", "VX;", "NR;", "ML;", forms[4],
                                   receive_command(radio_id)]


def words_to_connected(radio_id):
    """Start words, then the settings read: the frequency and mode of the 40 m row, the AF gain
    pause, the preamplifier, the five query pauses, "connected". The identity is waited for,
    at the set-up and again at the first contact, without a pause word."""
    words = PANEL_START_WORDS + ["7", "point", "1", "mhz", "lsb", "delay"]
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
        self.assertEqual(traffic[answer + 1], "TX=ID;", "\n".join(traffic))
        read = commands.index("ID;", commands.index("FA;"))
        self.assertTrue(radio.wait_for_command(poll[1], since=read))
        commands = radio.commands()
        start = commands.index("ID;", read)
        end = next(i for i in range(start, len(commands)) if commands[i] in poll)
        af_gain_answered = "AG" in radio.ask(af_gain_query(radio_id))
        self.assertEqual(commands[start:end], settings_read(radio_id, af_gain_answered))

        # Once connected the poll asks both questions; a tone command is sent only by the
        # set-up, and never to radio 100.
        self.assertTrue(radio.wait_for_command(poll[1], since=end + 1))
        tone = [c for c in radio.commands() if c.startswith(("CT", "TO", "TN", "CN"))]
        self.assertEqual(tone, {100: [], 24: ["TO0;"]}.get(radio_id, ["CT0;"]))

    def test_newer_family_24(self):
        self.check_start(24)

    def test_older_family_19(self):
        self.check_start(19)

    def test_reduced_radio_100_gets_no_tone_command(self):
        self.check_start(100)


if __name__ == "__main__":
    unittest.main()
