"""The soak run behind scripts/soak.sh: see there. Uses the system tests' harness."""
import glob
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "system"))
import harness  # noqa: E402
from catsim_helper import Catsim  # noqa: E402

KEYS = (list("abcdefghijklmnoprstuvwxyz0123456789") +
        ["F%d" % n for n in range(1, 13)] +
        ["Up", "Down", "Left", "Right", "Prior", "Next", "equal", "minus", "Return", "space",
         "BackSpace", "period", "shift", "Escape", "Home", "End"])


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Soak:
    def __init__(self, minutes):
        self.minutes = minutes
        self.seed = int(os.environ.get("SOAK_SEED", time.time()))
        self.rng = random.Random(self.seed)
        self.scratch = harness.Scratch()
        self.screen = harness.VirtualScreen().__enter__()
        self.scratch.write("veltra.cfg", harness.SAMPLE_CONFIG[:-1] + ["Debug=0"])
        self.radio = Catsim(self.scratch.path, port=3, radio_id=self.rng.choice([19, 20, 21, 22, 23, 24]),
                            seed=self.rng.randrange(1 << 30)).start()
        self.crashes = []
        self.faults = {}
        self.keys = 0
        self.panel = None

    def start_panel(self):
        out = open(self.scratch.file("veltra.out"), "ab")
        env = self.scratch.env(
            DISPLAY=self.screen.display, VELTRA_PORTS=self.scratch.path,
            # SOAK_ASAN_OPTIONS adds options ("quarantine_size_mb=1" lets freed memory be
            # reused at once, so the resident memory shows the panel's own growth).
            ASAN_OPTIONS=":".join(filter(None, ["log_path=%s/sanitizer:detect_leaks=1" % self.scratch.path,
                                                os.environ.get("SOAK_ASAN_OPTIONS")])),
            UBSAN_OPTIONS="print_stacktrace=1:log_path=%s/sanitizer" % self.scratch.path,
            LSAN_OPTIONS="suppressions=%s/tests/lsan.supp:print_suppressions=0" % harness.SOURCE)
        self.panel = subprocess.Popen([harness.VELTRA], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                      stdout=out, stderr=subprocess.STDOUT, env=env,
                                      preexec_fn=harness.end_with_the_test)
        out.close()
        self.window = harness.PanelWindow(self.screen.display, timeout=30)

    def fault(self):
        kind = self.rng.choice(["garbage", "flood", "silence", "off", "vfo", "smeter", "swr", "hangup"])
        self.faults[kind] = self.faults.get(kind, 0) + 1
        r = self.radio
        if kind == "garbage":
            r.control("garbage %d" % self.rng.randint(1, 400))
        elif kind == "flood":
            r.control("flood %d" % self.rng.randint(100, 20000))
        elif kind == "silence":
            r.control("silence on")
            time.sleep(self.rng.uniform(0.5, 3))
            r.control("silence off")
        elif kind == "off":
            r.control("off")
            time.sleep(self.rng.uniform(0.5, 3))
            r.control("on")
        elif kind == "vfo":
            r.control("vfo %d" % self.rng.randint(1800000, 440000000))
        elif kind == "smeter":
            r.control("smeter %d" % self.rng.randint(0, 30))
        elif kind == "swr":
            r.control("swr %d" % self.rng.randint(0, 30))
        elif kind == "hangup":
            r.hangup()
            time.sleep(self.rng.uniform(0.5, 3))
            r.replug()

    def run(self):
        self.start_panel()
        time.sleep(5)
        pid = self.panel.pid
        rss_start, cpu_start, wall_start = rss_kb(pid), cpu_seconds(pid), time.time()
        end = time.time() + self.minutes * 60
        self.rss_samples, next_sample = [], time.time() + 60
        while time.time() < end:
            if time.time() >= next_sample and self.panel.poll() is None:
                self.rss_samples.append(rss_kb(self.panel.pid))
                next_sample += 60
            if self.panel.poll() is not None:
                self.crashes.append("veltra ended with status %d after %d keys" % (self.panel.returncode, self.keys))
                self.start_panel()
                pid = self.panel.pid
                rss_start, cpu_start, wall_start = rss_kb(pid), cpu_seconds(pid), time.time()
            try:
                if self.rng.random() < 0.08:
                    self.fault()
                else:
                    self.window.key(self.rng.choice(KEYS))
                    self.keys += 1
            except Exception as e:  # a key or control line that failed is noted, not fatal
                key = "driver error: %s" % type(e).__name__
                self.faults[key] = self.faults.get(key, 0) + 1
            time.sleep(self.rng.uniform(0.05, 0.8))
        rss_end, cpu_end, wall_end = rss_kb(pid), cpu_seconds(pid), time.time()
        self.panel.send_signal(signal.SIGTERM)
        try:
            status = self.panel.wait(60)
        except subprocess.TimeoutExpired:
            self.panel.kill()
            status = "killed: it did not end within 60 s of SIGTERM"
        return rss_start, rss_end, (cpu_end - cpu_start) / max(wall_end - wall_start, 1e-6), status

    def report(self, rss_start, rss_end, cpu_share, status):
        print("soak of %g minutes (SOAK_SEED=%d): %d keys, faults %s" % (
            self.minutes, self.seed, self.keys, dict(sorted(self.faults.items()))))
        print("crashes: %s" % (self.crashes or "none"))
        reports = sorted(glob.glob(self.scratch.file("sanitizer*")))
        print("sanitizer reports: %s" % ("none" if not reports else ""))
        for path in reports:
            with open(path, encoding="latin-1") as f:
                print("---- %s\n%s" % (os.path.basename(path), f.read()[:4000]))
        with open(self.scratch.file("veltra.out"), encoding="latin-1") as f:
            errors = [line for line in f.read().splitlines() if "runtime error" in line or "Sanitizer" in line]
        if errors:
            print("sanitizer lines on stderr:\n  " + "\n  ".join(errors[:40]))
        connected = self.scratch.words().count("connected")
        print("reconnected: %d times after the first connection (hang-ups %d, off and on %d, "
              "silences %d)" % (max(connected - 1 - len(self.crashes), 0), self.faults.get("hangup", 0),
                                 self.faults.get("off", 0), self.faults.get("silence", 0)))
        print("resident memory: %d kB at the start, %d kB at the end (each minute: %s kB; the "
              "sanitizer holds freed memory back for a while)" % (rss_start, rss_end, self.rss_samples))
        print("processor: %.1f %% of one core" % (100 * cpu_share))
        saved = os.path.exists(self.scratch.file("savmem.dat"))
        print("end on SIGTERM: status %s, savmem.dat %s" % (status, "saved" if saved else "MISSING"))
        ok = not self.crashes and not reports and not errors and status == 0 and saved
        if ok:
            self.scratch.cleanup()
        else:
            print("folder kept for inspection: %s" % self.scratch.path)
        return ok

    def close(self):
        self.radio.stop()
        self.screen.__exit__(None, None, None)


def main():
    soak = Soak(float(sys.argv[1]) if len(sys.argv) > 1 else 10)
    try:
        ok = soak.report(*soak.run())
    finally:
        soak.close()
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
