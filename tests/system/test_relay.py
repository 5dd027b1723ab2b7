"""A second program shares the radio through the panel's relay port: Hamlib's rigctl and rigctld
(models TS-890S and TS-2000) and raw frames on the pseudo-terminal the panel offers as com5,
against the emulated radio."""
import os
import select
import socket
import subprocess
import time
import unittest

from harness import SAMPLE_CONFIG, PanelCase, end_with_the_test, wait_for

RELAY_CONFIG = SAMPLE_CONFIG[:7] + ["Relays=5"] + SAMPLE_CONFIG[8:]
TS890S, TS2000 = "2041", "2014"


class Program:
    """The second program's end of the relay port, raw."""

    def __init__(self, path):
        import tty
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        tty.setraw(self.fd)

    def write(self, data):
        os.write(self.fd, data.encode("latin-1") if isinstance(data, str) else data)

    def answer(self, until, timeout=1.0):
        """What comes back until a frame beginning with `until` (or "?;") has arrived; the
        text and the seconds it took."""
        start, data = time.time(), ""
        while time.time() - start < timeout:
            frames = data.split(";")[:-1]
            if any(f.startswith(until) or f == "?" for f in frames):
                break
            if select.select([self.fd], [], [], 0.01)[0]:
                data += os.read(self.fd, 4096).decode("latin-1")
        return data, time.time() - start

    def drain(self, quiet=0.3):
        data = b""
        while select.select([self.fd], [], [], quiet)[0]:
            data += os.read(self.fd, 4096)
        return data.decode("latin-1")

    def close(self):
        os.close(self.fd)


class RelayCase(PanelCase):
    def start(self, radio_id, savmem=None):
        self.config(RELAY_CONFIG)
        if savmem:
            self.scratch.write("savmem.dat", savmem)
        self.radio = self.start_radio(radio_id)
        self.start_panel()
        self.wait_connected()
        self.link = self.scratch.file("com5")
        self.assertTrue(wait_for(lambda: os.path.islink(self.link)), self.panel_output())
        self.assertIn("com5 is offered at " + self.link, self.panel_output())

    def rigctl(self, model, *commands, timeout=60):
        """rigctl through the relay: its output (stdout and stderr) and the seconds it took."""
        start = time.time()
        run = subprocess.run(["rigctl", "-m", model, "-r", self.link, "-s", "9600"] + list(commands),
                             capture_output=True, text=True, timeout=timeout,
                             preexec_fn=end_with_the_test)
        return run.stdout + run.stderr, time.time() - start

    def assert_no_error(self, output):
        bad = [line for line in output.splitlines()
               if any(word in line.lower() for word in ("error", "rejected", "timeout", "failed"))]
        self.assertEqual(bad, [], output)

    def check_hamlib_session(self, model):
        """rigctl's commands one invocation each: every one succeeds, and a setting reaches
        the radio once (no retry)."""
        modes = ("USB", "LSB", "CW", "AM", "FM", "PKTUSB")
        cases = [
            ("open, f", ["f"], lambda out: out[0].isdigit(), None),
            ("F", ["F", "14074000"], None, "FA00014074000;"),
            ("f", ["f"], lambda out: out == ["14074000"], None),
            ("m", ["m"], lambda out: out[0] in modes, None),
            ("M USB", ["M", "USB", "2400"], None, "MD2;"),
            ("m USB", ["m"], lambda out: out[0] == "USB", None),
        ]
        if model == TS890S:
            # The TS-890S takes its data modes as MD codes C to F: USB data is "MDD;".
            cases += [
                ("M PKTUSB", ["M", "PKTUSB", "2400"], None, "MDD;"),
                ("m PKTUSB", ["m"], lambda out: out[0] == "PKTUSB", None),
                ("M USB again", ["M", "USB", "2400"], None, "MD2;"),
            ]
        cases += [
            ("T 1", ["T", "1"], None, "TX;"),
            ("t", ["t"], lambda out: out == ["1"], None),
            ("T 0", ["T", "0"], None, "RX;"),
            # The TS-2000 is first asked "SA;": VFO B is not chosen in satellite mode.
            ("V VFOB", ["V", "VFOB"], None, "FR1;"),
            ("S 1 VFOB", ["S", "1", "VFOB"], None, "FT1;"),
            ("s", ["s"], lambda out: out == ["1", "VFOB"], None),
            ("S 0 VFOA", ["S", "0", "VFOA"], None, "FT0;"),
            ("l STRENGTH", ["l", "STRENGTH"], lambda out: out[0].lstrip("-").isdigit(), None),
            # Hamlib first finds the power range with "PC000;" and "PC255;", which the radio
            # takes as its lowest and highest power.
            ("L RFPOWER", ["L", "RFPOWER", "0.5"], None, "PC050;"),
            ("l RFPOWER", ["l", "RFPOWER"], lambda out: out == ["0.500000"], None),
        ]
        for name, args, check, setting in cases:
            with self.subTest(model=model, command=name):
                since = len(self.radio.commands())
                output, _ = self.rigctl(model, *args)
                self.assert_no_error(output)
                words = output.split()
                if check:
                    self.assertTrue(words and check(words), (name, output))
                if setting:
                    self.assertEqual(self.radio.commands(since).count(setting), 1,
                                     (name, self.radio.commands(since)))
        self.assertEqual(self.radio.ask("FA;"), "FA00014074000;")


