"""Shared pieces for the tests that run the real programs.

A scratch folder per test with the test voice linked in as "wave", a virtual X server,
SDL's dummy audio driver, and the speech log that records every word played.
"""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

BUILD = os.environ.get("VELTRA_BUILD") or os.path.join(os.path.dirname(__file__), "..", "..", "build")
BUILD = os.path.abspath(BUILD)
SOURCE = os.path.abspath(os.environ.get("VELTRA_SOURCE") or os.path.join(os.path.dirname(__file__), "..", ".."))
VELTRA = os.path.join(BUILD, "veltra")
SONDRIK = os.path.join(BUILD, "sondrik")
CATSIM = os.path.join(BUILD, "catsim")
TEST_VOICE = os.path.join(BUILD, "test-wave")

# A suite started in the background of a script has SIGINT and SIGQUIT ignored, and the programs
# keep a signal ignored as they find it (as under nohup): the programs under test get them as
# from a terminal instead, so that the tests' signals and a typed Ctrl+C reach them.
if signal.getsignal(signal.SIGINT) == signal.SIG_IGN:
    signal.signal(signal.SIGINT, signal.default_int_handler)
signal.signal(signal.SIGQUIT, signal.SIG_DFL)

SAMPLE_CONFIG = [
    "com=3",
    "speed=9600",
    "Power=100",
    "SWR=0",
    "TUN=0",
    "Bandopt=7",
    "PowCtl=0",
    "Relays=0",
    "Debug=1",
]


class Scratch:
    """A temporary working folder with the test voice as its word folder."""

    def __init__(self, voice=True):
        self.path = tempfile.mkdtemp(prefix="veltra-test-")
        if voice:
            os.symlink(TEST_VOICE, os.path.join(self.path, "wave"))
        self.speech_log = os.path.join(self.path, "speech.log")

    def file(self, name):
        return os.path.join(self.path, name)

    def write(self, name, lines, ending="\r\n"):
        with open(self.file(name), "w", newline="") as f:
            f.write("".join(line + ending for line in lines))

    def read_lines(self, name):
        with open(self.file(name), newline="") as f:
            return f.read().splitlines()

    def words(self):
        """Every word played so far, in order."""
        return [line.split("\t")[0] for line in self.speech_lines()]

    def recordings(self):
        """The file each word was played from, in order ("" where none was found)."""
        return [(line.split("\t") + [""])[1] for line in self.speech_lines()]

    def speech_lines(self):
        if not os.path.exists(self.speech_log):
            return []
        with open(self.speech_log) as f:
            return f.read().splitlines()

    def env(self, **extra):
        env = dict(os.environ)
        env["SDL_AUDIODRIVER"] = "dummy"
        env["VELTRA_SPEECH_LOG"] = self.speech_log
        env.update(extra)
        return env

    def cleanup(self):
        shutil.rmtree(self.path, ignore_errors=True)


def end_with_the_test():
    """For Popen's preexec_fn: the child is sent SIGTERM when the test process dies, so a
    test killed from outside (a time-out) leaves no server or panel running."""
    import ctypes
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class VirtualScreen:
    """An Xvfb server on a free display number, for as long as the context lasts."""

    def __enter__(self):
        # Xvfb picks the display number itself (-displayfd) and writes it once it accepts
        # clients, so test modules run in parallel never race for the same number.
        reader, writer = os.pipe()
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(writer), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(writer,),
                preexec_fn=end_with_the_test)
            os.close(writer)
            writer = -1
            number = b""
            deadline = time.time() + 10
            while not number.endswith(b"\n"):
                left = deadline - time.time()
                if left <= 0 or not select.select([reader], [], [], left)[0]:
                    break
                chunk = os.read(reader, 16)
                if not chunk:
                    break
                number += chunk
        finally:
            os.close(reader)
            if writer >= 0:
                os.close(writer)
        if not number.strip().isdigit():
            self.proc.kill()
            self.proc.wait(timeout=10)
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.strip().decode()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(timeout=10)


def wait_for(predicate, timeout=10.0, interval=0.05):
    """Polls until predicate() is true; returns its last value."""
    deadline = time.time() + timeout
    while True:
        value = predicate()
        if value or time.time() > deadline:
            return value
        time.sleep(interval)


