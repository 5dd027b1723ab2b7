"""catsim, the emulated radio: its answer forms, control lines, speed gating and log."""
import errno
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from catsim_helper import CATSIM, Catsim, Line, catsim_models, seconds


class CatsimCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="catsim-test-")
        self.radios = []
        self.lines = []

    def tearDown(self):
        for line in self.lines:
            try:
                line.close()
            except OSError:
                pass
        for radio in self.radios:
            radio.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def radio(self, port=3, **options):
        radio = Catsim(self.folder, port=port, **options).start()
        self.radios.append(radio)
        return radio

    def line(self, radio, speed=9600):
        line = Line(radio.link, speed, radio)
        self.lines.append(line)
        return line


class AnswerForms(CatsimCase):
    # Per model: (what is written, what comes back, the settings it changes). "" means no
    # answer at all. A wrong form or width gets "?;" and changes nothing; a query changes
    # nothing. Cases run in order on one radio, so later ones see earlier settings.
    CASES = {
        19: [  # TS-2000: main and sub receiver, tones 01-39, satellite read
            ("ID;", "ID019;", ()),
            ("AG0;", "AG0100;", ()),
            ("AG0200;AG0;", "AG0200;", {"AG0"}),
            ("AG1050;AG1;", "AG1050;", {"AG1"}),
            ("AG;", "?;", ()),
            ("AG020;", "?;", ()),
            ("AG0256;", "?;", ()),
            ("SQ0;", "SQ0000;", ()),
            ("SM0;SM1;", "SM00000;SM10000;", ()),
            ("SM;", "?;", ()),
            ("PA1;PA;", "PA10;", {"PA"}),
            ("RA01;RA;", "RA0100;", {"RA"}),
            ("RA1;", "?;", ()),
            ("NB1;NB;", "NB1;", {"NB"}),
            ("NB2;", "?;", ()),
            ("SH11;SH;", "SH11;", {"SH/0"}),
            ("SH12;", "?;", ()),
            ("ML009;ML;", "ML009;", {"ML"}),
            ("ML010;", "?;", ()),
            ("KS009;", "?;", ()),
            ("TN00;", "?;", ()),
            ("TN39;TN;", "TN39;", {"TN"}),
            ("EX0010000;", "EX00100003;", ()),
            ("EX001;", "?;", ()),
            ("EX00100002;EX0010000;", "EX00100002;", {"EX001"}),
            ("TX1;", "", {"TX"}),
            ("RX1;", "", {"TX"}),
            ("TX2;", "?;", ()),
            ("SA;", "SA000000        ;", ()),
            ("OM0;", "?;", ()),
            ("MD8;", "?;", ()),
            ("RM;", "RM10000;", ()),  # one meter at a time
            ("RM3;RM;", "RM30000;", {"RM"}),
            ("RM4;", "?;", ()),
            ("MD6;SH;", "SH11;", {"MD"}),  # FSK shares the SSB high cut
            ("MD3;SH;", "?;", {"MD"}),  # CW has none
            ("PC000;PC;", "PC005;", {"PC"}),
        ],
        20: [  # TS-480SAT: one receiver, RF gain to 100, 100 W
            ("AG0;", "AG0100;", ()),
            ("AG1;", "?;", ()),
            ("RG;", "RG100;", ()),
            ("RG050;RG;", "RG050;", {"RG"}),
            ("RG101;", "?;", ()),
            ("SM0;", "SM00000;", ()),
            ("RM;", "RM10000;RM20000;RM30000;", ()),
            ("PC050;PC200;PC;", "PC100;", {"PC"}),
            ("SH13;SH;", "SH13;", {"SH/0"}),
            ("SH14;", "?;", ()),
            ("KS010;KS;", "KS010;", {"KS"}),
            ("KS004;", "?;", ()),
            ("TX2;", "", {"TX"}),
            ("RX0;", "?;", ()),
            ("RX;", "", {"TX"}),
            ("SA;", "?;", ()),
            ("SF0;", "?;", ()),
            ("DA;", "?;", ()),
            ("TN42;TN;", "TN42;", {"TN"}),
        ],
        21: [  # TS-590S
            ("ID;", "ID021;", ()),
            ("FA00014250000;", "", {"FA"}),
            ("FA;", "FA00014250000;", ()),
            ("FA123;", "?;", ()),
            ("MD3;MD;", "MD3;", {"MD"}),
            ("FA;MD;ID;", "FA00014250000;MD3;ID021;", ()),
            ("SH;", "?;", ()),  # no high cut in CW
            ("FW0500;FW;", "FW0500;", {"FW/0"}),
            ("MD5;SH;", "SH03;", {"MD"}),
            ("SH04;", "?;", ()),
            ("MD2;SH13;SH;", "SH13;", {"MD", "SH/0"}),
            ("SH14;", "?;", ()),
            ("NB2;NB;", "NB2;", {"NB"}),
            ("ML009;ML;", "ML009;", {"ML"}),
            ("ML010;", "?;", ()),
            ("PC050;PC200;PC;", "PC100;", {"PC"}),
            ("PC05;", "?;", ()),
            ("EX0050000;", "EX005000005;", ()),
            ("EX00500001;", "?;", ()),
            ("TN42;TN;", "TN42;", {"TN"}),
            ("TN43;", "?;", ()),
            ("CN42;", "?;", ()),
            ("SF0;", "?;", ()),
            ("OM0;", "?;", ()),
            ("ZZ;", "?;", ()),
            ("fa;", "?;", ()),
        ],
        23: [  # TS-590SG: wider monitor range, SF
            ("ML020;ML;", "ML020;", {"ML"}),
            ("ML021;", "?;", ()),
            ("SF0;", "SF0000142000002;", ()),
            ("SF1000070740001;FB;MD;", "FB00007074000;MD1;", {"FB", "MD"}),
            ("SF100007074000;", "?;", ()),
        ],
        22: [  # TS-990S: OM only, receiver digit everywhere, one selected meter
            ("ID;", "ID022;", ()),
            ("MD;", "?;", ()),
            ("MD2;", "?;", ()),
            ("OM05;OM0;", "OM05;", {"MD"}),
            ("OM13;OM1;", "OM13;", {"OM1"}),
            ("AG0;", "AG0100;", ()),
            ("AG;", "?;", ()),
            ("RG1;", "RG1255;", ()),
            ("SQ0;", "SQ0000;", ()),
            ("SM0;", "SM00000;", ()),
            ("SM;", "?;", ()),
            ("PA01;PA0;", "PA01;", {"PA0"}),
            ("PA;", "?;", ()),
            ("RA03;RA0;", "RA03;", {"RA0"}),
            ("RA04;", "?;", ()),
            ("NB02;NB0;", "NB02;", {"NB0"}),
            ("SH0;", "SH002;", ()),  # AM: 4000 Hz
            ("PC200;PC;", "PC050;", {"PC"}),  # AM takes at most 50 W
            ("RM;", "RM10000;", ()),
            ("RM21;RM;", "RM20000;", {"RM"}),
            ("RM2;", "?;", ()),
            ("RM61;", "?;", ()),
            ("NR01;NR0;", "NR01;", {"NR0"}),
            ("NR;", "?;", ()),
            ("NT01;NT0;", "NT01;", {"NT0"}),
            ("NT;", "?;", ()),
            ("EX00011;", "EX00011 000;", ()),
            ("EX000110000;", "?;", ()),
            ("RX0;", "?;", ()),
            ("TB1;TB;", "TB1;", {"FT"}),
            ("FR2;", "?;", ()),
            ("CA01;", "", {"CA"}),
        ],
        24: [  # TS-890S: one receiver without a receiver digit, MD and OM, meters by switch
            ("ID;", "ID024;", ()),
            ("AG;", "AG100;", ()),
            ("AG0;", "?;", ()),
            ("AG050;AG;", "AG050;", {"AG"}),
            ("SQ;", "SQ000;", ()),
            ("SQ0;", "?;", ()),
            ("RG;", "RG255;", ()),
            ("SM;", "SM0000;", ()),
            ("SM0;", "?;", ()),
            ("PA1;PA;", "PA1;", {"PA"}),
            ("PA10;", "?;", ()),
            ("RA3;RA;", "RA3;", {"RA"}),
            ("RA01;", "?;", ()),
            ("NB1;", "NB10;", ()),
            ("NB11;NB1;", "NB11;", {"NB1"}),
            ("NB;", "?;", ()),
            ("NL1015;NL1;", "NL1015;", {"NL1"}),
            ("MD;", "MD2;", ()),
            ("MDD;OM0;", "OM0D;", {"MD"}),
            ("MD8;", "?;", ()),
            ("OM03;OM0;", "OM03;", {"MD"}),
            ("SH0;", "SH0080;", ()),  # in CW the shift, 080 = 0 Hz
            ("OM02;SH0;", "SH0024;", {"MD"}),  # 3000 Hz
            ("RM;", "RM10000;RM20000;RM30000;", ()),
            ("RM10;RM30;RM;", "RM20000;", {"RM"}),
            ("RM20;RM;", "", {"RM"}),  # no meter switched on: nothing to answer
            ("RM11;RM21;RM31;", "", {"RM"}),
            ("RM2;", "?;", ()),
            ("RM71;", "?;", ()),
            ("EX00011;", "EX00011 000;", ()),
            ("EX00011 001;EX00011;", "EX00011 001;", {"EX00011"}),
            ("EX00011 1;", "?;", ()),
            ("EX011;", "?;", ()),
            ("ML020;ML;", "ML020;", {"ML"}),
            ("TO3;TO;", "TO3;", {"TO"}),
            ("CT;", "?;", ()),
            ("FR2;", "?;", ()),
            ("FR1;FT0;TB;", "TB1;", {"FR", "FT"}),
            ("TB0;FT;", "FT1;", {"FT"}),
            ("RX0;", "?;", ()),
            ("TX2;", "", {"TX"}),
            ("RX;", "", {"TX"}),
            ("CA1;", "", {"CA"}),
            ("CA01;", "?;", ()),
            ("PC050;PC150;PC;", "PC100;", {"PC"}),
            # AM takes at most 25 W; the power stays where it was set when the mode changes.
            ("OM05;PC100;PC;", "PC025;", {"MD", "PC"}),
            ("OM02;PC;", "PC025;", {"MD"}),
            ("PC100;PC;", "PC100;", {"PC"}),
        ],
        100: [  # the reduced radio
            ("ID;", "ID100;", ()),
            ("SM;", "SM000;", ()),
            ("SW;", "SW10;", ()),
            ("NB1;", "?;", ()),
            ("AC;", "?;", ()),
            ("EX0010000;", "?;", ()),
            ("RM;", "?;", ()),
            ("PC101;", "?;", ()),
        ],
    }

    # The forms and ranges the review against docs/radio-commands.md corrected, as CASES.
    REVIEWED = {
        19: [  # TS-2000: no 1500 Hz CW filter, filter numbers in SSB and FM, RX per receiver
            ("FW1500;", "?;", ()),  # USB has filter numbers 0-2
            ("FW0002;FW;", "FW0002;", {"FW/2"}),
            ("MD3;FW1500;", "?;", {"MD"}),
            ("FW2500;", "?;", ()),
            ("FW0250;", "?;", ()),
            ("FW2000;FW;", "FW2000;", {"FW/0"}),
            ("MD4;FW0000;FW;", "FW0000;", {"MD", "FW/4"}),  # FM narrow
            ("FW0002;", "?;", ()),
            ("MD6;FW1500;FW;", "FW1500;", {"MD", "FW/1"}),
            ("KS010;KS;", "KS010;", {"KS"}),
            ("TN40;", "?;", ()),
            ("CN00;", "?;", ()),
            ("TX0;RX0;", "", {"TX"}),
            ("NT1;NT;", "NT1;", {"NT"}),  # beat cancel on/off, no width digit
            ("NT10;", "?;", ()),
            ("RL09;RL;", "RL09;", {"RL"}),
            ("RL10;", "?;", ()),
        ],
        20: [  # TS-480: the TS-2000's CW filters, "RX;" alone, SAT power
            ("FW1500;", "?;", ()),
            ("MD3;FW1500;", "?;", {"MD"}),
            ("FW1000;FW;", "FW1000;", {"FW/0"}),
            ("KS060;KS;", "KS060;", {"KS"}),
            ("TX0;RX0;", "?;", {"TX"}),
            ("RX;", "", {"TX"}),
            ("NT2;", "?;", ()),
            ("RL10;", "?;", ()),
            ("MD5;PC100;PC;", "PC025;", {"MD", "PC"}),  # AM 25 W
        ],
        21: [  # TS-590S: FW only in CW, FSK and FM
            ("FW1500;", "?;", ()),
            ("MD3;FW2500;FW;", "FW2500;", {"MD", "FW/0"}),
            ("FW2600;", "?;", ()),
            ("MD2;SH11;SH;", "SH11;", {"MD", "SH/0"}),  # 3400 Hz
            ("TX0;RX0;", "?;", {"TX"}),
            ("RX;", "", {"TX"}),
            ("NT20;NT;", "NT20;", {"NT"}),  # notch P1 P2
            ("RL10;RL;", "RL10;", {"RL"}),
            ("MD5;PC100;PC;", "PC025;", {"MD", "PC"}),
        ],
        23: [  # TS-590SG
            ("FW0500;", "?;", ()),
            ("RX0;", "?;", ()),
        ],
        22: [  # TS-990S: receiver digit on tones and NR level, SH0/SL0 tables per mode, no FW
            ("TN08;", "?;", ()),
            ("TN012;TN0;", "TN012;", {"TN0"}),
            ("CN08;", "?;", ()),
            ("CN141;CN1;", "CN141;", {"CN1"}),
            ("CN042;", "?;", ()),
            ("RL1;", "?;", ()),
            ("RL105;", "?;", ()),
            ("RL1007;RL10;", "RL1007;", {"RL10"}),
            ("RL1000;", "?;", ()),
            ("MO01;MO0;", "MO01;", {"MO0"}),
            ("OM01;SH0;", "SH010;", {"MD"}),
            ("SH018;", "?;", ()),
            ("SH013;SH0;", "SH013;", {"SH0/0"}),
            ("SL012;", "?;", ()),
            ("PC200;PC;", "PC200;", {"PC"}),
            ("FW1500;", "?;", ()),
            # CW: SL0 the width 00-13 (50 to 2500 Hz), SH0 the shift 00-32.
            ("OM03;FW1500;", "?;", {"MD"}),
            ("SL013;SL0;", "SL013;", {"SL0/3"}),
            ("SL014;", "?;", ()),
            ("SH032;SH0;", "SH032;", {"SH0/3"}),
            ("SH033;", "?;", ()),
            ("OM04;SH0;", "SH012;", {"MD"}),  # FM: 4000 Hz
            ("FW0001;", "?;", ()),
            ("OM06;SL005;SL0;", "SL005;", {"MD", "SL0/4"}),  # FSK width 00-05
            ("SL006;", "?;", ()),
            ("SH0;", "?;", ()),
            ("OM0A;SL011;SL0;", "SL011;", {"MD", "SL0/5"}),  # PSK width 00-11
            ("OM0N;OM0;", "OM0N;", {"MD"}),  # AM-D3
            ("KS004;KS;", "KS004;", {"KS"}),
        ],
        24: [  # TS-890S: "SH0" + 3 digits, "SL0" + 2, index tables per mode, no FW
            ("OM01;SH018;", "?;", {"MD"}),
            ("SH0018;SH0;", "SH0018;", {"SH0/0"}),  # 2400 Hz
            ("SH0027;SH0;", "SH0027;", {"SH0/0"}),  # 5000 Hz
            ("SH0028;", "?;", ()),
            ("SL021;SL0;", "SL021;", {"SL0/0"}),  # 2000 Hz
            ("SL022;", "?;", ()),
            ("SL0021;", "?;", ()),
            ("FW1500;", "?;", ()),
            # CW: SL0 the width 00-18 (50 to 2500 Hz), SH0 the shift 000-160.
            ("OM03;FW0250;", "?;", {"MD"}),
            ("SL018;SL0;", "SL018;", {"SL0/3"}),
            ("SL019;", "?;", ()),
            ("SH0160;SH0;", "SH0160;", {"SH0/3"}),
            ("SH0161;", "?;", ()),
            ("OM04;SH0023;SH0;", "SH0023;", {"MD", "SH0/2"}),  # FM 1000-5000 Hz
            ("SH0024;", "?;", ()),
            ("OM05;SH0013;SL003;SL0;", "SL003;", {"MD", "SH0/1", "SL0/1"}),  # AM
            ("SH0014;", "?;", ()),
            ("OM06;SL007;SL0;", "SL007;", {"MD", "SL0/4"}),  # FSK width 00-07
            ("SL008;", "?;", ()),
            ("OM0B;SL025;SL0;", "SL025;", {"MD", "SL0/5"}),  # PSK-R width 00-25
            ("SH0;", "?;", ()),
            ("FW0000;", "?;", ()),
            ("TN50;TN;", "TN50;", {"TN"}),  # 1750 Hz
            ("TN51;", "?;", ()),
            ("CN49;CN;", "CN49;", {"CN"}),
            ("CN50;", "?;", ()),
            ("RX0;", "?;", ()),
            ("AC000;", "?;", ()),  # P1 is always 1 in a set: "AC100;" is off
            ("AC100;AC;", "AC100;", {"AC"}),
            ("AC110;AC;", "AC110;", {"AC"}),
        ],
    }

    def run_table(self, table):
        radios = {}
        for port, number in enumerate(table, start=1):
            radio = self.radio(port=port, radio_id=number, delay_ms=0)
            radios[number] = (radio, self.line(radio))
        for number, cases in table.items():
            radio, line = radios[number]
            for sent, expected, changed in cases:
                with self.subTest(id=number, sent=sent):
                    changes_before = len(radio.changes())
                    refusals_before = len(radio.refusals())
                    self.assertEqual(line.exchange(sent, quiet=0.06), expected)
                    self.assertEqual({name for name, _, _ in radio.changes()[changes_before:]},
                                     set(changed))
                    refused = radio.refusals()[refusals_before:]
                    self.assertEqual(bool(refused), "?;" in expected, refused)

    def test_answers_in_the_radios_own_forms(self):
        self.run_table(self.CASES)

    def test_reviewed_forms_and_ranges(self):
        self.run_table(self.REVIEWED)

    # Per model: the S-meter question and the SWR question with their answers at the top of
    # the model's scale (TS-480 20, TS-2000 and TS-590 30, TS-890S and TS-990S 70).
    METER_TOPS = [
        (19, "SM0;", "SM00030;", "RM;", "RM10030;"),
        (20, "SM0;", "SM00020;", "RM;", "RM10020;RM20000;RM30000;"),
        (21, "SM0;", "SM00030;", "RM;", "RM10030;RM20000;RM30000;"),
        (23, "SM0;", "SM00030;", "RM;", "RM10030;RM20000;RM30000;"),
        (22, "SM0;", "SM00070;", "RM21;RM;", "RM20070;"),
        (24, "SM;", "SM0070;", "RM;", "RM10000;RM20070;RM30000;"),
        (100, "SM;", "SM099;", "SW;", "SW99;"),
    ]

    def test_meters_read_in_the_models_scale(self):
        for port, (number, s_query, s_top, swr_query, swr_top) in enumerate(self.METER_TOPS,
                                                                             start=1):
            with self.subTest(id=number):
                radio = self.radio(port=port, radio_id=number, delay_ms=0)
                line = self.line(radio)
                radio.control("smeter 999", "swr 999")
                self.assertEqual(line.exchange(s_query, quiet=0.06), s_top)
                self.assertEqual(line.exchange(swr_query, quiet=0.06), swr_top)

    def test_the_ts480_variant_sets_the_power_limits(self):
        # Both answer "ID020;"; only the power limits tell them apart.
        for port, (hx, top, am_top) in enumerate([(False, "PC100;", "PC025;"),
                                                  (True, "PC200;", "PC050;")], start=1):
            with self.subTest(hx=hx):
                line = self.line(self.radio(port=port, radio_id=20, hx=hx, delay_ms=0))
                self.assertEqual(line.exchange("ID;PC200;PC;", quiet=0.06), "ID020;" + top)
                self.assertEqual(line.exchange("MD5;PC200;PC;", quiet=0.06), am_top)

    def test_answers_are_logged_when_written(self):
        radio = self.radio(delay_ms=40)
        line = self.line(radio)
        self.assertEqual(line.exchange("FA;AG0;ID;"), "FA00014200000;?;ID024;")
        answers = radio.answers()
        self.assertEqual([text for _, text in answers], ["FA00014200000;", "?;", "ID024;"])
        received = dict((command, when) for when, command in radio.log_lines())
        self.assertGreaterEqual(answers[0][0], received["FA;"])
        self.assertEqual(radio.refusals(), ["AG0;"])

    def test_a_radio_slow_to_wake_answers_late_once(self):
        radio = self.radio(wake_delay_ms=600)
        line = self.line(radio)
        line.write("AG050;ID;")
        self.assertTrue(radio.wait_for_command("ID;"))
        # The setting is taken at once; only the answer is late, and the next is prompt: the
        # times are the radio's own, from its log.
        self.assertEqual(radio.ask("AG;"), "AG050;")
        self.assertEqual(line.read(quiet=0.2, first=5.0), b"ID024;")
        self.assertEqual(line.exchange("FA;"), "FA00014200000;")
        received = dict((command, seconds(when)) for when, command in radio.log_lines())
        answered = [(text, seconds(when)) for when, text in radio.answers()]
        self.assertEqual([text for text, _ in answered], ["ID024;", "FA00014200000;"])
        self.assertGreaterEqual(answered[0][1] - received["ID;"], 0.6)
        self.assertLess(answered[1][1] - received["FA;"], 0.4)

    def test_command_bytes_wait_for_their_terminator(self):
        line = self.line(self.radio())
        line.write("F")
        self.assertEqual(line.read(), b"")
        self.assertEqual(line.exchange("A;"), "FA00014200000;")


