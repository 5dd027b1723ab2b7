"""What the sondrik tests share: pseudo-terminals standing for serial ports, and sondrik run
over a folder of com<n> links (VELTRA_PORTS), so only the ports a test links exist.
"""
import ctypes
import errno
import os
import select
import subprocess
import threading
import time
import tty
import unittest

from catsim_helper import Catsim
from harness import SONDRIK, Scratch, wait_for

START_WORDS = ["sondrikv", "1", "point", "0", "sondriks", "fcps"]
BANNER = "*** Sondrik V1.0d ***"
IN_OPEN = 0x20
# The exit statuses.
WRITTEN, NOT_FOUND, NOT_WRITTEN, STOPPED = 0, 1, 3, 4


class OpenWatch:
    """Counts how often a device file is opened (inotify), to see that a port was never tried."""

    def __init__(self, path):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, path.encode(), IN_OPEN) < 0:
            raise OSError(ctypes.get_errno(), "inotify on " + path)
        self.opens = 0

    def count(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except BlockingIOError:
                return self.opens
            self.opens += len(data) // 16  # events without a name are 16 bytes each

    def close(self):
        os.close(self.fd)


class PtyPort:
    """A pseudo-terminal whose far end is silent (it only collects what it is sent) or echoes
    every byte back, like a loop-back plug."""

    def __init__(self, echo=False):
        self.master, slave = os.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        os.close(slave)
        self.echo = echo
        self.received = bytearray()
        self.watch = OpenWatch(self.path)
        self._stop = False
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stop:
            ready, _, _ = select.select([self.master], [], [], 0.02)
            if not ready:
                continue
            try:
                data = os.read(self.master, 4096)
            except OSError as e:  # EIO while no one holds the other end open
                if e.errno != errno.EIO:
                    raise
                time.sleep(0.01)  # select wakes at once meanwhile: a pause, not a spin
                continue
            self.received += data
            if self.echo:
                os.write(self.master, data)

    def link(self, folder, number):
        os.symlink(self.path, os.path.join(folder, "com%d" % number))

    def close(self):
        self._stop = True
        self._thread.join()
        self.watch.close()
        os.close(self.master)


class SondrikTest(unittest.TestCase):
    """A scratch folder with a ports folder; no tests of its own."""

    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.cleanup)
        self.ports = self.scratch.file("ports")
        os.mkdir(self.ports)

    def port(self, number, echo=False, mode=None):
        """A pseudo-terminal linked as port number; mode, given, is set before the link is made."""
        p = PtyPort(echo)
        self.addCleanup(p.close)
        if mode is not None:
            os.chmod(p.path, mode)
        p.link(self.ports, number)
        return p

    @staticmethod
    def stop(proc):
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        for stream in (proc.stdin, proc.stdout, proc.stderr):
            if stream:
                stream.close()

    def start_sondrik(self, **popen):
        """sondrik running, its standard output collected line by line in a list."""
        proc = subprocess.Popen([SONDRIK], cwd=self.scratch.path, env=self.env(), stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, **popen)
        self.addCleanup(self.stop, proc)
        lines = []
        threading.Thread(target=lambda: lines.extend(proc.stdout), daemon=True).start()
        return proc, lines

    def env(self):
        return self.scratch.env(VELTRA_PORTS=self.ports)

    def run_sondrik(self, timeout=90, prefix=()):
        """sondrik run to its end; prefix runs it through another program (setpriv)."""
        return subprocess.run(list(prefix) + [SONDRIK], cwd=self.scratch.path, env=self.env(),
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=timeout)

    def radio(self, number, **options):
        """The emulated radio, linked as port number."""
        radio = Catsim(self.ports, port=number, **options).start()
        self.addCleanup(radio.stop)
        return radio

    def raw(self, name):
        with open(self.scratch.file(name), "rb") as f:
            return f.read()

    def folder(self):
        return sorted(os.listdir(self.scratch.path))

    def assert_config(self, name, lines):
        self.assertEqual(self.raw(name), b"".join(line.encode() + b"\r\n" for line in lines))

