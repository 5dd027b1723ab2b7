#!/usr/bin/env python3
"""The Hamlib route side by side with rigctl polling the same rigctld: one rigctld with the
dummy radio (-m 1 -P RIG), the panel on it through Hamlib=2 under Xvfb, and an interactive
rigctl -m 2 asking "f" every 100 ms, the panel's frequency period. The VFO is turned with a
third client at random points of the poll cycle; follow latency is the time from the turn
to the new frequency in the panel's traffic log, and in rigctl's output. Processor time is
each program's user and system time over the run, as a share of one core.

    scripts/bench-hamlib.py [--seconds 20] [--turns 40] [--build build]
"""
import argparse
import os
import random
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "system"))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--turns", type=int, default=40)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    args = ap.parse_args()
    os.environ["VELTRA_BUILD"] = os.path.abspath(args.build)
    import harness

    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    address = "127.0.0.1:%d" % port
    daemon = subprocess.Popen(["rigctld", "-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", str(port)])
    scratch = harness.Scratch()
    screen = harness.VirtualScreen().__enter__()
    try:
        time.sleep(0.5)
        scratch.write("veltra.cfg", harness.SAMPLE_CONFIG + ["Hamlib=2 " + address])
        panel = subprocess.Popen([harness.VELTRA], cwd=scratch.path, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=scratch.env(DISPLAY=screen.display))
        log = scratch.file("debug.dat")
        harness.wait_for(lambda: "connected" in scratch.words(), 15)
        poller = subprocess.Popen(["rigctl", "-m", "2", "-r", address], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        seen = b""
        starts = {p.pid: cpu_seconds(p.pid) for p in (panel, poller)}
        began = time.time()
        panel_ms, poller_ms = [], []
        next_ask = time.time()
        turn_at = [began + (i + random.random()) * args.seconds / args.turns for i in range(args.turns)]
        for i, at in enumerate(turn_at):
            hz = 14000000 + 1000 * i + 10
            pending = {"panel": None, "poller": None}
            turned = None
            while True:
                now = time.time()
                if now >= next_ask:
                    poller.stdin.write(b"f\n")
                    next_ask += 0.1
                if turned is None and now >= at:
                    subprocess.run(["rigctl", "-m", "2", "-r", address, "F", str(hz)], check=True)
                    turned = time.time()
                if select.select([poller.stdout], [], [], 0.002)[0]:
                    seen += os.read(poller.stdout.fileno(), 4096)
                    if turned and pending["poller"] is None and str(hz).encode() in seen:
                        pending["poller"] = (time.time() - turned) * 1000
                        seen = b""
                if turned and pending["panel"] is None:
                    with open(log, "rb") as f:
                        if ("RX=FA%011d;" % hz).encode() in f.read():
                            pending["panel"] = (time.time() - turned) * 1000
                if all(v is not None for v in pending.values()) or (turned and now - turned > 3):
                    break
            panel_ms += [pending["panel"]] if pending["panel"] is not None else []
            poller_ms += [pending["poller"]] if pending["poller"] is not None else []
        elapsed = time.time() - began
        shares = {pid: 100 * (cpu_seconds(pid) - t) / elapsed for pid, t in starts.items()}

        def p95(v):
            return sorted(v)[int(0.95 * (len(v) - 1))] if v else float("nan")

        print("| measure | veltra (Hamlib=2) | rigctl polling | ratio |")
        print("|---|---:|---:|---:|")
        a, b = shares[panel.pid], shares[poller.pid]
        print("| processor share, %% of one core | %.2f | %.2f | %.2f |" % (a, b, a / b if b else 0))
        ma, mb = statistics.median(panel_ms), statistics.median(poller_ms)
        print("| follow latency median, ms | %.1f | %.1f | %.2f |" % (ma, mb, ma / mb))
        print("| follow latency p95, ms | %.1f | %.1f | %.2f |" % (p95(panel_ms), p95(poller_ms),
                                                              p95(panel_ms) / p95(poller_ms)))
        print("| turns followed | %d of %d | %d of %d | |" % (len(panel_ms), args.turns, len(poller_ms), args.turns))
        panel.terminate()
        panel.wait(10)
        poller.stdin.close()
        poller.wait(10)
    finally:
        daemon.terminate()
        daemon.wait(10)
        screen.__exit__(None, None, None)
        scratch.cleanup()


if __name__ == "__main__":
    main()