class Ts890sTest(RelayCase):
    """One panel start: rigctl as a TS-890S, the panel's view of it, and raw frames."""

    def test_rigctl_and_raw_frames(self):
        self.start(24)
        start_words = len(self.words())
        since = len(self.radio.commands())
        self.check_hamlib_session(TS890S)
        # Hamlib's open: each question in its own write; auto-information only asked or off.
        relayed = [line[8:] for line in self.traffic() if line.startswith("***VRX1=")]
        self.assertEqual(relayed[:7], ["ID;", "PS;", "IF;", "AI;", "FA;", "FB;", "MD;"])
        self.assertFalse([c for c in self.radio.commands(since)
                          if c.startswith("AI") and c not in ("AI;", "AI0;")])
        # The relayed transmit was announced both ways.
        words = self.words()[start_words:]
        on = words.index("tx")
        self.assertEqual(words[on:on + 2], ["tx", "on"])
        self.assertEqual(words[words.index("tx", on + 1):][:2], ["tx", "off"])

        # The panel follows the frequency the logger set: once the poll has read it, F speaks it.
        output, _ = self.rigctl(TS890S, "F", "14075500")
        self.assert_no_error(output)
        self.wait_traffic("RX=FA00014075500;")
        said = self.said("f")
        self.assertEqual(said[:10], ["delay", "1", "4", "point", "0", "7", "5", "5", "mhz", "usb"],
                         said)
        self.assertIn("RX=FA00014075500;", self.traffic())

        # The traffic log shows the relayed frames and the answers with their markers.
        traffic = self.traffic()
        self.assertIn("***VRX1=FA00014074000;ID;", traffic)
        self.assertIn("***VTX1=ID024;", traffic)
        self.assertIn("***VRX1=TX;ID;", traffic)

        program = Program(self.link)
        self.addCleanup(program.close)
        since = len(self.radio.commands())
        # A command in two writes: "A;" once the panel has read the "F" (three ticks, each of
        # which looks at the relay port before it asks).
        program.write("F")
        self.wait_poll_questions(3)
        program.write("A;")
        answer, _ = program.answer("FA")
        self.assertEqual(answer, "FA00014075500;")
        # Two questions in one write: both answered.
        program.write("FA;MD;")
        answer, _ = program.answer("MD")
        self.assertEqual(answer, "FA00014075500;MD2;")
        # Garbage never jams the relay; the command after it is answered.
        program.write(bytes(range(128, 256)) * 2 + bytes(range(0x80, 0x80 + 44)))
        self.wait_traffic("***VRX1 dropped 255 bytes without ;")
        program.write("FA;")
        answer, _ = program.answer("FA")
        self.assertEqual(answer, "FA00014075500;")
        # Auto-information on never reaches the radio.
        program.write("AI2;")
        self.wait_traffic("***VRX1 not passed=AI2;")
        self.assertEqual(program.drain(), "")
        self.assertNotIn("AI2;", self.radio.commands(since))
        self.assertIn("***VRX1 not passed=AI2;", self.traffic())
        # Frames a garbage flood let through once: no command of the radios, answered "?;".
        for frame in ("Qt;", "oC;", "eE 0P;"):
            program.write(frame)
            answer, _ = program.answer("?")
            self.assertEqual(answer, "?;", frame)
            self.assertIn("***VRX1 not passed=" + frame, self.traffic())
        self.wait_radio_caught_up()
        sent = self.radio.commands(since)
        self.assertFalse([c for c in sent if c in ("Qt;", "oC;", "eE 0P;")], sent)

        # Hamlib's frame forms, one write each, answered within 200 ms.
        for frames, until in (("FA00014074000;ID;", "ID"), ("MD2;ID;", "ID"), ("FA;", "FA"),
                              ("FR0;FT1;ID;", "ID"), ("FR0;FT0;ID;", "ID"), ("PC050;ID;", "ID"),
                              ("IF;", "IF"), ("SM;", "SM"), ("MD;", "MD")):
            program.write(frames)
            answer, took = program.answer(until)
            self.assertTrue(answer.endswith(";") and until in answer, (frames, answer))
            self.assertLess(took, 0.2, (frames, answer))
        self.assertEqual(self.quit_panel(), 0)
        self.assertFalse(os.path.lexists(self.link), "the offered port goes with the panel")


