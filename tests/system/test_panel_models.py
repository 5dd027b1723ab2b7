"""Every model the panel knows, each on an emulated radio of its own identity: the radio
refuses no command the panel sends, and after the first contact and the keys its settings are
what they were plus what the keys asked, key by key. Also a radio switched on after the panel
started, and F after the radio moved to another band."""
import subprocess
import unittest

from catsim_helper import catsim_models
from harness import CATSIM, PanelCase, Scratch, wait_for
from test_panel_entries import POLL_QUESTIONS, EntryCase, keys
from test_panel_startup import af_gain_query

# A catsim from before its per-model forms answers the TS-990 and TS-890 as one radio, in forms
# neither of them takes; its --help does not list the models.
MODEL_FORMS = "Models:" in subprocess.run([CATSIM, "--help"], capture_output=True,
                                          text=True).stdout
NO_MODEL_FORMS = "this catsim does not answer each model in its own forms"

MODELS = tuple(number for number, _ in catsim_models()) if MODEL_FORMS else ()

# How to read each setting back from the emulated radio: the TS-990 names its main receiver,
# the TS-890 has one receiver and no receiver digit.
PREAMP_QUERY = {22: "PA0;"}
SQUELCH_QUERY = {24: "SQ;"}
MODE_QUERY = {22: "OM0;", 24: "OM0;"}
# The answer with the preamplifier on.
PREAMP_ON = {22: "PA01;", 24: "PA1;"}
NEWER = (22, 24)
# The menu item the N key reads.
MENU_NUMBER = {22: "00011", 24: "00011"}
# The mode digits M steps through from LSB: USB, CW, AM, LSB.
MODE_CYCLE = {100: "231"}  # the reduced set steps past AM
DEFAULT_MODE_CYCLE = "2351"
# The TS-990's transmit monitor has a switch of its own, off at the start (its level is ML):
# F9 switches it on. Elsewhere the reported level holds the monitor on and F9 switches it off.
MONITOR_AFTER_F9 = {22: (["mon", "on"], "MO0;", "MO01;")}
DEFAULT_MONITOR_AFTER_F9 = (["mon", "off"], "ML;", "ML000;")
# Where RF gain stands after R, Up (already at the top) and Down.
RF_AFTER = {20: "RG080;", 22: "RG0235;"}
RF_QUERY = {22: "RG0;"}
# Where the power stands after P, Up and Down from 100 W: the 200 W radio goes up and back;
# the TS-480 cannot be told from its identity, and the emulated one is the 100 W SAT, which
# refuses 110 W.
POWER_AFTER = {22: "PC100;"}


def split_off_forms(radio_id):
    """(question, answer) that show the radio transmitting on VFO A again."""
    forms = [("FT;", "FT0;")]
    if radio_id in NEWER:
        forms.append(("TB;", "TB0;"))
    return forms