def change_within(seconds, observe, interval=0.05):
    """For a check that nothing happens: watches observe() for a window of seconds, the time the
    thing would take to happen, and returns (before, after) at its first change, or None when
    it stayed as it was for the whole window."""
    before = observe()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(interval)
        now = observe()
        if now != before:
            return before, now
    now = observe()
    return (before, now) if now != before else None


def start_veltra(scratch, screen, **env):
    return subprocess.Popen([VELTRA], cwd=scratch.path, env=scratch.env(DISPLAY=screen.display, **env),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


# The panel run for real: its window found with xdotool, keys typed through the XTEST
# extension into the focused window (so the server's auto-repeat applies to a held key),
# and window captures read as plain RGB pixels.

PANEL_TITLE = "Veltra Front Panel"


def spoken(words):
    """Words as the word player names them, without the ".wav" some callers give."""
    return [w[:-4] if w.lower().endswith(".wav") else w for w in words]


class Picture:
    """An RGB image: width, height and 3 bytes per pixel, row by row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        """Parses a binary PPM (P6) with a maximum value of 255."""
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("not an 8-bit P6 picture")
        width, height = int(fields[1]), int(fields[2])
        rgb = data[pos + 1:pos + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise ValueError("short picture")
        return Picture(width, height, rgb)

    def dark_rows(self, left, top, right, bottom, level=100):
        """The rows (y) of the box [left, right) x [top, bottom) that hold a dark pixel, one
        whose three channels are all below level."""
        rows = []
        for y in range(top, min(bottom, self.height)):
            line = self.rgb[(y * self.width + left) * 3:(y * self.width + min(right, self.width)) * 3]
            if any(max(line[i:i + 3]) < level for i in range(0, len(line), 3)):
                rows.append(y)
        return rows

    def dark_pixels(self, left, top, right, bottom, level=100):
        count = 0
        for y in range(top, min(bottom, self.height)):
            line = self.rgb[(y * self.width + left) * 3:(y * self.width + min(right, self.width)) * 3]
            count += sum(1 for i in range(0, len(line), 3) if max(line[i:i + 3]) < level)
        return count

    def box(self, left, top, right, bottom):
        """The pixels of a box, for comparing two captures."""
        return b"".join(self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
                        for y in range(top, bottom))


class PanelWindow:
    """The panel's window on a virtual screen."""

    def __init__(self, display, timeout=10.0):
        self.env = dict(os.environ, DISPLAY=display)
        found = self._xdotool(["search", "--sync", "--name", PANEL_TITLE], timeout)
        self.id = found.split()[0]

    def _xdotool(self, args, timeout=10.0):
        return subprocess.run(["xdotool"] + args, env=self.env, capture_output=True, text=True,
                              timeout=timeout, check=True).stdout

    def focus(self):
        self._xdotool(["windowfocus", "--sync", self.id])

    def key(self, *names):
        """Presses and releases each key in turn (xdotool key names: q, shift, F1, Return)."""
        self.focus()
        self._xdotool(["key", "--delay", "30"] + list(names))

    def timed_key(self, name):
        """Types one key (an X key name: f, o) through XTEST from this process, with no program
        started in between, for a test that times the panel's answer from the key; returns
        the times (time.monotonic) just before it was sent and just after the server took it."""
        import ctypes
        x11, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        connection = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not connection:
            raise RuntimeError("cannot open display " + self.env["DISPLAY"])
        try:
            code = x11.XKeysymToKeycode(connection, x11.XStringToKeysym(name.encode()))
            if not code:
                raise ValueError("no key " + name)
            self.focus()
            before = time.monotonic()
            xtst.XTestFakeKeyEvent(connection, code, 1, 0)
            xtst.XTestFakeKeyEvent(connection, code, 0, 0)
            x11.XSync(connection, 0)
            return before, time.monotonic()
        finally:
            x11.XCloseDisplay(connection)

    def hold(self, name, seconds):
        """Holds a key down for a while, as a finger would; the server repeats it meanwhile
        (the seconds are the key's own length, not a wait for the panel)."""
        self.focus()
        self._xdotool(["keydown", name])
        try:
            time.sleep(seconds)
        finally:
            self._xdotool(["keyup", name])

    def capture(self):
        shot = subprocess.run(["import", "-window", self.id, "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, timeout=20, check=True).stdout
        return Picture.from_ppm(shot)


def count_key_presses(display, key, seconds):
    """How many key-press events a window of its own receives while key is held for seconds:
    more than one when the X server auto-repeats keys typed through XTEST."""
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    key_press, exposure_mask, key_press_mask = 2, 1 << 15, 1
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open display " + display)
    try:
        window = x11.XCreateSimpleWindow(connection, x11.XDefaultRootWindow(connection), 0, 0, 50, 50, 0, 0, 0)
        x11.XSelectInput(connection, window, key_press_mask | exposure_mask)
        x11.XMapRaised(connection, window)
        x11.XSync(connection, 0)
        x11.XSetInputFocus(connection, window, 1, 0)  # RevertToPointerRoot, CurrentTime
        x11.XSync(connection, 0)
        env = dict(os.environ, DISPLAY=display)
        subprocess.run(["xdotool", "keydown", key], env=env, check=True, timeout=10)
        time.sleep(seconds)
        subprocess.run(["xdotool", "keyup", key], env=env, check=True, timeout=10)
        x11.XSync(connection, 0)
        event = (ctypes.c_long * 24)()
        presses = 0
        while x11.XPending(connection):
            x11.XNextEvent(connection, event)
            if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == key_press:
                presses += 1
        x11.XDestroyWindow(connection, window)
        x11.XSync(connection, 0)
        return presses
    finally:
        x11.XCloseDisplay(connection)


PANEL_START_WORDS = ["veltra", "3", "point", "5"]

# What the poll asks on its own, every tick: the frequency, the meters, and in some meter turns
# the radio's mode, split and transmit state.
POLL_QUESTIONS = {"FA;", "FB;", "SM;", "SM0;", "RM;", "SW;", "MD;", "OM0;", "FT;", "TB;", "IF;"}


class PanelCase(unittest.TestCase):
    """A test that runs build/veltra in a scratch folder on its own virtual screen, with the
    emulated radio catsim linked as com3 there. Everything it starts is ended in clean-up,
    also when the test fails."""

    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.cleanup)
        self.screen = VirtualScreen().__enter__()
        self.addCleanup(self.screen.__exit__, None, None, None)
        self.radio = None
        self.panel = None
        self.window = None

    def config(self, lines=None):
        self.scratch.write("veltra.cfg", SAMPLE_CONFIG if lines is None else lines)

    def start_radio(self, radio_id=24, **options):
        from catsim_helper import Catsim
        self.radio = Catsim(self.scratch.path, port=3, radio_id=radio_id, **options).start()
        self.addCleanup(self.radio.stop)
        return self.radio

    def start_panel(self, **env):
        """Starts veltra (port n is <scratch>/com<n>) and waits for its window; env: settings
        added to or replacing the test environment's."""
        with open(self.scratch.file("veltra.out"), "wb") as out:
            self.panel = subprocess.Popen(
                [VELTRA], cwd=self.scratch.path, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                env=self.scratch.env(DISPLAY=self.screen.display, VELTRA_PORTS=self.scratch.path, **env),
                preexec_fn=end_with_the_test)
        self.addCleanup(self._end_panel, self.panel)
        self.window = PanelWindow(self.screen.display)
        return self.panel

    @staticmethod
    def _end_panel(proc):
        if proc.poll() is None:
            proc.kill()
        proc.wait(timeout=10)

    def words(self):
        return spoken(self.scratch.words())

    def traffic(self):
        """The lines of the panel's traffic log "debug.dat" so far."""
        if not os.path.exists(self.scratch.file("debug.dat")):
            return []
        with open(self.scratch.file("debug.dat"), "rb") as f:
            return f.read().decode("latin-1").split("\r\n")[:-1]

    def wait_radio_caught_up(self, timeout=10.0):
        """Waits until the emulated radio has read every command the panel's traffic log shows
        sent so far: the panel logs a command as it writes it, the radio reads it later."""
        sent = [line[3:] for line in self.traffic() if line.startswith("TX=")]
        if not sent:
            return
        last, need = sent[-1], sent.count(sent[-1])
        if not wait_for(lambda: self.radio.commands().count(last) >= need, timeout):
            self.fail("the radio never read %r (%d times)" % (last, need))

    def wait_poll_questions(self, count, since=None, timeout=10.0):
        """Waits until the radio has read count of the poll's own questions after its first
        since commands (by default, from now). The panel asks at most one a tick, after the
        tick's look at the relay port, so this is a wait of count ticks on the panel's own
        clock, which a busy machine slows with it; returns the index after the last."""
        if since is None:
            since = len(self.radio.commands())

        def asked():
            found = [i for i, c in enumerate(self.radio.commands(since)) if c in POLL_QUESTIONS]
            return len(found) >= count and since + found[count - 1] + 1
        end = wait_for(asked, timeout)
        if not end:
            self.fail("the poll asked fewer than %d questions after command %d: %s" % (
                count, since, self.radio.commands(since)[-20:]))
        return end

    def wait_followed(self, seen, question, since, what, timeout=20.0):
        """Waits until seen() is true, for a change at the radio made after its first since
        commands that the panel learns from the answer to the poll's question (with its ";"):
        fails once the poll has asked it twice since and seen() is still false, as the first
        one's answer was taken before the second was asked. A count of the panel's own
        questions rather than seconds, so a busy machine neither fails it nor hides a miss."""
        deadline = time.monotonic() + timeout
        while True:
            asked = self.radio.commands(since).count(question)
            if seen():
                return
            if asked >= 2 or time.monotonic() > deadline:
                self.fail("%s not followed after %d %r questions: words %s\n%s" % (
                    what, asked, question, self.words()[-10:], self.panel_output()))
            time.sleep(0.05)

    def wait_word(self, word, start=0, timeout=10.0):
        """The index of the first `word` spoken at or after index start; fails the test if it
        is not spoken in time."""
        def find():
            words = self.words()
            return word in words[start:] and words.index(word, start) + 1
        found = wait_for(find, timeout)
        if not found:
            self.fail("%r not spoken; words after %d: %s\n%s" % (word, start, self.words()[start:],
                                                               self.panel_output()))
        return found - 1

    def wait_words(self, count, timeout=10.0):
        """Waits until at least count words have been spoken; returns all of them."""
        wait_for(lambda: len(self.words()) >= count, timeout)
        return self.words()

    def wait_connected(self, start=0, timeout=10.0):
        """The index of "connected" spoken at or after start, once the radio has also read
        the last of the settings read (the panel may speak before the radio reads it)."""
        connected = self.wait_word("connected", start, timeout)
        if self.radio is not None:
            self.wait_radio_caught_up(timeout)
        return connected

    def wait_traffic(self, line, count=1, start=0, timeout=10.0):
        """Waits until the traffic log holds line count times after its first start lines."""
        if not wait_for(lambda: self.traffic()[start:].count(line) >= count, timeout):
            self.fail("%r not %d times in debug.dat after line %d:\n%s" % (
                line, count, start, "\n".join(self.traffic()[start:][-40:])))

    def panel_output(self):
        path = self.scratch.file("veltra.out")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="latin-1") as f:
            return "veltra said: " + f.read()

    def said(self, *keys, hold=None, mark=("shift", "noshift"), timeout=10.0):
        """The words spoken in answer to typing keys (or, with hold, to holding that one key
        for hold seconds). The mark key, whose whole answer is the mark word, is typed after
        them: events are handled in order, so every word before the mark word belongs to
        the keys. A key typed while the words of the one before are still to come cuts them,
        so the keys go one at a time, each once Shift typed after the one before has been
        answered ("noshift", left out); Shift cuts nothing and leaves entries alone. A mark
        of another key cuts too: it is typed once a word of the answer has begun."""
        start, words = len(self.words()), []
        if hold is not None:
            self.window.hold(keys[0], hold)
            keys = ()
        for key in keys[:-1]:
            self.window.key(key, "shift")
            end = self.wait_word("noshift", start, timeout)
            words += self.words()[start:end]
            start = end + 1
        if mark[0] == "shift":
            self.window.key(*keys[-1:], mark[0])
        else:
            if keys:
                self.window.key(keys[-1])
            self.wait_words(start + 1, timeout)
            self.window.key(mark[0])
        end = self.wait_word(mark[1], start, timeout)
        return words + self.words()[start:end]

    def quit_panel(self, timeout=10.0):
        """Q, then the exit status of veltra."""
        self.window.key("q")
        try:
            return self.panel.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail("veltra still runs after Q\n" + self.panel_output())
