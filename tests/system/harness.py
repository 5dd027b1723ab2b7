"""Shared pieces for the tests that run the real programs.

A scratch folder per test with the test voice linked in as "wave", a virtual X server,
SDL's dummy audio driver, and the speech log that records every word played.
"""
import os
import shutil
import subprocess
import tempfile
import time

BUILD = os.environ.get("VELTRA_BUILD") or os.path.join(os.path.dirname(__file__), "..", "..", "build")
BUILD = os.path.abspath(BUILD)
SOURCE = os.path.abspath(os.environ.get("VELTRA_SOURCE") or os.path.join(os.path.dirname(__file__), "..", ".."))
VELTRA = os.path.join(BUILD, "veltra")
SONDRIK = os.path.join(BUILD, "sondrik")
CATSIM = os.path.join(BUILD, "catsim")
TEST_VOICE = os.path.join(BUILD, "test-wave")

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


class VirtualScreen:
    """An Xvfb server on a free display number, for as long as the context lasts."""

    def __enter__(self):
        for number in range(90, 190):
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                break
        self.display = ":%d" % number
        self.proc = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists("/tmp/.X11-unix/X%d" % number):
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("Xvfb did not start on " + self.display)
            time.sleep(0.05)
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


def start_veltra(scratch, screen, **env):
    return subprocess.Popen([VELTRA], cwd=scratch.path, env=scratch.env(DISPLAY=screen.display, **env),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
