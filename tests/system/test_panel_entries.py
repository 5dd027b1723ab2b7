"""Typed entries, memory channels, transmit, tuner, metering and keyer keys of the real panel,
typed into its window against the emulated radio: the commands from catsim's log, the words
from the speech log. One panel start carries many keys."""
import ctypes
import os
import signal
import unittest

from harness import POLL_QUESTIONS, SAMPLE_CONFIG, PanelCase, wait_for
from test_panel_keys import DEFAULT_ROWS

# Key names of typed text for xdotool.
KEY_NAMES = {".": "period", "\n": "Return", " ": "space"}


def keys(text):
    return [KEY_NAMES.get(c, c) for c in text]


def config(swr="0", tune="0"):
    lines = list(SAMPLE_CONFIG)
    lines[3] = "SWR=" + swr
    lines[4] = "TUN=" + tune
    return lines


def memory_file(rows=None, channels=None):
    """A channel file: the default band rows, channels given as {number: record}."""
    rows = rows or DEFAULT_ROWS
    slots = ["9"] * 100
    for number, record in (channels or {}).items():
        slots[number] = record
    return ["VELTRA v3.2b   3.5a 4"] + rows + slots


def in_order(commands, wanted):
    """True when the wanted commands stand in this order among commands."""
    at = 0
    for command in wanted:
        try:
            at = commands.index(command, at) + 1
        except ValueError:
            return False
    return True


def transmitting(radio):
    """The transmit flag of the radio's "IF" answer."""
    return radio.ask("IF;")[28] == "1"


