"""Start-up of the real panel against the emulated radio: what the radio is sent while the
panel sets it up, and the settings read that the first frequency answer brings.

No "savmem.dat" is there at the start, so the panel starts on the 40 m row (7.1 MHz, LSB).
"""
import os
import re
import time
import unittest

from harness import PANEL_START_WORDS, SAMPLE_CONFIG, PanelCase, wait_for

# Who the radio is and whether it transmits come first ("RX" where the model cannot say).
SET_UP = {
    24: ["ID;", "IF;", "FA00007100000;", "OM01;", "SH0018;", "TO0;"],
    19: ["ID;", "IF;", "FA00007100000;", "MD1;", "SH07;", "CT0;"],
    100: ["ID;", "RX;", "FA00007100000;", "MD1;"],
}
# The S-meter question: "SM0;" names the main receiver, but not on these.
METER_QUESTION = {24: "SM;", 100: "SM;"}
# The AF gain question of each model: the TS-890's gains name no receiver ("AG0;" would set
# its AF gain to 0).
AF_GAIN_QUERY = {24: "AG;"}


def af_gain_query(radio_id):
    return AF_GAIN_QUERY.get(radio_id, "AG0;")


def receive_command(radio_id):
    """The command that ends the settings read: "RX" alone on every model."""
    return "RX;"


def settings_read(radio_id, af_gain_answered):
    """The commands of the settings read on the 40 m row (preamplifier off, 100 W), in the
    forms of the model that answered "ID"."""
    query = af_gain_query(radio_id)
    commands = ["ID;", query] + ([] if af_gain_answered else [query[:-1] + "080;"])
    if radio_id == 100:
        return commands + ["RG054;"]
    forms = {  # RF gain, preamplifier off, attenuator off, noise blanker off, LSB filter,
        # processor question
        22: ["RG0255;", "PA00;", "RA00;", "NB00;", "SH007;", "PR0;"],
        24: ["RG255;", "PA0;", "RA0;", "NB10;", "SH0018;", "PR0;"],
    }.get(radio_id, ["RG255;", "PA0;", "RA00;", "NB0;", "SH07;", "PR;"])
    return commands + forms[:5] + ["PC100;", "FR0;", "AC;", "VX;", "NR;", "ML;", forms[5],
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

        poll = ("FA;", METER_QUESTION.get(radio_id, "SM0;"))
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


# The older family's forms that must never reach a TS-890: its mode and tone switch, its
# two-digit filter, its squelch and AF gain naming a receiver ("SQ0;" would set the TS-890's
# squelch to 0, "AG0;" its AF gain).
OLDER_FAMILY_FORM = re.compile(r"^(MD.*|CT.*|SH\d\d|SQ0(\d{3})?|AG0(\d{3})?);$")
# How long the panel gives a radio to say which model it is.
IDENTITY_WAIT = 2.0


class SlowToWakeTest(PanelCase):
    """A radio whose first answer comes 0.8 s late, like one just switched on or woken from
    idle: the panel waits for its identity and only then sends the forms of its model."""

    def start(self, radio_id, silent):
        self.config()
        radio = self.start_radio(radio_id, wake_delay_ms=800)
        if silent:
            # No sound device and no recordings: every pause is 150 ms on the clock.
            os.remove(self.scratch.file("wave"))
            os.mkdir(self.scratch.file("wave"))
            self.start_panel(SDL_AUDIODRIVER="none")
        else:
            self.start_panel()
        return radio

    def check_identified_first(self, radio, answer, start_forms):
        """The set-up's commands: "ID" only, until the radio answered; then its transmit state,
        the frequency and the start band's mode, filter and tone in its model's forms."""
        commands = radio.commands()
        self.assertEqual(commands[:6], ["ID;", "IF;", "FA00007100000;"] + start_forms, commands)
        # The first of each: the set-up's answer and commands, not the first contact's.
        answered = dict((text, when) for when, text in reversed(radio.answers()))[answer]
        received = dict((command, when) for when, command in reversed(radio.log_lines()))
        self.assertLessEqual(answered, received[start_forms[0]])

    def check_ts890(self, silent):
        radio = self.start(24, silent)
        before = radio.ask("AG;"), radio.ask("SQ;")
        self.wait_connected(timeout=15)
        self.check_identified_first(radio, "ID024;", ["OM01;", "SH0018;", "TO0;"])
        commands = radio.commands()
        self.assertEqual([c for c in commands if OLDER_FAMILY_FORM.match(c)], [], commands)
        self.assertEqual((radio.ask("AG;"), radio.ask("SQ;")), before)

    def check_ts2000(self, silent):
        radio = self.start(19, silent)
        self.wait_connected(timeout=15)
        self.check_identified_first(radio, "ID019;", ["MD1;", "SH07;", "CT0;"])

    def test_ts890_gets_none_of_the_older_forms(self):
        self.check_ts890(silent=False)

    def test_ts890_without_sound_or_voice(self):
        self.check_ts890(silent=True)

    def test_radio_the_panel_switches_on_is_waited_for(self):
        # Off at the start, switched on by the panel (PowCtl=1), and 1.5 s late with its first
        # answer after that, as a radio just switched on is: the wait covers it.
        self.config([line if not line.startswith("PowCtl=") else "PowCtl=1"
                     for line in SAMPLE_CONFIG])
        radio = self.start_radio(24, off=True, wake_delay_ms=1500)
        self.start_panel()
        self.wait_connected(timeout=15)
        commands = radio.commands()
        self.assertEqual(commands[:2], ["Poweron;", "PS1;"], commands)
        self.assertEqual(commands[2:8], ["ID;", "IF;", "FA00007100000;", "OM01;", "SH0018;", "TO0;"])
        self.assertEqual([c for c in commands if OLDER_FAMILY_FORM.match(c)], [], commands)

    def test_ts2000_gets_the_older_forms_once_it_has_answered(self):
        self.check_ts2000(silent=False)

    def test_ts2000_without_sound_or_voice(self):
        self.check_ts2000(silent=True)


class SilentRadioTest(PanelCase):
    def test_a_radio_that_never_answers_gives_nc_and_no_model_form(self):
        self.config()
        radio = self.start_radio(24)
        radio.control("silence on")
        self.start_panel()
        started = time.time()
        self.assertEqual(self.said("f"), ["nc"])
        # The identity is given up after its bound; the key waited no longer than that.
        self.assertLess(time.time() - started, IDENTITY_WAIT + 2.0)
        # Until the radio says which model it is, the poll asks only for the frequency.
        self.assertTrue(wait_for(lambda: radio.commands().count("FA;") >= 4), radio.commands())
        commands = radio.commands()
        self.assertEqual(commands[:3], ["ID;", "RX;", "FA00007100000;"], commands)
        self.assertEqual(set(commands[3:]), {"FA;"}, commands)


if __name__ == "__main__":
    unittest.main()