@unittest.skipUnless(shutil.which("rigctl"), "Hamlib's rigctl is not installed")
class HamlibClients(CatsimCase):
    """Hamlib's Kenwood backends, as a second program would use them against the radio."""
    SESSION = ["f", "F 14074000", "m", "M USB 2400", "M PKTUSB 2400", "T 1", "t", "T 0",
               "V VFOB", "S 1 VFOB", "s", "S 0 VFOA", "l STRENGTH", "L RFPOWER 0.5",
               "l RFPOWER"]

    def run_session(self, radio_id, rig_model):
        radio = self.radio(radio_id=radio_id, delay_ms=2)
        started = time.monotonic()
        result = subprocess.run(["rigctl", "-m", str(rig_model), "-r", radio.link, "-s", "9600"],
                                input="\n".join(self.SESSION) + "\n", capture_output=True,
                                text=True, timeout=30)
        return radio, result, time.monotonic() - started

    # (identity, rigctl model, the power half of full scale sets, what the radio may refuse:
    # the TS-2000 and TS-480 have no USB data mode, the TS-990S no MD)
    MODELS = [(24, 2041, "PC050;", []), (19, 2014, "PC050;", ["MDD;"]),
              (20, 2028, "PC050;", ["MDD;"]), (21, 2031, "PC050;", []),
              (23, 2037, "PC050;", []), (22, 2039, "PC100;", ["MD2;", "MDD;"])]

    def test_every_command_of_a_session_succeeds_quickly(self):
        for radio_id, rig_model, half_power, refusable in self.MODELS:
            with self.subTest(rig_model=rig_model):
                radio, result, elapsed = self.run_session(radio_id, rig_model)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("error", result.stdout.lower() + result.stderr.lower())
                self.assertLess(elapsed, 5.0)
                self.assertIn("PTT: 1", result.stdout)
                self.assertIn("Split: 1", result.stdout)
                self.assertIn("Level Value: 0.5", result.stdout)
                self.assertEqual(radio.ask("FA;"), "FA00014074000;")
                self.assertEqual(radio.ask("PC;"), half_power)
                self.assertEqual([r for r in radio.refusals() if r not in refusable], [])


