"""Runs the panel and flrig side by side, each against its own emulated TS-890S, and prints
what each costs and how quickly each follows the radio.

Both run at once, each on its own virtual X server, so a busy machine slows both alike; the
ratios are the result, the absolute times depend on the machine. flrig is set to the TS-890S
with a 100 ms poll through its preferences in a scratch HOME.

The panel's sound goes through SDL's disk driver into a named pipe that this script reads, so
the gap between words, the time from a key to its first sound and from the start to the first
word are measured on the samples themselves: also from F's key to its first word when it cuts
the options summary (O) off, and from F's key to the end of its readout in the spoken voice, as
installed and made at several rates by the voice generator, with the full and the brief
readouts (Verbosity=brief).
"""
import argparse
import array
import ctypes
import os
import random
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import tty
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "system"))
import harness  # noqa: E402
from catsim_helper import Catsim  # noqa: E402

RATE = 22050           # the panel's device rate, and the bench voice's
SAMPLE_BYTES = 2       # 16-bit mono
WORD_MS = 120          # each word of the bench voice: a square wave, no silence before or after
SLICE_S = 5            # the idle measurement's slices
RELAY_PORT = 7         # the panel offers a pseudo-terminal there, for a program to relay through
RELAY_LINE = "Relays=%d" % RELAY_PORT
READOUT_RATES = (320, 360, 400)  # beside the installed 170; from 450 espeak-ng compresses in time


# ----------------------------------------------------------------------------- the bench voice