def close_window(display, window_id):
    """What a window manager's close button does: WM_DELETE_WINDOW sent to the window."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    connection = x11.XOpenDisplay(display.encode())
    try:
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(window_id)
        event.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(connection, int(window_id), 0, 0, ctypes.byref(event))
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


class EntryCase(PanelCase):
    def start(self, radio_id, lines=None, memory=None):
        self.config(lines or config())
        if memory:
            self.scratch.write("savmem.dat", memory)
        radio = self.start_radio(radio_id)
        self.start_panel()
        self.wait_connected()
        self.wait_radio_caught_up()  # the settings read's last commands
        self.refusals = self.traffic().count("RX=?;")
        return radio

    def typed(self, text, polls=False):
        """The words spoken in answer to the typed text (or a list of xdotool key names), and
        the commands the radio got (the poll's questions left out unless polls is true)."""
        since = len(self.radio.commands())
        words = self.said(*(text if isinstance(text, list) else keys(text)))
        # The mark key was handled after the keys, so their commands have all gone out; the
        # radio may still be reading them.
        self.wait_radio_caught_up()
        commands = self.radio.commands(since)
        if not polls:
            commands = [c for c in commands if c not in POLL_QUESTIONS]
        return [w for w in words if w != "delay"], commands

    def assert_nothing_refused(self):
        """The radio answered none of the panel's commands with "?;" since the start."""
        traffic = self.traffic()
        refused = [traffic[i - 1] for i, line in enumerate(traffic) if line == "RX=?;"]
        self.assertEqual(len(refused), self.refusals, refused)

    def wait_radio_receiving(self):
        self.assertTrue(wait_for(lambda: not transmitting(self.radio), 5), "radio left transmitting")


class OlderFamilyTest(EntryCase):
    """A TS-590S with the radio's tuner (option 0)."""

    def test_entries_and_transmit_keys(self):
        radio = self.start(21)
        self.assertTrue(radio.wait_for_command("FA;"))

        words, commands = self.typed("e14.074\n")
        self.assertEqual(words[:7], ["EF", "1", "4", "point", "0", "7", "4"])
        self.assertEqual(words[-3:], ["preamp", "on", "ok"])  # the 20 m row has it on
        self.assertTrue(in_order(commands, ["FA00014074000;", "MD2;", "PA1;"]), commands)
        self.wait_traffic("RX=FA00014074000;")  # the poll shows it

        # Each entry waits for the poll to show it, as a user hearing "ok" would; a frequency
        # answer still on its way could otherwise be taken for the band before it.
        words, commands = self.typed("e7\n")
        self.assertTrue(in_order(commands, ["FA00007000000;", "MD1;", "PA0;"]), commands)
        self.wait_traffic("RX=FA00007000000;")
        self.assertEqual(self.typed("e0")[0], ["EF", "0", "invalid"])
        self.assertIn("FA00014007000;", self.typed("e14.007\n")[1])
        self.wait_traffic("RX=FA00014007000;")
        words, commands = self.typed("e145.5\n")
        self.assertTrue(in_order(commands, ["FA00145500000;", "MD4;"]), commands)
        self.wait_traffic("RX=FA00145500000;")

        # CTCSS tone in FM.
        words, commands = self.typed("i08\n")
        self.assertEqual(words, ["ec", "0", "8", "ctcss", "on"])
        # The tone number is read back: a refusal would be heard.
        self.assertEqual(commands, ["TN08;", "TN;", "CN08;", "CT1;"])
        self.assertEqual(self.typed("i"), (["ctcss", "off"], ["CT0;"]))
        self.assertEqual(self.typed("i42\n")[1], ["TN42;", "TN;", "CT1;"])
        self.typed("i")
        self.assertEqual(self.typed("i8\n"), (["ec", "8", "invalid"], []))
        words, _ = self.typed("if")
        self.assertEqual(words[:7], ["ec", "1", "4", "5", "point", "5", "mhz"])
        self.assertEqual(self.typed("i")[0], ["ec"])  # the abandoned entry left the tone off
        self.typed("f")

        # The radio's menu: read, set, read again; the poll is kept out of the exchange.
        words, commands = self.typed("n031\n\n")
        self.assertEqual(words, ["mn", "0", "3", "1", "mp", "0", "5", "0"])
        self.assertEqual(commands, ["EX0310000;"])
        traffic = self.traffic()
        self.assertEqual(traffic[traffic.index("TX=EX0310000;") + 1], "RX=EX0310000050;")
        self.assertEqual(self.typed("n031\n060\n"), (["mn", "0", "3", "1", "mp", "0", "6", "0", "ok"],
                                                     ["EX0310000060;"]))
        self.assertEqual(self.typed("n031\n\n")[0][-3:], ["0", "6", "0"])
        self.assertEqual(self.typed("n31\n")[0], ["mn", "3", "1", "invalid"])

        # Transmit, and the meter key on and off the air.
        radio.control("swr 6", "smeter 14")
        self.assertEqual(self.typed(" "), (["tx", "on"], ["RM1;", "TX;"]))
        self.assertTrue(transmitting(radio))
        # The poll reads the SWR meter while on the air; S speaks it.
        self.assertTrue(wait_for(lambda: any(line.startswith("RX=RM10006;") for line in self.traffic())))
        # The TS-590's meter reads 1.5 at 6.
        self.assertEqual(self.typed("s")[0], ["SWR", "1", "point", "5", "21"])
        self.assertEqual(self.typed(" "), (["tx", "off"], ["RX;"]))
        self.assertFalse(transmitting(radio))
        self.wait_traffic("RX=SM00014;")
        # 14 on the TS-590S's 0 to 30 scale, whose S9 is at 15.
        self.assertEqual(self.typed("s")[0], ["s", "8"])

        # Tune with the radio's tuner; only T and S act meanwhile.
        words, commands = self.typed("t")
        self.assertEqual(words, ["tune", "on"])
        # The radio's tuner is out of line (AC000 from the start): T puts it in line first.
        self.assertEqual(commands, ["RM1;", "AC110;", "AC111;"])
        self.assertEqual(self.typed("f"), (["ton"], []))
        self.assertEqual(self.typed("t"), (["tune", "off"], ["RM1;", "AC110;"]))
        self.assertEqual(self.typed(["F12"]), (["tuner", "off"], ["AC000;"]))
        self.assertEqual(self.typed(["F12"]), (["tuner", "on"], ["AC110;"]))

        # Keyer speed from USB.
        self.typed("e14.2\n")
        self.wait_traffic("RX=FA00014200000;")
        words, commands = self.typed("k")
        self.assertEqual(words, ["ks", "on", "2", "0", "wpm"])
        self.assertTrue(in_order(commands, ["MD3;", "KS;", "VX0;"]), commands)
        words, commands = self.typed("k")
        self.assertEqual(words, ["ks", "off", "2", "0", "wpm"])
        self.assertEqual(commands[0], "MD2;")
        self.assertEqual(self.typed("f")[0][-1], "usb")

        self.assert_nothing_refused()
        # Quitting while transmitting: "RX" reaches the radio.
        self.typed(" ")
        self.assertEqual(self.quit_panel(), 0)
        self.wait_radio_caught_up()
        self.assertEqual(radio.commands()[-1], "RX;")
        self.assertFalse(transmitting(radio))

    def test_mic_gain_and_alc_metering(self):
        radio = self.start(21)
        radio.control("alc 12")
        words, commands = self.typed(["F11"], polls=True)
        # The gain after its word, then the ALC after its own.
        self.assertEqual(words, ["micgain", "lev", "5", "0", "alc", "1", "2"])
        self.assertTrue(in_order(commands, ["MG;", "RM3;", "RM;"]), commands)
        # The poll follows the ALC meter's field of the "RM;" answer and speaks its peak.
        start = len(self.words())
        radio.control("alc 20")
        at = self.wait_word("alc", start)
        self.assertEqual(self.wait_words(at + 3)[at + 1:at + 3], ["2", "0"])
        self.assertEqual(self.typed(["F11"])[0][-5:], ["micgain", "lev", "5", "0", "off"])
        self.assertTrue(radio.wait_for_command("SM0;", since=len(radio.commands())))
        self.assert_nothing_refused()

    def test_up_and_down_change_the_gain_while_metering(self):
        radio = self.start(21)
        self.typed(["F11"])  # the emulated radio's gain is 50
        for key, gain in (("Up", "MG051;"), ("Down", "MG050;")):
            _, commands = self.typed([key])
            self.assertEqual(commands, [gain, "MG;"], key)  # set, then read back
            self.assertEqual(self.words()[-1], "noshift")  # the metering goes on, unspoken
        self.assertEqual(radio.ask("MG;"), "MG050;")


class NewerFamilyTest(EntryCase):
    """A TS-890S with an outside tuner (option 1, carrier only) and every SWR reading spoken."""

    def test_entries_and_tune_carrier(self):
        radio = self.start(24, config(swr="1", tune="1"))
        words, commands = self.typed("e14.074\n")
        # The TS-890S's preamplifier names no receiver.
        self.assertTrue(in_order(commands, ["FA00014074000;", "OM02;", "PA1;"]), commands)
        words, commands = self.typed("e145.5\n")
        self.assertIn("FA00145500000;", commands)
        self.assertEqual(self.typed("i08\n")[1], ["TN08;", "TN;", "CN08;", "TO1;"])

        self.assertEqual(self.typed("n00011\n\n"), (["mn", "0", "0", "0", "1", "1", "mp", "0", "0", "0"],
                                                    ["EX00011;"]))
        self.assertEqual(self.typed("n00011\n001\n")[1], ["EX00011 001;"])
        self.assertEqual(radio.ask("EX00011;"), "EX00011 001;")
        self.assertEqual(self.typed("n011\n")[0][-1], "invalid")

        # The 5 W AM carrier in the newer family's forms, SWR meter selected in two digits.
        radio.control("swr 23")  # 2.0 on the TS-890S's 70-dot meter
        start = len(self.words())
        words, commands = self.typed("t")
        self.assertEqual(words[:4], ["tune", "on", "atu", "off"])
        self.assertEqual(commands, ["RM21;", "PC005;", "OM05;", "TX2;"])
        self.assertTrue(transmitting(radio))
        at = self.wait_word("SWR", start)  # the poll speaks the SWR while tuning
        self.assertEqual(self.wait_words(at + 4)[at + 1:at + 4], ["2", "point", "0"])
        # Every reading is spoken, so the poll's readings may surround the key's answer.
        words = self.typed("f")[0]
        self.assertIn("ton", words)
        self.assertEqual(set(words) - {"ton", "2", "point", "0", "21"}, set(), words)
        words, commands = self.typed("t")
        # SWR readings of the poll may come first.
        self.assertEqual(words[words.index("tune"):][:2], ["tune", "off"])
        # The mode before the power: in AM the radio would cap it.
        self.assertEqual(commands[:3], ["RM21;", "RX;", "OM04;"])
        self.assertTrue(in_order(commands, ["OM04;", "PC100;"]), commands)
        self.assertEqual(radio.ask("PC;"), "PC100;")
        self.assertFalse(transmitting(radio))

        # Metering and keyer keys in the newer forms.
        radio.control("alc 24")
        words, commands = self.typed(["F11"], polls=True)
        self.assertTrue(in_order(commands, ["MG;", "RM11;", "RM;"]), commands)
        self.assertEqual(words[-2:], ["1", "2"])
        self.typed("d")
        words, commands = self.typed("k")
        self.assertTrue(in_order(commands, ["OM03;", "KS;", "BI0;"]), commands)
        self.assert_nothing_refused()

        # SIGTERM while transmitting: "RX" before the port closes.
        self.typed(" ")
        self.assertTrue(transmitting(radio))
        self.panel.send_signal(signal.SIGTERM)
        self.assertEqual(self.panel.wait(10), 0)
        self.wait_radio_caught_up()
        self.assertIn("RX;", radio.commands()[-3:])
        self.assertFalse(transmitting(radio))


class TunerThenCarrierTest(EntryCase):
    """A TS-590SG tuning with its tuner, then sending the carrier (option 2)."""

    def test_tune_option_2_and_sigint_while_the_carrier_is_on(self):
        radio = self.start(23, config(tune="2"))
        start = len(self.words())
        words, commands = self.typed("t")
        self.assertEqual(self.words()[start:].count("delay"), 21)
        self.assertEqual(words, ["tune", "on", "ok"])
        self.assertEqual(commands, ["RM1;", "AC110;", "AC111;", "AC110;", "PC005;", "MD5;", "TX2;"])
        self.assertTrue(transmitting(radio))
        since = len(radio.commands())
        self.panel.send_signal(signal.SIGINT)
        self.assertEqual(self.panel.wait(10), 0)
        self.wait_radio_caught_up()
        # The carrier ends as T ends it: receive, the mode, then the power.
        self.assertTrue(in_order(radio.commands(since), ["RX;", "MD1;", "PC100;"]),
                        radio.commands(since))
        self.assertFalse(transmitting(radio))

    # SIGHUP (a closed terminal or session) ends the panel like SIGTERM once the branch that
    # adds it is merged; until then the signal's default action ends the process at once.
    def test_sighup_while_transmitting(self):
        radio = self.start(23)
        self.typed(" ")
        self.panel.send_signal(signal.SIGHUP)
        self.panel.wait(10)
        self.assertFalse(transmitting(radio))


# FM narrow on a 10 m repeater, split to 29.52 MHz, tone 12, preamplifier on: every model tunes it.
FM_SPLIT_CHANNEL = "1510A00029620000B000295200000121"
USB_CHANNEL = "0206A00014250000B000142500009990"


class ChannelTest(EntryCase):
    def test_store_restart_recall_and_step(self):
        rows = list(DEFAULT_ROWS)
        rows[4] = "05A00010100000B000101000009990"  # the 30 m row stored as FM narrow
        radio = self.start(21, memory=memory_file(rows, {31: USB_CHANNEL, 37: FM_SPLIT_CHANNEL}))
        before = os.stat(self.scratch.file("memory.txt")).st_mtime_ns if os.path.exists(
            self.scratch.file("memory.txt")) else 0
        self.assertEqual(self.typed("c5")[0], ["sch", "5", "ok"])
        saved = self.scratch.read_lines("savmem.dat")
        self.assertEqual(saved[15 + 5], "0104A00007100000B000071000009990")
        self.assertGreater(os.stat(self.scratch.file("memory.txt")).st_mtime_ns, before)

        # A typed frequency below 25 MHz in a row stored as FM narrow is taken in AM.
        _, commands = self.typed("e10.12\n")
        self.assertTrue(in_order(commands, ["FA00010120000;", "MD5;"]), commands)

        before = len(self.words())
        words, commands = self.typed("gb37")
        self.assertEqual(words, ["gch", "bank", "3", "channel", "7", "2", "9", "point", "6", "2",
                                 "mhz", "fm", "nar", "ctcss", "1", "2", "preamp", "on"])
        # The next frequency shown announces the split the recall switched on.
        self.wait_word("split", before + len(words))
        self.assertTrue(in_order(commands, ["FA00029620000;", "MD4;", "CN12;", "CT1;", "FB00029520000;",
                                            "FT1;", "PA1;"]), commands)
        # U steps through bank 3 and wraps from slot 9 to slot 0.
        words, commands = self.typed("u")
        self.assertEqual(words[:2], ["channel", "1"])
        self.assertTrue(in_order(commands, ["FA00014250000;", "MD2;", "CT0;", "FT0;", "PA0;"]), commands)
        self.assertEqual(self.typed("u")[0][:2], ["channel", "7"])
        # An empty slot: "invalid", and U then does nothing.
        words, commands = self.typed("g4")
        # The poll may announce the split of channel 37 in between.
        self.assertEqual([w for w in words if w != "split"], ["gch", "4", "invalid"])
        self.assertLessEqual(len(commands), 1, commands)  # G's own pass through the tuning rule
        self.assertEqual(self.typed("u"), ([], []))
        self.assert_nothing_refused()
        self.assertEqual(self.quit_panel(), 0)

        # The channel stored before is there after a restart.
        start = len(self.words())
        self.start_panel()
        self.wait_connected(start)
        words, commands = self.typed("g5")
        # Split from channel 37 may still be on (then the recall says "split", "off" first).
        if words[2:4] == ["split", "off"]:
            del words[2:4]
        self.assertEqual(words[:6], ["gch", "5", "7", "point", "1", "mhz"])
        self.assertIn("FT0;", commands)
        self.assertIn("FA00007100000;", commands)

        # The window's close button while transmitting.
        self.typed(" ")
        self.assertTrue(transmitting(radio))
        close_window(self.screen.display, self.window.id)
        self.assertEqual(self.panel.wait(10), 0)
        self.assertFalse(transmitting(radio))


class OutOfRangeRecordTest(EntryCase):
    def test_records_no_radio_tunes_never_reach_it(self):
        rows = list(DEFAULT_ROWS)
        rows[0] = "01A00000000000B000019000009990"  # 160 m at 0 Hz
        channels = {7: "0104A99999999999B000071000009990",
                    8: "0512A00145000000B001450000009990"}  # 2 m: some radio has it, a TS-590S not
        written = memory_file(rows, channels)
        radio = self.start(21, memory=written)

        # The file is kept aside whole; standard error names the lines, the operator hears it.
        with open(self.scratch.file("savmem.dat.bad"), newline="") as f:
            self.assertEqual(f.read(), "".join(line + "\r\n" for line in written))
        self.assertIn("savmem.dat has records on a frequency no radio tunes (line 2, 23), each "
                      "taken as the default row or an empty slot; a copy is kept as "
                      "savmem.dat.bad", self.panel_output())
        words = self.words()
        at = words.index("band")
        self.assertEqual(words[at:at + 4], ["band", "invalid", "channel", "invalid"])

        self.assertEqual(self.typed("g7")[0], ["gch", "7", "invalid"])
        self.assertEqual(self.typed("g8")[0], ["gch", "8", "invalid"])
        # The 160 m row is the default one again.
        words, commands = self.typed("b1")
        self.assertIn("FA00001900000;", commands)
        self.assertEqual(words[-2:], ["160", "metres"])
        sent = radio.commands()
        for never in ("FA99999999999;", "FA00000000000;", "FA00145000000;"):
            self.assertNotIn(never, sent)
        self.assert_nothing_refused()


class ReducedRadioTest(EntryCase):
    def test_menu_not_available_and_tune_in_cw(self):
        radio = self.start(100)
        self.assertEqual(self.typed("n"), (["na"], []))
        self.assertEqual(self.typed(["F12"]), (["na"], []))
        self.assertEqual(self.typed("t"), (["tune", "on", "presskey"], ["MD3;", "MD3;"]))
        words, commands = self.typed("t")
        self.assertEqual(words[:2], ["tune", "off"])
        self.assertNotIn("RX;", commands)
        self.assertEqual(self.typed("c5")[0], ["sch", "5", "ok"])

        # The radio falls silent while transmitting: the panel says so and sends "RX".
        self.assertEqual(self.typed(" ")[1], ["TX;"])
        self.assertTrue(transmitting(radio))
        start = len(self.words())
        radio.control("silence on")
        at = self.wait_word("nc", start)
        self.assertEqual(self.words()[at - 1:at + 1], ["tx", "nc"])
        self.assertTrue(wait_for(lambda: not transmitting(radio), 3))


if __name__ == "__main__":
    unittest.main()