class ControlLines(CatsimCase):
    def test_knob_and_power(self):
        radio = self.radio(fifo=True)
        line = self.line(radio)
        radio.control("vfo 7050000", "vfob 3700000")
        self.assertEqual(line.exchange("FA;FB;"), "FA00007050000;FB00003700000;")
        radio.control("off")
        self.assertEqual(line.exchange("FA;"), "")
        self.assertEqual(line.exchange("ID;"), "")
        radio.control("on")
        self.assertEqual(line.exchange("FA;"), "FA00007050000;")
        # Switched off by command and woken again by "PS1;", as the panel does at start.
        self.assertEqual(line.exchange("PS0;FA;"), "")
        self.assertEqual(line.exchange("PS1;PS;"), "PS1;")
        self.assertEqual(radio.commands()[-4:], ["PS0;", "FA;", "PS1;", "PS;"])

    def test_meters_and_mode(self):
        radio = self.radio(radio_id=23)
        line = self.line(radio)
        radio.control("smeter 17", "swr 4", "alc 12", "mode 5", "smeter 99")
        self.assertEqual(line.exchange("SM0;MD;"), "SM00030;MD5;")
        self.assertEqual(line.exchange("RM;"), "RM10004;RM20000;RM30012;")
        self.assertEqual(radio.ask("FA;"), "FA00014200000;")

    # (identity, mode character turned to at the radio, the mode question, its answer)
    MODE_KNOB = [
        (24, "6", "OM0;", "OM06;"), (24, "9", "OM0;", "OM09;"), (24, "A", "OM0;", "OM0A;"),
        (24, "B", "MD;", "MDB;"), (24, "D", "OM0;", "OM0D;"), (22, "B", "OM0;", "OM0B;"),
        (22, "L", "OM0;", "OM0L;"), (21, "6", "MD;", "MD6;"), (19, "9", "MD;", "MD9;"),
    ]

    def test_the_mode_knob_reaches_every_mode_the_model_has(self):
        radios = {}
        for radio_id, mode, question, answer in self.MODE_KNOB:
            with self.subTest(id=radio_id, mode=mode):
                if radio_id not in radios:
                    radio = self.radio(port=len(radios) + 1, radio_id=radio_id, delay_ms=0)
                    radios[radio_id] = (radio, self.line(radio))
                radio, line = radios[radio_id]
                radio.control("mode " + mode)
                self.assertEqual(line.exchange(question, quiet=0.06), answer)
                self.assertEqual(line.exchange("IF;", quiet=0.06)[2 + 27], mode)
        # A mode the model does not have is refused at the knob and the mode stays.
        radio, line = radios[21]
        radio.control("mode A", "mode G")
        self.assertEqual(line.exchange("MD;", quiet=0.06), "MD6;")
        self.assertIn("mode needs one of the TS-590S's mode characters: 12345679",
                      radio.errors())

    def test_split_transmit_and_band_memory(self):
        radio = self.radio(radio_id=21, band_memory=True)
        line = self.line(radio)
        radio.control("split on", "tx on")
        answer = line.exchange("FT;FR;IF;")
        self.assertTrue(answer.startswith("FT1;FR0;IF"), answer)
        self.assertEqual((answer[4 + 4 + 28], answer[4 + 4 + 32]), ("1", "1"))  # TX, split
        radio.control("split off", "tx off", "split sideways")
        self.assertEqual(line.exchange("FT;"), "FT0;")
        self.assertIn("split needs on or off", radio.errors())
        # 14.2 MHz in LSB; 40 m first recalls its LSB, 20 m then what was left there.
        line.exchange("MD1;")
        self.assertEqual(line.exchange("FA00007100000;MD;"), "MD1;")
        line.exchange("MD3;")
        self.assertEqual(line.exchange("FA00014074000;MD;"), "MD1;")
        self.assertEqual(line.exchange("FA00007050000;MD;"), "MD3;")
        self.assertEqual(line.exchange("FA00007060000;MD;"), "MD3;")  # the same band
        radio.control("vfo 14100000")  # the knob recalls nothing
        self.assertEqual(line.exchange("MD;"), "MD3;")
        # Without --band-memory the mode stays whatever the band.
        plain = self.radio(port=4, radio_id=21)
        plain_line = self.line(plain)
        self.assertEqual(plain_line.exchange("MD3;FA00007100000;MD;"), "MD3;")

    def test_delivery_disturbances(self):
        radio = self.radio()
        line = self.line(radio)
        radio.control("split-next 400")
        line.write("FA;")
        first = line.read(quiet=0.2, first=5.0)
        self.assertEqual(first, b"FA00014")
        self.assertEqual(first + line.read(quiet=0.5, first=5.0), b"FA00014200000;")

        radio.control("flood 600")
        radio.settle()
        flood = line.read()
        self.assertEqual(len(flood), 600)
        self.assertTrue(flood.startswith(b"FA00014200000;SM0000;FB00014200000;"))

        radio.control("garbage 2000")
        radio.settle()
        garbage = line.read()
        self.assertEqual(len(garbage), 2000)
        self.assertNotIn(b"FA", garbage)

        radio.control("silence on")
        self.assertEqual(line.exchange("FA00007000000;FA;"), "")
        radio.control("silence off")
        self.assertEqual(line.exchange("FA;"), "FA00007000000;")

    def test_hangup_and_replug(self):
        radio = self.radio()
        line = self.line(radio)
        radio.hangup()
        poller = select.poll()
        poller.register(line.fd, select.POLLIN)
        events = dict(poller.poll(2000))
        self.assertTrue(events.get(line.fd, 0) & select.POLLHUP)
        with self.assertRaises(OSError) as raised:
            line.write("FA;")
        self.assertEqual(raised.exception.errno, errno.EIO)

        new_path = radio.replug()
        self.assertEqual(os.readlink(radio.link), new_path)
        self.assertEqual(self.line(radio).exchange("ID;"), "ID024;")

    def test_terminate_removes_the_link(self):
        radio = self.radio()
        self.assertTrue(os.path.islink(radio.link))
        radio.proc.send_signal(signal.SIGTERM)
        self.assertEqual(radio.proc.wait(5), 0)
        self.assertFalse(os.path.lexists(radio.link))