def walk_steps(radio_id):
    """The keys of one model's walk: (typed text or key names, what catsim must show after
    them). A check is ("ask", question, answer); ("set", code) for a setting the keys changed
    (code: its first two letters); ("back", code) for a setting put back from where the
    previous "set" of code left it; ("there and back", code) for a setting stepped up and back
    down to where it was."""
    reduced = radio_id == 100
    newer = radio_id in NEWER
    steps = [
        (["p", "Up", "Down"], [] if reduced else [("ask", "PC;", POWER_AFTER.get(radio_id,
                                                                                 "PC090;"))]),
        (["a", "Up", "Down"], [("there and back", "AG")]),
        (["r", "Up", "Down"], [("ask", RF_QUERY.get(radio_id, "RG;"),
                                "RG054;" if reduced else RF_AFTER.get(radio_id, "RG235;"))]),
    ]
    if not reduced:
        steps.append((["w", "Up", "Down"], [("there and back", "SH")]))
        # In LSB: processor, then attenuator, noise blanker, noise reduction, notch, VOX.
        for key, code in (("F7", "PR"), ("F2", "RA"), ("F3", "NB"), ("F4", "NR"), ("F5", "NT"),
                          ("F8", "VX")):
            steps += [([key], [("set", code)]), ([key], [("back", code)])]
    mode = MODE_QUERY.get(radio_id, "MD;")
    for digit in MODE_CYCLE.get(radio_id, DEFAULT_MODE_CYCLE):
        steps.append((["m"], [("ask", mode, mode[:-1] + digit + ";")]))
    # Split on and off: afterwards the radio transmits on VFO A again.
    steps.append((["v"], [("ask", "TB;", "TB1;")] if newer else
                  [("ask", "FT;", "FT2;" if reduced else "FT1;")]))
    steps.append((["v"], [("ask", q, a) for q, a in split_off_forms(radio_id)]))
    # Transmit and back, the tune carrier on and off.
    steps += [(["space"], [("set", "TX")]), (["space"], [("back", "TX")])]
    if not reduced:
        steps += [(["t"], [("set", "AC")]), (["t"], [("ask", "AC;", "AC110;")])]
        # Microphone gain one step up; F ends the gain state.
        steps.append((["F11", "Up", "f"], [("ask", "MG;", "MG051;")]))
        # The keyer: CW and back to LSB.
        steps += [(["k"], [("ask", mode, mode[:-1] + "3;")]),
                  (["k"], [("ask", mode, mode[:-1] + "1;")])]
        # CW zero-beat.
        steps += [(["m", "m"], [("ask", mode, mode[:-1] + "3;")]), (["z"], [("set", "CA")]),
                  (["m", "m"], [("ask", mode, mode[:-1] + "1;")])]
        # The tone in FM on 2 m, then back to 40 m.
        tone = ("TO;", "TO1;") if newer else ("CT;", "CT1;")
        steps += [("e145.5\n", [("ask", mode, mode[:-1] + "4;")]), ("i08\n", [("ask",) + tone]),
                  ("e7.1\n", [("ask", mode, mode[:-1] + "1;")])]
        steps.append(("n%s\n\n" % MENU_NUMBER.get(radio_id, "031"), []))
    return steps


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
        # off), F9 the monitor over.
        monitor_words, monitor_query, monitor_answer = MONITOR_AFTER_F9.get(
            radio_id, DEFAULT_MONITOR_AFTER_F9)
        self.assertEqual(self.said("f"), ["delay", "7", "point", "1", "mhz", "lsb"])
        self.assertEqual(self.said("F1"), ["na"] if reduced else ["preamp", "on"])
        self.assertEqual(self.said("F9"), ["na"] if reduced else monitor_words)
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
            self.assertEqual(radio.ask(monitor_query), monitor_answer)
        mode = MODE_QUERY.get(radio_id, "MD;")
        self.assertEqual(radio.ask(mode), mode[:-1] + "1;")  # the start band's LSB

        self.walk(radio, radio_id)
        self.check_split_on_a_free_frequency(radio, radio_id)
        if not reduced:
            self.check_keyer_restores_break_in(radio, radio_id)
        self.assertEqual(self.quit_panel(), 0)

    def typed(self, typed):
        """The words spoken for typed text, and the commands the radio read for it (the poll's
        questions left out)."""
        since = len(self.radio.commands())
        words = self.said(*keys(typed))
        self.wait_radio_caught_up()
        return words, [c for c in self.radio.commands(since) if c not in POLL_QUESTIONS]

    def check_split_on_a_free_frequency(self, radio, radio_id):
        """12 MHz is in no band row; the silent radio keeps the poll from placing it in the
        general-coverage row, so V meets the free frequency."""
        radio.control("silence on")
        try:
            words, _ = self.typed("e12\n")
            self.assertEqual(words[-1], "ok", words)
            words, commands = self.typed("v")
            self.assertEqual([w for w in words if w != "delay"], ["split", "invalid"])
            self.assertEqual(commands, [])
        finally:
            radio.control("silence off")
        self.assertEqual([q for q, a in split_off_forms(radio_id) if radio.ask(q) != a], [])
        self.typed("e7.1\n")

    def check_keyer_restores_break_in(self, radio, radio_id):
        """Break-in switched on in CW, then K in USB: CW with break-in off while the speed is
        set, and K again restores USB and switches break-in on in the model's form."""
        newer = radio_id in NEWER
        switch = "BI" if newer else "VX"
        mode = MODE_QUERY.get(radio_id, "MD;")
        self.typed("mm")  # USB, CW
        self.assertEqual(self.said("F8"), ["bkin", "on"])
        self.assertEqual(radio.ask(switch + ";"), switch + "1;")
        self.typed("mmm")  # AM, LSB, USB
        self.assertEqual(radio.ask(mode), mode[:-1] + "2;")
        words, commands = self.typed("k")
        self.assertEqual([w for w in words if w != "delay"][:2], ["ks", "on"])
        self.assertIn(switch + "0;", commands)
        self.assertEqual(radio.ask(mode), mode[:-1] + "3;")
        words, commands = self.typed("k")
        self.assertEqual(words[:2], ["ks", "off"])
        self.assertEqual(commands[-1], switch + "1;", commands)
        self.assertEqual(radio.ask(mode), mode[:-1] + "2;")
        self.assertEqual(radio.ask(switch + ";"), switch + "1;")
        self.assertEqual(radio.refusals(), [])

    def walk(self, radio, radio_id):
        """Types each step's keys and checks that the radio refused none of the commands they
        sent and holds what they asked."""
        last_set = {}
        for typed, checks in walk_steps(radio_id):
            since = len(radio.changes())
            refused = len(radio.refusals())
            self.said(*(keys(typed) if isinstance(typed, str) else typed))
            self.wait_radio_caught_up()
            step = "%r on %d" % (typed, radio_id)
            self.assertEqual(radio.refusals()[refused:], [], step)
            changes = radio.changes()[since:]
            for check in checks:
                if check[0] == "ask":
                    self.assertEqual(radio.ask(check[1]), check[2], step)
                    continue
                code = check[1]
                mine = [c for c in changes if c[0].startswith(code)]
                if check[0] == "set":
                    self.assertTrue(mine, "%s changed no %s: %s" % (step, code, changes))
                    last_set[code] = mine
                elif check[0] == "back":
                    undone = [(name, new, old) for name, old, new in reversed(last_set[code])]
                    self.assertEqual(mine, undone, step)
                else:  # there and back: up one step, then down to where it was
                    self.assertEqual(len(mine), 2, "%s: %s" % (step, changes))
                    self.assertEqual((mine[0][0], mine[0][2]), (mine[1][0], mine[1][1]), step)
                    self.assertEqual(mine[1][2], mine[0][1], step)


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

        # The radio keeps its own frequency (14.2 MHz) and mode (USB), asked first: the filter
        # and tone the set-up could not send without an identity follow in the TS-990's forms,
        # for the 20 m row (its preamplifier on), never the start band's LSB; then the
        # settings read.
        commands = radio.commands(since)
        read = commands.index("ID;")
        self.assertEqual(commands[read:read + 9],
                         ["ID;", "IF;", "OM0;", "OM02;", "SH007;", "TO0;", "AG0;", "RG0255;",
                          "PA01;"], commands)
        self.assertEqual(radio.ask("OM0;"), "OM02;")
        self.assertEqual(radio.ask("FA;"), "FA00014200000;")
        self.assertIn("PR0;", commands[read:])
        self.assertEqual([line for line in self.traffic() if "?;" in line], [])
        # The poll asks the TS-990's main-receiver S-meter.
        self.assertTrue(radio.wait_for_command("SM0;", since=since + read))