def make_voice(folder):
    """Every word of the test voice as a tone without leading or trailing silence, and a
    150 ms silent "delay", so any silence between two words is the player's."""
    os.makedirs(folder)
    for name in os.listdir(harness.TEST_VOICE):
        silent = name.lower() == "delay.wav"
        frames = RATE * (150 if silent else WORD_MS) // 1000
        samples = array.array("h", [0 if silent else (6000 if (i // 25) % 2 else -6000)
                                    for i in range(frames)])
        with wave.open(os.path.join(folder, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(SAMPLE_BYTES)
            w.setframerate(RATE)
            w.writeframes(samples.tobytes())


class AudioTap:
    """Reads the disk driver's output from a named pipe, keeping each read with the time it
    arrived. The driver takes one device buffer per period, as a sound card would."""

    def __init__(self, path):
        self.path = path
        os.mkfifo(path)
        self.chunks = []  # (monotonic time, bytes)
        self.lock = threading.Lock()
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while True:
            fd = os.open(self.path, os.O_RDONLY)  # waits for the panel to open its device
            while True:
                data = os.read(fd, 65536)
                if not data:
                    break
                with self.lock:
                    self.chunks.append((time.monotonic(), data))
            os.close(fd)

    def mark(self):
        with self.lock:
            return len(self.chunks)

    def samples_since(self, mark):
        """(time of each read's first sample, samples) for the reads after mark. The driver
        writes a device buffer a period through a stdio buffer, which goes down the pipe when
        the next device buffer no longer fits: a read arrives one period after its last device
        buffer was played, so its first sample was played its whole length before it arrived."""
        with self.lock:
            chunks = self.chunks[mark:]
        out = []
        for t, data in chunks:
            samples = array.array("h", data[:len(data) // 2 * 2])
            out.append((t - len(samples) / RATE, samples))
        return out

    def first_sound_after(self, mark, timeout=5.0):
        """When the first non-silent sample after mark was played."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for t, samples in self.samples_since(mark):
                for i, v in enumerate(samples):
                    if v:
                        return t + i / RATE
            time.sleep(0.005)
        return None

    def first_sound_after_silence(self, mark, since, silence_s=0.1, timeout=5.0):
        """When the first sample played after `since` sounded that follows silence_s of
        silence: the first word after a pause, past the tail of what was cut off."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            quiet_from = None
            for t, samples in self.samples_since(mark):
                for i, v in enumerate(samples):
                    at = t + i / RATE
                    if at < since:
                        continue
                    if not v:
                        quiet_from = at if quiet_from is None else quiet_from
                    elif quiet_from is not None and at - quiet_from >= silence_s:
                        return at
                    else:
                        quiet_from = None
            time.sleep(0.01)
        return None

    def end_of_sound(self, mark, quiet_s=0.6, timeout=15.0):
        """When the last sample that sounded after mark was played, once quiet_s of silence
        has been played after it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            last, end = None, None
            for t, samples in self.samples_since(mark):
                end = t + len(samples) / RATE
                for i in range(len(samples) - 1, -1, -1):
                    if samples[i]:
                        last = t + i / RATE
                        break
            if last is not None and end - last >= quiet_s:
                return last
            time.sleep(0.05)
        return None

    def silence_between_words(self, mark):
        """(words heard after mark, ms of silence between the first and the last). The bench
        voice's words are WORD_MS of sound each, so the count follows from the sound's length."""
        sounding, inside, silent, heard = 0, 0, 0, False
        for _, samples in self.samples_since(mark):
            for v in samples:
                if v:
                    if heard:
                        inside += silent
                    heard, silent = True, 0
                    sounding += 1
                else:
                    silent += 1
        return round(sounding / (RATE * WORD_MS / 1000)), inside * 1000 / RATE


# ----------------------------------------------------------------------------- the X side

class Display:
    """A connection to one X server, for grabbing window contents and pressing keys."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    def __init__(self, name):
        self.name = name
        self.dpy = self.x11.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)

    def find_window(self, title, timeout=20.0):
        out = subprocess.run(["xdotool", "search", "--sync", "--name", title],
                             env=dict(os.environ, DISPLAY=self.name), capture_output=True,
                             text=True, timeout=timeout).stdout.split()
        if not out:
            raise RuntimeError("no window named %r on %s" % (title, self.name))
        return int(out[0])

    def grab(self, window, box):
        left, top, right, bottom = box
        image = self.x11.XGetImage(self.dpy, window, left, top, right - left, bottom - top,
                                   0xFFFFFFFF, 2)  # all planes, ZPixmap
        if not image:
            return b""
        img = image.contents
        data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        self.x11.XFree(img.data)
        self.x11.XFree(image)
        return data

    def window_size(self, window):
        out = subprocess.run(["xdotool", "getwindowgeometry", str(window)],
                             env=dict(os.environ, DISPLAY=self.name), capture_output=True,
                             text=True).stdout
        w, h = out.split("Geometry:")[1].split()[0].split("x")
        return int(w), int(h)

    def focus(self, window):
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)],
                       env=dict(os.environ, DISPLAY=self.name), check=True, timeout=10)

    def press(self, key):
        """Presses and releases a key; returns the time the press went to the server."""
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(key.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.x11.XFlush(self.dpy)
        pressed = time.monotonic()
        time.sleep(0.03)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XFlush(self.dpy)
        return pressed


def changed_box(before, after, width, height, bytes_per_pixel=4):
    """The bounding box (left, top, right, bottom) of the pixels that differ."""
    stride = width * bytes_per_pixel
    rows = [y for y in range(height) if before[y * stride:(y + 1) * stride] != after[y * stride:(y + 1) * stride]]
    if not rows:
        return None
    cols = [x for x in range(width)
            if any(before[y * stride + x * bytes_per_pixel:y * stride + (x + 1) * bytes_per_pixel] !=
                   after[y * stride + x * bytes_per_pixel:y * stride + (x + 1) * bytes_per_pixel]
                   for y in rows)]
    return (min(cols), min(rows), max(cols) + 1, max(rows) + 1)


# ----------------------------------------------------------------------------- /proc

def proc_sample(pid):
    """(processor seconds, voluntary context switches, both summed over all threads, and
    resident KiB). The processor time is the scheduler's, in nanoseconds, not in clock ticks."""
    cpu, switches = 0.0, 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                cpu += int(f.read().split()[0]) / 1e9
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    rss = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    return cpu, switches, rss


# ----------------------------------------------------------------------------- the two programs

class Program:
    def __init__(self, name, scratch, radio_delay_ms):
        self.name, self.scratch = name, scratch
        self.screen = harness.VirtualScreen().__enter__()
        self.display = Display(self.screen.display)
        self.radio = Catsim(scratch, port=3, radio_id=24, delay_ms=radio_delay_ms).start()
        self.proc = None
        self.window = None
        self.box = None
        self.frequency = 7100000

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.radio.stop()
        self.screen.__exit__(None, None, None)

    def turn_vfo(self):
        """Turns the radio's VFO to the other of two frequencies; the time it was turned."""
        self.frequency = 7150000 if self.frequency == 7100000 else 7100000
        turned = time.monotonic()
        self.radio.control("vfo %d" % self.frequency)
        return turned

    def find_frequency_box(self):
        """Where the window changes when the VFO turns: the frequency display."""
        width, height = self.display.window_size(self.window)
        whole = (0, 0, width, height)
        for _ in range(5):
            before = self.display.grab(self.window, whole)
            self.turn_vfo()
            time.sleep(1.5)
            after = self.display.grab(self.window, whole)
            box = changed_box(before, after, width, height)
            if box:
                self.box = box
                return
        raise RuntimeError(self.name + ": the window never changed when the VFO turned")

    def follow_once(self, timeout=3.0):
        """(ms from turning the VFO until the window shows the change, ms of that from the
        first frequency question after the turn, ms from the turn to that question, ms from the
        radio's answer with the new frequency to the window), or None."""
        before = self.display.grab(self.window, self.box)
        wall = time.time()
        turned = self.turn_vfo()
        deadline = turned + timeout
        while time.monotonic() < deadline:
            if self.display.grab(self.window, self.box) != before:
                drawn = time.monotonic()
                asked = self.first_question_after(wall)
                answered = self.first_answer_after(wall, "FA%011d;" % self.frequency)
                return ((drawn - turned) * 1000,
                        (drawn - turned - (asked - wall)) * 1000 if asked else None,
                        (asked - wall) * 1000 if asked else None,
                        (drawn - turned - (answered - wall)) * 1000 if answered else None)
            time.sleep(0.0005)
        return None

    def questions(self):
        """Wall-clock times of the recent "FA;" questions the radio received."""
        return [wall_time(stamp) for stamp, command in self.radio.log_lines()[-300:]
                if command == "FA;"]

    def first_answer_after(self, wall, answer):
        """Wall-clock time the radio finished writing this answer, the first after wall."""
        return next((t for t in (wall_time(stamp) for stamp, text in self.radio.answers()[-300:]
                                 if text == answer) if t >= wall), None)

    def question_period(self):
        """ms between two frequency questions, the median of the recent ones."""
        asked = self.questions()
        return statistics.median(b - a for a, b in zip(asked, asked[1:])) * 1000 if len(asked) > 2 else None

    def first_question_after(self, wall):
        return next((t for t in self.questions() if t >= wall), None)

    def wait_for_phase(self, phase):
        """Sleeps until phase (0 to 1) of the frequency poll's cycle before its next question,
        so that the turns fall evenly over the cycle instead of at random."""
        asked = self.questions()[-12:]
        if len(asked) < 3:
            time.sleep(random.uniform(0.1, 0.35))
            return
        period = statistics.median(b - a for a, b in zip(asked, asked[1:]))
        now = time.time()
        upcoming = asked[-1] + period * (int((now - asked[-1]) / period) + 1)
        turn_at = upcoming - phase * period
        while turn_at < now + 0.01:
            turn_at += period
        time.sleep(turn_at - now)

    def follow(self, trials, results):
        for i in range(trials):
            time.sleep(0.1)
            self.wait_for_phase(((i * 37) % trials + 0.5) / trials)
            got = self.follow_once()
            if got:
                results.append(got)


def wall_time(stamp):
    """The wall-clock time of a time of day of today in the radio's log."""
    day = time.strftime("%Y-%m-%d")
    whole = time.mktime(time.strptime(day + " " + stamp[:8], "%Y-%m-%d %H:%M:%S"))
    return whole + float(stamp[8:])


def relay_round_trips(program, count=40):
    """ms from a program's "FA;" written to the panel's relay port until the radio's answer
    came back, each written at a random moment of the poll's cycle."""
    fd = os.open(os.path.join(program.scratch, "com%d" % RELAY_PORT), os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    took = []
    try:
        for _ in range(count):
            time.sleep(random.uniform(0.2, 0.4))
            sent = time.monotonic()
            os.write(fd, b"FA;")
            got = b""
            while not got.endswith(b";"):
                ready, _, _ = select.select([fd], [], [], 2.0)
                if not ready:
                    break
                got += os.read(fd, 256)
            if got.startswith(b"FA") and got.endswith(b";"):
                took.append((time.monotonic() - sent) * 1000)
    finally:
        os.close(fd)
    return took


def start_veltra(program, build, tap_path, extra_lines=()):
    scratch = program.scratch
    with open(os.path.join(scratch, "veltra.cfg"), "w", newline="") as f:
        settings = {"Relays": RELAY_LINE, "Debug": "Debug=0"}
        f.write("".join(settings.get(line.split("=")[0], line) + "\r\n"
                        for line in list(harness.SAMPLE_CONFIG) + list(extra_lines)))
    env = dict(os.environ, DISPLAY=program.screen.display, VELTRA_PORTS=scratch,
               SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=tap_path)
    started = time.monotonic()
    program.proc = subprocess.Popen([os.path.join(build, "veltra")], cwd=scratch, env=env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
    program.window = program.display.find_window(harness.PANEL_TITLE)
    return started


def readout_time(build, voice, scratch, radio_delay_ms, brief=False, trials=3):
    """Median ms from F's key to the end of the last word of its readout, with the panel
    folder's wave holding voice (a folder of recordings), brief with Verbosity=brief; None
    when it was never heard."""
    os.makedirs(scratch)
    shutil.copytree(voice, os.path.join(scratch, "wave"))
    tap = AudioTap(os.path.join(scratch, "audio.fifo"))
    program = Program("veltra", scratch, radio_delay_ms)
    try:
        start_veltra(program, build, tap.path, ["Verbosity=brief"] if brief else [])
        if not program.radio.wait_for_command("FA;", timeout=20):
            return None
        tap.end_of_sound(0, quiet_s=1.0, timeout=30)  # the start-up words over
        program.display.focus(program.window)
        times = []
        for _ in range(trials):
            mark = tap.mark()
            pressed = program.display.press("f")
            end = tap.end_of_sound(mark)
            if end:
                times.append((end - pressed) * 1000)
        return statistics.median(times) if times else None
    finally:
        program.stop()


def voice_at_rate(folder, rate):
    """The spoken voice at rate words per minute, made into folder; None without espeak-ng."""
    if not (shutil.which("espeak-ng") and shutil.which("sox")):
        return None
    result = subprocess.run([sys.executable, os.path.join(HERE, "..", "tools", "make_voice.py"),
                             "--rate", str(rate), "--table", os.path.join(HERE, "..", "voice", "vocabulary.tsv"),
                             folder], capture_output=True, timeout=300)
    return folder if result.returncode == 0 else None


def readout_rows(build, work, radio_delay_ms):
    """(label, ms) of F's readout, full and brief, in the installed voice and at each rate."""
    voices = []
    installed = os.path.join(build, "wave")
    if os.path.isdir(installed):
        voices.append(("installed voice (170)", installed))
    for rate in READOUT_RATES:
        folder = voice_at_rate(os.path.join(work, "voice-%d" % rate), rate)
        if folder:
            voices.append(("voice at rate %d" % rate, folder))
    rows = []
    for label, folder in voices:
        for brief in (False, True):
            kind = "brief" if brief else "full"
            scratch = os.path.join(work, "readout-%s-%s" % (os.path.basename(folder), kind))
            rows.append(("F to last word, %s, %s" % (label, kind),
                         readout_time(build, folder, scratch, radio_delay_ms, brief)))
    return rows


def print_rows(rows):
    for label, ms in rows:
        print("%-44s %10s" % (label, "%.0f" % ms if ms is not None else "-"))


def start_flrig(program):
    home = os.path.join(program.scratch, "home")
    prefs = os.path.join(home, ".flrig")
    os.makedirs(prefs)
    header = "; FLTK preferences file format 1.0\n; vendor: w1hkj.com\n; application: %s\n\n[.]\n\n"
    with open(os.path.join(prefs, "flrig.prefs"), "w") as f:
        f.write(header % "flrig" + "xcvr_name:TS-890S\n")
    with open(os.path.join(prefs, "TS-890S.prefs"), "w") as f:
        f.write(header % "TS-890S" + "".join(line + "\n" for line in [
            "version:1.4.7", "mainx:20", "mainy:20",
            "xcvr_serial_port:" + os.path.join(program.scratch, "com3"),
            "comm_baudrate:4", "comm_stopbits:2", "serloop_timing:100"]))
    env = dict(os.environ, DISPLAY=program.screen.display, HOME=home)
    program.proc = subprocess.Popen(["flrig"], cwd=program.scratch, env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program.window = program.display.find_window("flrig")


# ----------------------------------------------------------------------------- measuring

def idle_costs(programs, seconds):
    """Questions, processor share, wake-ups and memory of each program over the same seconds."""
    before = {p.name: (proc_sample(p.proc.pid), len(p.radio.commands())) for p in programs}
    start = time.monotonic()
    # The processor shares also slice by slice, to show how much they move with the load.
    slices, last = [], {p.name: before[p.name][0][0] for p in programs}
    while time.monotonic() - start < seconds - 0.01:
        time.sleep(min(SLICE_S, seconds - (time.monotonic() - start)))
        now = {p.name: proc_sample(p.proc.pid)[0] for p in programs}
        slices.append({name: now[name] - last[name] for name in now})
        last = now
    took = time.monotonic() - start
    costs = {}
    for p in programs:
        (cpu0, sw0, _), q0 = before[p.name]
        cpu1, sw1, rss = proc_sample(p.proc.pid)
        asked = p.radio.commands()[q0:]
        costs[p.name] = {"questions": len(asked) / took,
                         "state": sum(c in STATE_QUESTIONS for c in asked) / took,
                         "cpu": 100 * (cpu1 - cpu0) / took,
                         "wakeups": (sw1 - sw0) / took,
                         "rss": rss / 1024}
    return costs, slices


# The questions that follow the radio's mode, split and transmit state rather than its
# frequency or a meter.
STATE_QUESTIONS = {"MD;", "OM0;", "FT;", "FR;", "TB;", "IF;", "TX;"}


def percentile(values, p):
    values = sorted(values)
    k = (len(values) - 1) * p
    low = int(k)
    high = min(low + 1, len(values) - 1)
    return values[low] + (values[high] - values[low]) * (k - low)


def middle(results, field, p):
    values = [r[field] for r in results if r[field] is not None]
    return percentile(values, p) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=harness.BUILD, help="the build folder of the panel")
    parser.add_argument("--seconds", type=float, default=20, help="length of the idle measurement")
    parser.add_argument("--trials", type=int, default=30, help="VFO turns per program")
    parser.add_argument("--radio-delay-ms", type=int, default=0,
                        help="how long each emulated radio waits before it answers (default 0: "
                             "at once, as Hamlib's TS-890S simulator does)")
    parser.add_argument("--readouts-only", action="store_true",
                        help="only F's readout time per rate, full and brief (no flrig needed)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.readouts_only:
        work = tempfile.mkdtemp(prefix="veltra-bench-")
        try:
            print_rows(readout_rows(build, work, args.radio_delay_ms))
        finally:
            shutil.rmtree(work, ignore_errors=True)
        return

    work = tempfile.mkdtemp(prefix="veltra-bench-")
    programs = []
    try:
        os.makedirs(os.path.join(work, "veltra"))
        os.makedirs(os.path.join(work, "flrig"))
        make_voice(os.path.join(work, "veltra", "wave"))
        tap = AudioTap(os.path.join(work, "audio.fifo"))

        panel = Program("veltra", os.path.join(work, "veltra"), args.radio_delay_ms)
        programs.append(panel)
        flrig = Program("flrig", os.path.join(work, "flrig"), args.radio_delay_ms)
        programs.append(flrig)

        mark = tap.mark()
        started = start_veltra(panel, build, tap.path)
        first_word = tap.first_sound_after(mark)
        start_flrig(flrig)
        for p in programs:
            if not p.radio.wait_for_command("FA;", timeout=20):
                raise RuntimeError(p.name + " never asked the radio for its frequency")
        time.sleep(4)  # start-up exchange and settings read over

        for p in programs:
            p.find_frequency_box()
        time.sleep(3)  # the panel's sound device is let go after two seconds of silence
        costs, slices = idle_costs(programs, args.seconds)

        period = {p.name: p.question_period() for p in programs}
        follow = {p.name: [] for p in programs}
        threads = [threading.Thread(target=p.follow, args=(args.trials, follow[p.name])) for p in programs]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

        relayed = relay_round_trips(panel)

        # Sound. R says "rf" at once, from memory: the time from a key to its first sound, with
        # the device let go and again while it is held. F asks the radio, waits out the pause
        # word and then speaks the frequency and mode, five words: the gaps between them.
        panel.display.focus(panel.window)
        key_to_sound, key_to_sound_held, gaps, boundaries = [], [], [], 0
        for _ in range(5):
            time.sleep(2.6)
            mark = tap.mark()
            pressed = panel.display.press("r")
            heard = tap.first_sound_after(mark)
            if heard:
                key_to_sound.append((heard - pressed) * 1000)
            time.sleep(0.6)
            mark = tap.mark()
            panel.display.press("f")
            time.sleep(1.5)
            words, silence = tap.silence_between_words(mark)
            if words > 1:
                gaps.append(silence / (words - 1))
                boundaries += words - 1
            mark = tap.mark()  # again while the device is still held
            pressed = panel.display.press("r")
            heard = tap.first_sound_after(mark)
            if heard:
                key_to_sound_held.append((heard - pressed) * 1000)
            time.sleep(1.2)

        # O, then F 200 ms later while the options are still spoken: F cuts them off, waits out
        # its pause and speaks. From F's key to its first word.
        key_to_cutting_word = []
        for _ in range(5):
            time.sleep(2.6)
            mark = tap.mark()
            panel.display.press("o")
            time.sleep(0.2)
            pressed = panel.display.press("f")
            heard = tap.first_sound_after_silence(mark, pressed)
            if heard:
                key_to_cutting_word.append((heard - pressed) * 1000)
            time.sleep(1.5)
        for p in programs:
            p.stop()
        programs = []

        # F's readout in the spoken voice: the installed one and faster ones, full and brief.
        readouts = readout_rows(build, work, args.radio_delay_ms)

        v, f = costs["veltra"], costs["flrig"]
        table = [
            ("questions per second", v["questions"], f["questions"]),
            ("  of them mode, split, transmit", v["state"], f["state"]),
            ("processor share, % of a core", v["cpu"], f["cpu"]),
            ("wake-ups per second", v["wakeups"], f["wakeups"]),
            ("resident memory, MiB", v["rss"], f["rss"]),
            ("follow latency median, ms", middle(follow["veltra"], 0, 0.5), middle(follow["flrig"], 0, 0.5)),
            ("follow latency p95, ms", middle(follow["veltra"], 0, 0.95), middle(follow["flrig"], 0, 0.95)),
            ("  turn to question, median", middle(follow["veltra"], 2, 0.5), middle(follow["flrig"], 2, 0.5)),
            ("  question to window, median", middle(follow["veltra"], 1, 0.5), middle(follow["flrig"], 1, 0.5)),
            ("  answer to window, median", middle(follow["veltra"], 3, 0.5), middle(follow["flrig"], 3, 0.5)),
            ("frequency question period, ms", period["veltra"], period["flrig"]),
            ("relayed FA round trip, median", percentile(relayed, 0.5) if relayed else None, None),
            ("  p95", percentile(relayed, 0.95) if relayed else None, None),
            ("word gap per boundary, ms", statistics.median(gaps) if gaps else None, None),
            ("key to first sound, ms", statistics.median(key_to_sound) if key_to_sound else None, None),
            ("  with the device held, ms",
             statistics.median(key_to_sound_held) if key_to_sound_held else None, None),
            ("start to first word, ms", (first_word - started) * 1000 if first_word else None, None),
            ("key to first word, cutting O, ms",
             statistics.median(key_to_cutting_word) if key_to_cutting_word else None, None),
        ]
        print("%-32s %10s %10s %10s" % ("", "veltra", "flrig", "ratio"))
        for label, a, b in table:
            cell = lambda x: "%10.2f" % x if x is not None else "%10s" % "-"
            ratio = "%10.2f" % (a / b) if a is not None and b else "%10s" % "-"
            print("%-32s %s %s %s" % (label, cell(a), cell(b), ratio))
        print("(%d and %d VFO turns, %d word boundaries, idle costs over %.0f s, radios answering "
              "after %d ms)" % (len(follow["veltra"]), len(follow["flrig"]), boundaries,
                               args.seconds, args.radio_delay_ms))
        print("F's readout, ms from the key to its last word (the 150 ms pause included):")
        print_rows(readouts)
        ratios = sorted(c["veltra"] / c["flrig"] for c in slices if c["flrig"] > 0)
        if ratios:
            print("(processor share ratio in %d slices of %d s: %.2f to %.2f, median %.2f)"
                  % (len(ratios), SLICE_S, ratios[0], ratios[-1], statistics.median(ratios)))
    finally:
        for p in programs:
            p.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