class ModelList(CatsimCase):
    def test_every_listed_model_answers_with_its_identity(self):
        models = catsim_models()
        self.assertIn((24, "TS-890S"), models)
        self.assertEqual(len({number for number, _ in models}), len(models))
        for port, (number, name) in enumerate(models, start=1):
            with self.subTest(id=number, name=name):
                line = self.line(self.radio(port=port, radio_id=number, delay_ms=0))
                self.assertEqual(line.exchange("ID;", quiet=0.06), "ID%03d;" % number)
        help_text = subprocess.run([CATSIM, "--help"], capture_output=True, text=True).stdout
        for number, name in models:
            self.assertIn("%d %s" % (number, name), help_text.replace("\n", " "))
        refused = subprocess.run([CATSIM, "--id", "25"], capture_output=True, text=True)
        self.assertEqual(refused.returncode, 2)
        self.assertIn(", ".join(str(n) for n, _ in models[:-1]) + " or %d" % models[-1][0],
                      refused.stderr)


class SpeedGate(CatsimCase):
    def test_answers_only_at_its_own_speed(self):
        radio = self.radio(speed=4800)
        line = self.line(radio, speed=9600)
        misheard = line.exchange("FA;")
        self.assertTrue(misheard)
        self.assertNotIn("FA", misheard)
        # A setting at the wrong speed is lost, and gets no answer either way.
        line.exchange("FA00007000000;")
        line.set_speed(4800)
        self.assertEqual(line.exchange("FA;"), "FA00014200000;")
        self.assertEqual(radio.commands(), ["FA;", "FA00007000000;", "FA;"])

    def test_a_radio_that_is_off_is_not_woken_at_a_wrong_speed(self):
        radio = self.radio(speed=4800, off=True)
        line = self.line(radio, speed=9600)
        self.assertEqual(line.exchange("PS1;"), "")
        line.set_speed(4800)
        self.assertEqual(line.exchange("FA;"), "")
        self.assertEqual(line.exchange("PS1;FA;"), "FA00014200000;")


class CommandLog(CatsimCase):
    def test_every_command_one_timestamped_line(self):
        radio = self.radio()
        line = self.line(radio)
        line.exchange("Poweron;PS1;FA00014200000;\r\nID;;")
        line.write(b"\x01\\;")
        self.assertTrue(radio.wait_for_command("\\x01\\x5C;"))
        log = radio.log_lines()
        self.assertEqual([command for _, command in log],
                         ["Poweron;", "PS1;", "FA00014200000;", "\\x0D\\x0AID;", ";",
                          "\\x01\\x5C;"])
        for time_of_day, _ in log:
            self.assertRegex(time_of_day, r"^[0-2]\d:[0-5]\d:[0-5]\d\.\d{3}$")


if __name__ == "__main__":
    unittest.main()