@unittest.skipUnless(MODEL_FORMS, NO_MODEL_FORMS)
class ModelRangesTest(EntryCase):
    """Ranges and forms where the models differ, against the emulated radio of each."""

    def test_ts2000_keyer_stops_at_ten(self):
        radio = self.start(19)
        self.assertEqual(self.typed("k")[0][:2], ["ks", "on"])  # the radio's 20 WPM
        for speed in range(19, 10, -1):  # each step says the new speed
            self.assertEqual(self.typed(["Down"])[0], list(str(speed)))
        for _ in range(2):
            words, commands = self.typed(["Down"])
            self.assertEqual(words, ["min"])
            self.assertEqual(commands, ["KS010;", "KS;"])
        self.assertEqual(radio.ask("KS;"), "KS010;")
        self.assertEqual(self.typed("k")[0][:5], ["ks", "off", "1", "0", "wpm"])
        self.assertEqual(radio.refusals(), [])

    def test_ts2000_bandwidth_index_seven_is_two_point_eight(self):
        radio = self.start(19)
        self.assertEqual(radio.ask("SH;"), "SH07;")  # the start band's LSB filter
        self.assertEqual(self.typed("w")[0], ["bw", "2", "point", "8", "khz"])

    def test_ts990_tone_names_the_main_receiver(self):
        radio = self.start(22)
        self.typed("e145.5\n")  # the 2 m row: FM narrow
        self.assertEqual(radio.ask("OM0;"), "OM04;")
        words, commands = self.typed("i08\n")
        self.assertEqual(words, ["ec", "0", "8", "ctcss", "on"])
        self.assertEqual(commands, ["TN008;", "TN0;", "CN008;", "TO1;"])
        self.assertEqual((radio.ask("TN0;"), radio.ask("CN0;"), radio.ask("TO;")),
                         ("TN008;", "CN008;", "TO1;"))
        self.assertEqual(radio.refusals(), [])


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
