"""Every model the panel knows, each on an emulated radio of its own identity: the radio
refuses no command the panel sends, and after the first contact and the keys its settings are
what they were plus what the keys asked. Also a radio switched on after the panel started,
and F after the radio moved to another band."""
import subprocess
import unittest

from harness import CATSIM, PanelCase, Scratch, wait_for
from test_panel_startup import af_gain_query

# A catsim from before its per-model forms answers the TS-990 and TS-890 as one radio, in forms
# neither of them takes; its --help does not list the models.
MODEL_FORMS = "Models:" in subprocess.run([CATSIM, "--help"], capture_output=True,
                                          text=True).stdout
NO_MODEL_FORMS = "this catsim does not answer each model in its own forms"

MODELS = (19, 20, 21, 22, 23, 24, 100)

# How to read each setting back from the emulated radio: the TS-990 names its main receiver,
# the TS-890 has one receiver and no receiver digit.
PREAMP_QUERY = {22: "PA0;"}
SQUELCH_QUERY = {24: "SQ;"}
MODE_QUERY = {22: "OM0;", 24: "OM0;"}
# The answer with the preamplifier on.
PREAMP_ON = {22: "PA01;", 24: "PA1;"}


@unittest.skipUnless(MODEL_FORMS, NO_MODEL_FORMS)
class EveryModelTest(PanelCase):
    def refusals(self):
        """Answers of "?;" in the panel's traffic log."""
        return [line for line in self.traffic() if line.startswith("RX=") and "?;" in line]

    def test_no_command_refused_and_the_radio_holds_what_the_keys_asked(self):
        for radio_id in MODELS:
            with self.subTest(radio_id=radio_id):
                try:
                    self.check_model(radio_id)
                finally:
                    self._end_panel(self.panel)
                    self.radio.stop()

    def check_model(self, radio_id):
        self.scratch = Scratch()  # a folder of its own for each panel start
        self.addCleanup(self.scratch.cleanup)
        self.config()
        radio = self.start_radio(radio_id)
        reduced = radio_id == 100
        af_query = af_gain_query(radio_id)
        squelch_query = SQUELCH_QUERY.get(radio_id, "SQ0;")
        before = {"af": radio.ask(af_query), "squelch": radio.ask(squelch_query)}
        self.assertTrue(before["af"].startswith("AG"), before)

        self.start_panel()
        self.wait_connected()
        # F speaks where the radio is; F1 switches the preamplifier on (the 40 m row has it
        # off), F9 the monitor off (the radio reported its level, so the panel holds it on).
        self.assertEqual(self.said("f"), ["delay", "7", "point", "1", "mhz", "lsb"])
        self.assertEqual(self.said("F1"), ["na"] if reduced else ["preamp", "on"])
        self.assertEqual(self.said("F9"), ["na"] if reduced else ["mon", "off"])
        # The next frequency answer the panel reads comes after any refusal of the keys'
        # commands.
        start = len(self.traffic())
        radio.wait_for_command("FA;", since=len(radio.commands()))
        self.assertTrue(wait_for(lambda: any(line.startswith("RX=") and "FA0" in line
                                             for line in self.traffic()[start:])))

        traffic = self.traffic()
        self.assertEqual(self.refusals(), [], "\n".join(traffic))
        self.assertEqual(radio.ask(af_query), before["af"])
        if not reduced:
            self.assertEqual(radio.ask(squelch_query), before["squelch"])
            self.assertEqual(radio.ask(PREAMP_QUERY.get(radio_id, "PA;")),
                             PREAMP_ON.get(radio_id, "PA10;"))
            self.assertEqual(radio.ask("ML;"), "ML000;")
        mode = MODE_QUERY.get(radio_id, "MD;")
        self.assertEqual(radio.ask(mode), mode[:-1] + "1;")  # the start band's LSB

        self.assertEqual(self.quit_panel(), 0)


@unittest.skipUnless(MODEL_FORMS, NO_MODEL_FORMS)
class LateRadioTest(PanelCase):
    def test_radio_switched_on_after_the_panel_started_gets_its_own_forms(self):
        self.config()
        radio = self.start_radio(22, off=True)
        self.start_panel()
        self.assertTrue(radio.wait_for_command("ID;"))
        self.assertTrue(radio.wait_for_command("FA;", since=radio.commands().index("ID;")))
        since = len(radio.commands())
        radio.control("on")
        self.wait_connected()

        commands = radio.commands(since)
        read = commands.index("ID;")
        self.assertEqual(commands[read:read + 6],
                         ["ID;", "AG0;", "RG0255;", "PA00;", "RA00;", "NB00;"], commands)
        self.assertIn("PR0;", commands[read:])
        self.assertEqual([line for line in self.traffic() if "?;" in line], [])
        # The poll asks the TS-990's main-receiver S-meter.
        self.assertTrue(radio.wait_for_command("SM0;", since=since + read))


class BandChangeTest(PanelCase):
    def test_f_after_the_radio_moved_to_another_band(self):
        self.config()
        radio = self.start_radio(24)
        self.start_panel()
        self.wait_connected()
        start = len(self.traffic())
        # One answer from the new band moves the band but writes no band row yet.
        radio.control("vfo 6100000")
        self.wait_traffic("RX=FA00006100000;", start=start)
        self.assertEqual(self.said("f"), ["delay", "6", "point", "1", "mhz", "lsb"])
        radio.control("vfo 21250000")
        self.assertEqual(self.said("f"), ["delay", "2", "1", "point", "2", "5", "mhz", "lsb"])
        self.assertTrue(wait_for(lambda: "RX=FA00021250000;" in self.traffic()[start:]))


if __name__ == "__main__":
    unittest.main()
