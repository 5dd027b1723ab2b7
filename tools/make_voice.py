#!/usr/bin/env python3
"""Turns the vocabulary table into the word folder: one WAV file per row.

  make_voice.py real TABLE FOLDER [--language de]   spoken words (espeak-ng and sox)
  make_voice.py test TABLE FOLDER                   a short tone per word and a short pause

The table has a column of phrases per language, named by its "name" row (name, en, de, ...);
a row without a phrase for the language chosen is spoken in English, with a warning. The
espeak-ng voice is the language's own unless --voice names another.

Every file is mono, 16 bit, 22050 Hz. A row whose phrase is "(silence N ms)" is a pause of
N ms in the real voice and of --test-pause ms in the test voice. Files are written beside their
final name and renamed into place, and WAV files of the folder that no row names are removed.
"""
import argparse
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave
from concurrent.futures import ThreadPoolExecutor

RATE = 22050
SILENCE = re.compile(r"^\(silence (\d+) ms\)$")
NAME = re.compile(r"^[a-z0-9]+\.wav$")


class TableError(Exception):
    pass


def read_table(path, language="en"):
    """Rows (name, phrase in the language) of the table; '#' lines and blank lines are comments.
    Returns the rows and the names of the rows that fell back to English."""
    rows = []
    fallbacks = []
    seen = set()
    languages = ["en"]
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = [part.strip() for part in line.split("\t")]
            if parts[0] == "name" and not rows:
                languages = parts[1:]
                if not languages or languages[0] != "en" or len(set(languages)) != len(languages):
                    raise TableError("%s:%d: the name row must list en first, then other languages once each"
                                     % (path, number))
                continue
            if len(parts) < 2 or not parts[1]:
                raise TableError("%s:%d: expected 'name<TAB>phrase'" % (path, number))
            if len(parts) > len(languages) + 1:
                raise TableError("%s:%d: more phrases than languages" % (path, number))
            name = parts[0]
            if not NAME.match(name):
                raise TableError("%s:%d: '%s' is not a lower-case name ending in .wav" % (path, number, name))
            if name in seen:
                raise TableError("%s:%d: '%s' appears twice" % (path, number, name))
            seen.add(name)
            if language not in languages:
                raise TableError("%s: no column for language '%s' (the table has %s)"
                                 % (path, language, ", ".join(languages)))
            column = languages.index(language) + 1
            phrase = parts[column] if column < len(parts) else ""
            if not phrase:
                phrase = parts[1]
                fallbacks.append(name)
            rows.append((name, phrase))
    if not rows:
        raise TableError("%s: no rows" % path)
    return rows, fallbacks


def pause_ms(phrase):
    match = SILENCE.match(phrase)
    return int(match.group(1)) if match else None


def write_samples(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def test_word(path, index, phrase, tone_ms, pause):
    """A tone of its own pitch per word (faded in and out, no clicks), or silence for a pause."""
    ms = pause_ms(phrase)
    if ms is not None:
        write_samples(path, [0] * (RATE * pause // 1000))
        return
    count = RATE * tone_ms // 1000
    pitch = 400 + 25 * index
    fade = max(1, count // 8)
    samples = []
    for i in range(count):
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        samples.append(int(12000 * envelope * math.sin(2 * math.pi * pitch * i / RATE)))
    write_samples(path, samples)


def real_word(path, phrase, rate, voice, work):
    """espeak-ng speaks the phrase; sox trims the silence around it and evens the level."""
    ms = pause_ms(phrase)
    if ms is not None:
        rate = ["-r", str(RATE), "-c", "1"]
        run(["sox", "-D"] + rate + ["-n"] + rate + ["-b", "16", path, "trim", "0", "%ds" % (RATE * ms // 1000)])
        return
    raw = os.path.join(work, os.path.basename(path) + ".raw.wav")
    run(["espeak-ng", "-v", voice, "-s", str(rate), "-w", raw, "--", phrase])
    # Leading and trailing silence off (the end by reversing), 10 ms of air kept at the end,
    # peaks at -1 dBFS so every word sounds equally loud.
    # -R: repeatable dither, so the same phrase always gives the same file.
    run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16", path,
         "silence", "1", "0.01", "0.1%",
         "reverse", "silence", "1", "0.01", "0.1%", "reverse",
         "pad", "0", "0.01", "gain", "-n", "-1"])
    os.remove(raw)


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (command[0], result.stderr.strip() or result.returncode))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["real", "test"])
    parser.add_argument("table")
    parser.add_argument("folder")
    parser.add_argument("--rate", type=int, default=170, help="espeak-ng words per minute")
    parser.add_argument("--language", default="en", help="the table's column to speak (en, de, es, ...)")
    parser.add_argument("--voice", help="espeak-ng voice (default: the language's own)")
    parser.add_argument("--tone", type=int, default=20, help="test voice: tone length in ms")
    parser.add_argument("--test-pause", type=int, default=60, help="test voice: pause length in ms")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--stamp", help="file touched once every word is in place")
    args = parser.parse_args()

    started = time.monotonic()
    try:
        rows, fallbacks = read_table(args.table, args.language)
    except (OSError, TableError) as e:
        sys.exit("make_voice: %s" % e)
    if fallbacks and args.mode == "real":
        print("make_voice: no %s phrase for %s; spoken in English" % (args.language, ", ".join(fallbacks)),
              file=sys.stderr)
    voice = args.voice or args.language
    if args.mode == "real":
        for tool in ("espeak-ng", "sox"):
            if not shutil.which(tool):
                sys.exit("make_voice: %s is needed for the real voice" % tool)

    os.makedirs(args.folder, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".make-voice-", dir=args.folder)

    def make(item):
        index, (name, phrase) = item
        part = os.path.join(work, name)
        if args.mode == "real":
            # A phrase that fell back to English is spoken by the English voice.
            real_word(part, phrase, args.rate, "en" if name in fallbacks else voice, work)
        else:
            test_word(part, index, phrase, args.tone, args.test_pause)
        os.replace(part, os.path.join(args.folder, name))

    try:
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            list(pool.map(make, enumerate(rows)))
    except (OSError, RuntimeError) as e:
        sys.exit("make_voice: %s" % e)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    wanted = {name for name, _ in rows}
    for entry in os.listdir(args.folder):
        if entry.lower().endswith(".wav") and entry not in wanted:
            os.remove(os.path.join(args.folder, entry))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d words\n" % len(rows))
    kind = "%s (%s)" % (args.mode, args.language) if args.mode == "real" else args.mode
    print("make_voice: %d %s words in %s (%.1f s)" % (len(rows), kind, args.folder, time.monotonic() - started))


if __name__ == "__main__":
    main()
