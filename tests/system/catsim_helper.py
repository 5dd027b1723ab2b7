"""Start and drive catsim, the emulated radio, from the system tests.

    from catsim_helper import Catsim

    with Catsim(scratch.path, port=3, radio_id=24) as radio:   # scratch/com3 -> the radio
        ...start the panel with com=3 in its veltra.cfg...
        radio.wait_for_command("ID;")          # the panel asked who it talks to
        radio.control("vfo 7050000")           # someone turns the VFO knob
        radio.ask("FA;")                       # -> "FA00007050000;" (read without the port)
        radio.commands()                       # every command received so far, in order

catsim keeps a radio's state and answers in each model's own forms (catsim_models() lists
them: TS-2000 19, TS-480 20, TS-590S 21, TS-990S 22, TS-590SG 23, TS-890S 24): the older family (19, 20, 21, 23: MD,
"AG0" + 3 digits, "SM0" + 4 digits, "RM;" answers "RM1/RM2/RM3" SWR, COMP, ALC at once, the
TS-2000 only the meter chosen with "RM<n>", menu "EX" + 3 digits + "0000" + value), the TS-990S ("OM0" only, "AG0"/"SQ0"/"RG0"/"SM0", one
selected meter on "RM;") and the TS-890S ("AG;"/"SQ;"/"SM;" without a receiver digit, MD and
OM, "NB1"/"NB2", "RM;" answers every meter switched on with "RM<n>1", ALC first); both newer
radios read menus as "EX" + 5 digits and answer "EX" + 5 digits + " " + value. Identity 100
knows only ID FA FB FR FT MD IF PS AG RG PC SM SW TX RX. Frequencies from 30 kHz to 1.3 GHz
are taken; anything else set gets "?;". A setting command is never answered; an unknown or
malformed one gets "?;" and changes nothing; an out-of-range power is set to the nearest
limit, as the radios do. The log notes every answer written, every refusal and every
setting changed (answers(), refusals(), changes()).

Control lines (Catsim.control):
    vfo HZ, vfob HZ      turn VFO A / VFO B
    off, on              power: off answers nothing at all (still logged); "PS1;" wakes it
    smeter N, swr N, alc N   meter readings as the radio reports them (0-30 older family,
                             0-70 newer; identity 100 reports "SW" 10 + N, SWR in tenths)
    mode C               the mode knob: a mode character of the model's MD/OM set (1 LSB
                         2 USB 3 CW 4 FM 5 AM 6 FSK 7 CW-R 9 FSK-R; newer radios also A PSK
                         B PSK-R C-F the data modes, the TS-990S G-N as well)
    split on|off         the radio's split key: transmit on VFO B, or on the receive VFO
    tx on|off            the radio's PTT: transmitting ("IF" shows it) or receiving
    garbage N            N random bytes that never contain "FA"
    split-next [MS]      the next answer goes out in two writes, MS (default 50) ms apart
    flood N              N bytes of answers in one write
    silence on|off       stop / restart answering (settings still take effect)
    hangup               close the pseudo-terminal like a pulled cable; catsim keeps running
    replug               a new pseudo-terminal, the link pointed at it
    ask CMD              run CMD as the radio would, even while off or silenced, and print
                         the answer on standard output (nothing is logged or sent)
    echo TEXT            print TEXT (used here to know a control line has been carried out)
    quit
With --speed, catsim answers only while the line is set to that speed; at any other speed
a question gets a few random bytes (never "FA") and settings are lost.
"""
import os
import re
import select
import subprocess
import termios
import time
import tty

BUILD = os.path.abspath(os.environ.get("VELTRA_BUILD")
                        or os.path.join(os.path.dirname(__file__), "..", "..", "build"))
CATSIM = os.path.join(BUILD, "catsim")

LOG_LINE = re.compile(r"^(\d\d:\d\d:\d\d\.\d\d\d) (.*)$")
# Notes between the commands: "> time answer", "? time command", "= time name old -> new".
NOTE_LINE = re.compile(r"^([>?=]) (\d\d:\d\d:\d\d\.\d\d\d) (.*)$")
CHANGE = re.compile(r"^(\S+) (.*) -> (.*)$")


