#!/usr/bin/env python3
"""Makes the panel's voice: one WAV file per row of the vocabulary table, in a word folder.

  veltra-voice [--rate WPM] [--language de] [--voice NAME] [FOLDER]   spoken (espeak-ng, sox)
  veltra-voice --morse WPM [--pitch HZ] [FOLDER]                      each word in Morse code
  veltra-voice --test [FOLDER]                                        a short tone per word

FOLDER is "wave" in the current folder unless named: run in the panel's folder, the panel
plays these words ahead of the installed voice. The table is the installed vocabulary
(<prefix>/share/veltra/vocabulary.tsv) or, in the source tree, voice/vocabulary.tsv.

The table has a column of phrases per language, named by its "name" row (name, en, de, ...);
a row without a phrase for the language chosen is spoken in English, with a warning. The
espeak-ng voice is the language's own unless --voice names another.

Every file is mono, 16 bit, 22050 Hz. A row whose phrase is "(silence N ms)" is a pause of
N ms (of --test-pause ms in the test voice); a pause already in the folder is kept, as it may
be the operator's own time for a slow radio. Files are written beside their final name and
renamed into place. With --exact (the build's own folder) pauses are rewritten too and WAV
files of the folder that no row names are removed. The folder's file .veltra-voice lists the
words made there; a word an earlier voice made and this one does not (the spoken help after a
Morse voice) is removed, so nothing of another voice lingers, while files it never made (the
operator's own recordings) are kept.

In Morse every word is sent as the radio's CW keyer would send its letters and digits, with
PARIS timing at WPM words per minute (a dot is 1200 / WPM ms): "point" is sent as R, the
decimal point of CW; "help" is not made, so the spoken help stays. A digit or R ends with a
character gap, so a number's digits run together as one group; every other word has a word gap
on either side.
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
MADE_LIST = ".veltra-voice"  # in the word folder: the words this program made there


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


MORSE = {
    "A": ".-", "B": "-...", "C": "-.-.", "D": "-..", "E": ".", "F": "..-.", "G": "--.", "H": "....",
    "I": "..", "J": ".---", "K": "-.-", "L": ".-..", "M": "--", "N": "-.", "O": "---", "P": ".--.",
    "Q": "--.-", "R": ".-.", "S": "...", "T": "-", "U": "..-", "V": "...-", "W": ".--", "X": "-..-",
    "Y": "-.--", "Z": "--..", "0": "-----", "1": ".----", "2": "..---", "3": "...--", "4": "....-",
    "5": ".....", "6": "-....", "7": "--...", "8": "---..", "9": "----.",
}
# What a word is sent as where its name is not already the abbreviation an operator reads:
# "point" is the decimal R ("14R2"), "70" "metres" is 70 cm, "21" closes an SWR reading ("1R5 1").
MORSE_TEXT = {"point": "R", "metres": "M", "70": "70C", "un": "GEN", "21": "1", "power": "PWR",
              "watts": "W", "connected": "QRV"}
# Not made in Morse: the spoken one of the next word folder stays.
NOT_IN_MORSE = {"help.wav"}


def morse_text(name):
    word = name[:-len(".wav")]
    return MORSE_TEXT.get(word, word).upper()


def morse_word(path, phrase, text, wpm, pitch):
    """Tone keyed on and off with PARIS timing: dot 1, dash 3, gaps 1 inside a character and 3
    between characters. A digit or R ends with a character gap; other words get 4 dots of
    silence before and after, so a word gap (7) lies between every word and its neighbours."""
    ms = pause_ms(phrase)
    if ms is not None:
        write_samples(path, [0] * (RATE * ms // 1000))
        return
    dot = RATE * 1.2 / wpm  # samples
    ramp = max(1, int(RATE * 0.004))  # 4 ms rise and fall: no clicks, the element keeps its length

    def tone(units):
        count = round(dot * units)
        return [int(12000 * min(1.0, i / ramp, (count - 1 - i) / ramp) * math.sin(2 * math.pi * pitch * i / RATE))
                for i in range(count)]

    def silence(units):
        return [0] * round(dot * units)

    elements = {".": tone(1), "-": tone(3)}
    group = text.isdigit() or text == "R"
    samples = [] if group else silence(4)
    for c in text:
        for k, element in enumerate(MORSE[c]):
            if k:
                samples += silence(1)
            samples += elements[element]
        samples += silence(3)
    if not group:
        samples += silence(4)
    write_samples(path, samples)


def words_made_before(folder):
    try:
        with open(os.path.join(folder, MADE_LIST)) as f:
            return {line.strip() for line in f if NAME.match(line.strip())}
    except OSError:
        return set()


def record_words_made(folder, names):
    part = os.path.join(folder, MADE_LIST + ".new")
    with open(part, "w") as f:
        f.write("".join(name + "\n" for name in sorted(names)))
    os.replace(part, os.path.join(folder, MADE_LIST))


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (command[0], result.stderr.strip() or result.returncode))


VERSION = "3.5a"


def installed_table():
    """The vocabulary beside this program: <prefix>/share/veltra when installed as
    <prefix>/bin/veltra-voice, voice/ when run from the source tree's tools/."""
    here = os.path.dirname(os.path.realpath(__file__))
    for table in (os.path.join(here, "..", "share", "veltra", "vocabulary.tsv"),
                  os.path.join(here, "..", "voice", "vocabulary.tsv")):
        if os.path.isfile(table):
            return os.path.normpath(table)
    return None


