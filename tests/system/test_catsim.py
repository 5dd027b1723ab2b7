"""catsim, the emulated radio: its answer forms, control lines, speed gating and log."""
import errno
import os
import select
import signal
import tempfile
import shutil
import unittest

from catsim_helper import Catsim, Line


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
        line = Line(radio.link, speed)
        self.lines.append(line)
        return line


class AnswerForms(CatsimCase):
    # (identity, what is written, what comes back); "" means no answer at all.
    CASES = [
        (21, "ID;", "ID021;"),
        (21, "FA00014250000;", ""),
        (21, "FA;", "FA00014250000;"),
        (21, "MD3;MD;", "MD3;"),
        (21, "OM0;", "?;"),
        (21, "AG0;", "AG0100;"),
        (21, "AG0200;AG0;", "AG0200;"),
        (21, "AG;", "?;"),
        (21, "SQ0;", "SQ0000;"),
        (21, "SM0;", "SM00000;"),
        (21, "PA1;PA;", "PA10;"),
        (21, "RM;", "RM10000;RM20000;RM30000;"),
        (21, "EX0010000;", "EX00100003;"),
        (21, "PC050;PC;", "PC050;"),
        (21, "PC200;PC;", "PC100;"),
        (21, "FA123;", "?;"),
        (21, "ZZ;", "?;"),
        (21, "fa;", "?;"),
        (21, "FA;MD;ID;", "FA00014250000;MD3;ID021;"),
        (24, "ID;", "ID024;"),
        (24, "OM03;OM0;", "OM03;"),
        (24, "MD;", "MD3;"),
        (24, "MD8;", "?;"),
        (24, "AG;", "AG100;"),
        (24, "AG0;", "?;"),
        (24, "SQ;", "SQ000;"),
        (24, "SM;", "SM0000;"),
        (24, "NL1015;NL1;", "NL1015;"),
        (24, "EX00101 07;EX00101;", "EX00101 07;"),
        (22, "ID;", "ID022;"),
        (22, "MD;", "?;"),
        (22, "OM05;OM0;", "OM05;"),
        (22, "SM0;", "SM00000;"),
        (100, "ID;", "ID100;"),
        (100, "SM;", "SM000;"),
        (100, "NB1;", "?;"),
    ]

    def test_answers_in_the_radios_own_forms(self):
        lines = {}
        for number, port in ((21, 1), (24, 2), (22, 3), (100, 4)):
            lines[number] = self.line(self.radio(port=port, radio_id=number))
        for number, sent, expected in self.CASES:
            with self.subTest(id=number, sent=sent):
                self.assertEqual(lines[number].exchange(sent), expected)

    def test_command_bytes_wait_for_their_terminator(self):
        line = self.line(self.radio())
        line.write("F")
        self.assertEqual(line.read(), b"")
        self.assertEqual(line.exchange("A;"), "FA00014200000;")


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

    def test_delivery_disturbances(self):
        radio = self.radio()
        line = self.line(radio)
        radio.control("split-next 400")
        line.write("FA;")
        first = line.read(quiet=0.2)
        self.assertEqual(first, b"FA00014")
        self.assertEqual(first + line.read(quiet=0.5), b"FA00014200000;")

        radio.control("flood 600")
        flood = line.read()
        self.assertEqual(len(flood), 600)
        self.assertTrue(flood.startswith(b"FA00014200000;SM0000;FB00014200000;"))

        radio.control("garbage 2000")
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