class Ts2000Test(RelayCase):
    """One panel start: rigctl as a TS-2000, then rigctld shared with the panel's keys."""

    def test_rigctl_then_rigctld_while_keys_are_pressed(self):
        self.start(19)
        self.check_hamlib_session(TS2000)

        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            tcp_port = probe.getsockname()[1]
        daemon = subprocess.Popen(["rigctld", "-m", TS2000, "-r", self.link, "-s", "9600",
                                   "-T", "127.0.0.1", "-t", str(tcp_port)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  preexec_fn=end_with_the_test)
        self.addCleanup(lambda: (daemon.terminate(), daemon.wait(10)))
        def connect():
            try:
                return socket.create_connection(("127.0.0.1", tcp_port), timeout=2)
            except OSError:
                return None
        client = wait_for(connect, interval=0.1)
        self.assertIsNotNone(client, "rigctld did not start")
        self.addCleanup(client.close)
        reader = client.makefile("r")

        def ask(command, lines):
            client.sendall((command + "\n").encode())
            return [reader.readline().strip() for _ in range(lines)]

        polls_before = self.traffic().count("TX=FA;")
        words_before = len(self.words())
        errors, asked = [], 0
        keys = ["f", "s", "equal", "minus"]
        # A logger that asks frequency and mode every 0.25 s, 40 times; every fourth round a key.
        while asked < 40:
            tick = time.time()
            try:
                frequency = ask("f", 1)[0]
                mode = ask("m", 2)
            except socket.timeout:
                errors.append("timeout")
                break
            asked += 1
            if not frequency.isdigit() or mode[0] not in ("USB", "LSB", "CW", "AM", "FM", "PKTUSB"):
                errors.append((frequency, mode))
            if asked % 4 == 0:
                self.window.key(keys[(asked // 4) % len(keys)])
            time.sleep(max(0, 0.25 - (time.time() - tick)))
        self.assertEqual(errors, [])
        # The panel kept its poll and its connection: it went on asking, never lost the radio.
        self.assertGreater(self.traffic().count("TX=FA;") - polls_before, 20)
        words = self.words()[words_before:]
        self.assertNotIn("connected", words)
        self.assertNotIn("nc", words)


class StuckProgramTest(RelayCase):
    """A program on the relay port that writes and never reads what comes back."""

    def test_it_never_holds_up_the_keys_or_the_poll(self):
        self.start(24)
        program = Program(self.link)
        self.addCleanup(program.close)
        # "IF;" gets the longest answer: the line back to the program is full within seconds.
        frames, fed = b"IF;" * 5000, 0
        answers = []
        start = time.time()
        while fed < len(frames) and time.time() - start < 120:
            try:
                fed += os.write(program.fd, frames[fed:fed + 600])
            except BlockingIOError:
                pass
            pressed = time.time()
            said = self.said("f")
            answers.append((round(time.time() - pressed, 2), said))
        self.assertEqual(fed, len(frames), "the panel stopped taking frames")
        self.assertGreater(len(answers), 10)
        # F's pause, and before it the pause that finishes an open relay turn.
        readout = ["7", "point", "1", "mhz", "lsb"]
        self.assertTrue(all(took < 1.0 and [w for w in words if w != "delay"] == readout
                            for took, words in answers), answers)
        traffic = self.traffic()
        self.assertTrue(any(line.startswith("***VTX1 dropped ") for line in traffic))
        self.assertEqual(self.panel_output().count("the program there does not read"), 1,
                         self.panel_output())
        # The poll keeps asking between the relay's turns.
        self.wait_traffic("TX=FA;", count=3, start=len(traffic))


class SplitTest(RelayCase):
    """With the panel in split (following VFO B), the logger still reads and sets VFO A."""

    def test_logger_keeps_vfo_a(self):
        rows = ["01A00001900000B000019000009990", "01A00003600000B000036000009990",
                "02A00005400000B000054000009990", "01A00007100000B000071000009990",
                "03A00010100000B000101000009990", "14A00014200000B000142500009991",
                "02A00018100000B000181000009991", "02A00021200000B000212000009991",
                "02A00024890000B000248900009991", "02A00028500000B000285000009991",
                "02A00050150000B000501500009991", "05A00145000000B001450000009990",
                "05A00432000000B004320000009990", "04A00009600000B000096000009990"]
        # The 20 m row is current and in AM with split: the panel starts in split.
        self.start(24, savmem=["VELTRA v3.2b   3.5a 6"] + rows + ["9"] * 100)
        self.wait_word("split")
        self.wait_traffic("TX=FB;")
        self.radio.control("vfob 14250000")
        output, _ = self.rigctl(TS890S, "f", "F", "14100000", "f")
        self.assert_no_error(output)
        self.assertEqual(output.split()[:2], ["14200000", "14100000"], output)
        self.assertEqual(self.radio.ask("FA;"), "FA00014100000;")
        self.assertEqual(self.radio.ask("FB;"), "FB00014250000;")
        self.assertIn("FA00014100000;", self.radio.commands())


if __name__ == "__main__":
    unittest.main()