def main():
    me = os.path.basename(sys.argv[0])
    me = me[:-3] if me.endswith(".py") else me
    parser = argparse.ArgumentParser(prog=me, description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?", default="wave",
                        help="the word folder to write (default: wave in the current folder)")
    parser.add_argument("--rate", type=int, default=170,
                        help="espeak-ng words per minute (default 170; screen-reader users often like 300 to 400)")
    parser.add_argument("--language", default="en", help="the table's column to speak (en, de, es, fr, it, nl, pl)")
    parser.add_argument("--voice", help="espeak-ng voice (default: the language's own; espeak-ng --voices lists them)")
    parser.add_argument("--morse", type=int, metavar="WPM", help="every word in Morse code at WPM words per minute")
    parser.add_argument("--pitch", type=int, default=600, metavar="HZ", help="Morse tone in Hz (default 600)")
    parser.add_argument("--test", action="store_true", help="the test voice: a short tone per word")
    parser.add_argument("--table", help="the vocabulary table (default: the installed one)")
    parser.add_argument("--exact", action="store_true",
                        help="rewrite pauses too and remove WAV files no row names (the build's folder)")
    parser.add_argument("--tone", type=int, default=20, help="test voice: tone length in ms")
    parser.add_argument("--test-pause", type=int, default=60, help="test voice: pause length in ms")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--stamp", help="file touched once every word is in place")
    parser.add_argument("--version", action="version", version="%s %s" % (me, VERSION))
    args = parser.parse_args()
    if args.morse is not None and not 5 <= args.morse <= 60:
        parser.error("--morse takes 5 to 60 words per minute")
    if not 200 <= args.pitch <= 2000:
        parser.error("--pitch takes 200 to 2000 Hz")
    if not 80 <= args.rate <= 900:
        parser.error("--rate takes 80 to 900 words per minute")
    mode = "test" if args.test else "morse" if args.morse is not None else "real"

    started = time.monotonic()
    table = args.table or installed_table()
    if not table:
        sys.exit("%s: no vocabulary.tsv found beside the program; name one with --table" % me)
    try:
        rows, fallbacks = read_table(table, args.language)
    except (OSError, TableError) as e:
        sys.exit("%s: %s" % (me, e))
    if fallbacks and mode == "real":
        print("%s: no %s phrase for %s; spoken in English" % (me, args.language, ", ".join(fallbacks)),
              file=sys.stderr)
    voice = args.voice or args.language
    if mode == "real":
        for tool in ("espeak-ng", "sox"):
            if not shutil.which(tool):
                sys.exit("%s: %s is needed for the spoken voice (apt install espeak-ng sox); "
                         "--morse needs neither" % (me, tool))
    if mode == "morse":
        rows = [(name, phrase) for name, phrase in rows if name not in NOT_IN_MORSE]
    # A pause of the operator's own stays; the build's folder follows the table exactly.
    kept = [] if args.exact else [name for name, phrase in rows
                                  if pause_ms(phrase) is not None and os.path.exists(os.path.join(args.folder, name))]
    made = [(name, phrase) for name, phrase in rows if name not in kept]

    try:
        os.makedirs(args.folder, exist_ok=True)
        work = tempfile.mkdtemp(prefix=".make-voice-", dir=args.folder)
    except OSError as e:
        sys.exit("%s: %s" % (me, e))

    index_of = {name: index for index, (name, _) in enumerate(rows)}

    def make(item):
        name, phrase = item
        part = os.path.join(work, name)
        if mode == "real":
            # A phrase that fell back to English is spoken by the English voice.
            real_word(part, phrase, args.rate, "en" if name in fallbacks else voice, work)
        elif mode == "morse":
            morse_word(part, phrase, morse_text(name), args.morse, args.pitch)
        else:
            test_word(part, index_of[name], phrase, args.tone, args.test_pause)
        os.replace(part, os.path.join(args.folder, name))

    try:
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            list(pool.map(make, made))
    except (OSError, RuntimeError) as e:
        sys.exit("%s: %s" % (me, e))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # What an earlier voice made here and this one did not goes; what it never made stays.
    before = words_made_before(args.folder)
    ours = {name for name, _ in made} | (before & set(kept))
    gone = sorted(before - ours)
    try:
        for name in gone:
            if os.path.isfile(os.path.join(args.folder, name)):
                os.remove(os.path.join(args.folder, name))
        if not args.exact:  # the build's folder follows the table without a list
            record_words_made(args.folder, ours)
    except OSError as e:
        sys.exit("%s: %s" % (me, e))
    if gone:
        print("%s: removed what the earlier voice in %s had and this one has not: %s"
              % (me, args.folder, ", ".join(gone)), file=sys.stderr)
    if args.exact:
        wanted = {name for name, _ in rows}
        for entry in os.listdir(args.folder):
            if entry.lower().endswith(".wav") and entry not in wanted:
                os.remove(os.path.join(args.folder, entry))
    if kept:
        print("%s: kept the pause already in %s: %s" % (me, args.folder, ", ".join(kept)), file=sys.stderr)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d words\n" % len(rows))
    kind = {"real": "spoken (%s, %d wpm)" % (args.language, args.rate), "test": "test",
            "morse": "Morse (%d wpm, %d Hz)" % (args.morse or 0, args.pitch)}[mode]
    print("%s: %d %s words in %s (%.1f s)" % (me, len(made), kind, args.folder, time.monotonic() - started))


if __name__ == "__main__":
    main()