def seconds(time_of_day):
    """A time of day of catsim's log ("14:03:07.250") in seconds."""
    hours, minutes, rest = time_of_day.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(rest)


def catsim_models():
    """[(identity, name)] of every model catsim emulates, from "catsim --models"."""
    lines = subprocess.run([CATSIM, "--models"], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    return [(int(number), name) for number, name in (line.split(" ", 1) for line in lines)]


class Catsim:
    """One emulated radio on a pseudo-terminal linked as <folder>/com<port>.

    radio_id, delay_ms, wake_delay_ms, speed (baud, or None for any), freq (Hz), off and
    band_memory (a mode kept per band, recalled when "FA" sets another band) are catsim's
    options; hx=True makes identity 20 a TS-480HX (200 W) rather than a TS-480SAT;
    fifo=True sends control lines through a named pipe instead of standard input.
    """

    def __init__(self, folder, port=3, radio_id=24, delay_ms=5, speed=None, freq=None,
                 off=False, seed=None, fifo=False, wake_delay_ms=None, band_memory=False,
                 hx=False):
        self.folder = folder
        self.link = os.path.join(folder, "com%d" % port)
        self.log_path = os.path.join(folder, "catsim-com%d.log" % port)
        self.error_path = os.path.join(folder, "catsim-com%d.err" % port)
        self.fifo = os.path.join(folder, "catsim-com%d.ctl" % port) if fifo else None
        self.delay_ms = delay_ms
        self.args = [CATSIM, "--link", self.link, "--log", self.log_path,
                     "--id", str(radio_id), "--delay-ms", str(delay_ms)]
        if wake_delay_ms is not None:
            self.args += ["--wake-delay-ms", str(wake_delay_ms)]
        if speed is not None:
            self.args += ["--speed", str(speed)]
        if freq is not None:
            self.args += ["--freq", str(freq)]
        if off:
            self.args.append("--off")
        if seed is not None:
            self.args += ["--seed", str(seed)]
        if band_memory:
            self.args.append("--band-memory")
        if hx:
            self.args.append("--hx")
        if self.fifo:
            self.args += ["--control", self.fifo]
        self.proc = None
        self.path = None  # the slave device, e.g. /dev/pts/7
        self._stdout = b""
        self._markers = 0

    def start(self, timeout=5.0):
        """Starts catsim and waits until its port, link and log exist."""
        self._errors = open(self.error_path, "wb")
        self.proc = subprocess.Popen(self.args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self._errors)
        self.path = self._read_line(timeout)
        if not self.path:
            self.stop()
            raise RuntimeError("catsim did not start: " + self.errors())
        return self

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def control(self, *lines, timeout=5.0):
        """Sends control lines and returns once catsim has carried them out."""
        self._markers += 1
        marker = "done-%d" % self._markers
        self._send(list(lines) + ["echo " + marker])
        while True:
            line = self._read_line(timeout)
            if line is None:
                raise RuntimeError("catsim did not carry out %r" % (lines,))
            if line == marker:
                return

    def settle(self, commands=None, timeout=10.0):
        """Returns once catsim has read its first `commands` commands (if given) and written
        every answer it made to them. An answer falls due the delay after its command, and each
        wake-up of catsim carries out control lines first and writes what is due last: two
        control lines after that mean it went out."""
        if commands is not None:
            deadline = time.time() + timeout
            while len(self.commands()) < commands:
                if time.time() > deadline:
                    raise RuntimeError("catsim read %d commands of %d" % (len(self.commands()), commands))
                time.sleep(0.01)
        time.sleep(self.delay_ms / 1000)  # the radio's own delay, not the machine's
        self.control()
        self.control()

    def ask(self, command, timeout=5.0):
        """The radio's answer to command ("FA;"), read without the port; "" for none."""
        self._send(["ask " + command])
        line = self._read_line(timeout)
        if line is None:
            raise RuntimeError("catsim gave no answer to ask " + command)
        return line

    def hangup(self):
        """Pulls the cable: whoever has the port open sees a hang-up."""
        self.control("hangup")

    def replug(self, timeout=5.0):
        """A new port behind the same link; returns its device path."""
        self._send(["replug"])
        self.path = self._read_line(timeout)
        return self.path

    def log_lines(self):
        """(time of day, command) for every command received so far."""
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="latin-1") as f:
            return [m.groups() for m in map(LOG_LINE.match, f.read().splitlines()) if m]

    def notes(self, marker):
        """(time of day, text) for every note line with the given marker."""
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="latin-1") as f:
            found = [m.groups() for m in map(NOTE_LINE.match, f.read().splitlines()) if m]
        return [(time_of_day, text) for mark, time_of_day, text in found if mark == marker]

    def answers(self):
        """(time of day, answer) for every answer written to the port, when its last byte went."""
        return self.notes(">")

    def refusals(self):
        """The commands answered with "?;", with their ";"."""
        return [text for _, text in self.notes("?")]

    def changes(self):
        """(setting, old, new) for every setting a command changed, in order."""
        return [CHANGE.match(text).groups() for _, text in self.notes("=")]

    def commands(self, since=0):
        """The commands received so far, with their ";"; since: skip that many first."""
        return [command for _, command in self.log_lines()][since:]

    def wait_for_command(self, command, since=0, timeout=10.0):
        """True once command (e.g. "FA;") has been received, after the first `since`."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if command in self.commands(since):
                return True
            time.sleep(0.02)
        return False

    def errors(self):
        """What catsim wrote on its standard error."""
        if not os.path.exists(self.error_path):
            return ""
        with open(self.error_path, encoding="latin-1") as f:
            return f.read()

    def stop(self, timeout=5.0):
        """Ends catsim (its link is removed); returns its exit status."""
        if self.proc is None:
            return None
        if self.proc.poll() is None:
            try:
                self._send(["quit"])
                self.proc.wait(timeout)
            except (OSError, subprocess.TimeoutExpired):
                self.proc.terminate()
                self.proc.wait(timeout)
        for stream in (self.proc.stdin, self.proc.stdout):
            try:
                stream.close()
            except OSError:
                pass
        self._errors.close()
        status, self.proc = self.proc.returncode, None
        return status

    def _send(self, lines):
        text = "".join(line + "\n" for line in lines).encode("latin-1")
        if self.fifo:
            with open(self.fifo, "wb") as f:
                f.write(text)
        else:
            self.proc.stdin.write(text)
            self.proc.stdin.flush()

    def _read_line(self, timeout):
        deadline = time.time() + timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self._stdout:
            left = deadline - time.time()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                return None
            chunk = os.read(fd, 4096)
            if not chunk:
                return None
            self._stdout += chunk
        line, self._stdout = self._stdout.split(b"\n", 1)
        return line.decode("latin-1")


class Line:
    """The computer's end of the cable: a raw serial line to catsim at a given speed; radio,
    the Catsim behind it, lets exchange() wait for its answers rather than for a time."""

    def __init__(self, path, speed=9600, radio=None):
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        tty.setraw(self.fd)
        self.set_speed(speed)
        self.radio = radio

    def set_speed(self, speed):
        attributes = termios.tcgetattr(self.fd)
        attributes[4] = attributes[5] = getattr(termios, "B%d" % speed)
        termios.tcsetattr(self.fd, termios.TCSANOW, attributes)

    def write(self, text):
        os.write(self.fd, text.encode("latin-1") if isinstance(text, str) else text)

    def read(self, quiet=0.15, timeout=3.0, first=None):
        """Bytes until the line has been quiet for `quiet` seconds (or timeout); first, given,
        is how long the first byte may take instead."""
        data = b""
        deadline = time.time() + timeout
        while time.time() < deadline:
            wait = quiet if data or first is None else min(first, deadline - time.time())
            if not select.select([self.fd], [], [], max(wait, 0))[0]:
                break
            chunk = os.read(self.fd, 4096)
            if not chunk:
                break
            data += chunk
        return data

    def exchange(self, text, quiet=0.15):
        """Writes text and returns what came back, as text. With the radio known the line is
        read once the radio has read each command of text (one a ";") and written its answers;
        quiet is then only the time the bytes take across."""
        self.read(quiet=0)
        since = len(self.radio.commands()) if self.radio else 0
        self.write(text)
        if self.radio:
            self.radio.settle(since + text.count(";"))
        return self.read(quiet).decode("latin-1")

    def close(self):
        os.close(self.fd)
