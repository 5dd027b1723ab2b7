"""How short espeak-ng makes its sounds at each rate: a check of clarity that needs no
listening. For the words of F's readout ("seven point one megahertz LSB" and the other digits)
it prints, per rate, the median and the shortest sound (phoneme) espeak-ng plays and whether
it compresses the whole waveform in time instead, as it does from 450 words a minute.

    python3 bench/phonemes.py [--voice en] [RATE ...]

The durations come from espeak-ng's own phoneme events (libespeak-ng), not from the audio.
"""
import argparse
import ctypes
import statistics

WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
         "point", "megahertz", "LSB", "USB"]
SYNCHRONOUS, PHONEME_EVENTS, RATE_PARAMETER, PHONEME_EVENT, CHARACTER_POSITION = 2, 1, 1, 7, 1
PAUSES = {"_", "_:", "_!", ""}


class Event(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("unique_identifier", ctypes.c_uint),
                ("text_position", ctypes.c_int), ("length", ctypes.c_int),
                ("audio_position", ctypes.c_int), ("sample", ctypes.c_int),
                ("user_data", ctypes.c_void_p), ("id", ctypes.c_char * 8)]


Callback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int,
                            ctypes.POINTER(Event))


class Speaker:
    def __init__(self, voice):
        self.lib = ctypes.CDLL("libespeak-ng.so.1")
        self.sample_rate = self.lib.espeak_Initialize(SYNCHRONOUS, 0, None, PHONEME_EVENTS)
        if self.sample_rate <= 0:
            raise RuntimeError("espeak-ng did not start")
        self.events, self.samples = [], 0
        self.callback = Callback(self._take)  # kept: the library calls it later
        self.lib.espeak_SetSynthCallback(self.callback)
        self.lib.espeak_SetVoiceByName(voice.encode())

    def _take(self, _wav, count, events):
        self.samples += count
        i = 0
        while events[i].type != 0:
            if events[i].type == PHONEME_EVENT:
                self.events.append((events[i].sample, events[i].id.decode(errors="replace")))
            i += 1
        return 0

    def durations(self, text, rate):
        """ms of each sound of text at rate, pauses left out."""
        self.lib.espeak_SetParameter(RATE_PARAMETER, rate, 0)
        self.events, self.samples = [], 0
        data = text.encode()
        self.lib.espeak_Synth(data, len(data) + 1, 0, CHARACTER_POSITION, 0, 0, None, None)
        self.lib.espeak_Synchronize()
        marks = self.events + [(self.samples, "end")]
        return [(b[0] - a[0]) * 1000 / self.sample_rate
                for a, b in zip(marks, marks[1:]) if a[1] not in PAUSES]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("rates", nargs="*", type=int, default=[170, 250, 320, 360, 380, 420, 440, 450, 500])
    parser.add_argument("--voice", default="en")
    args = parser.parse_args()
    speaker = Speaker(args.voice)
    print("%6s %12s %12s  %s" % ("rate", "median ms", "shortest ms", "waveform"))
    for rate in args.rates:
        sounds = [d for word in WORDS for d in speaker.durations(word, rate)]
        # Past the synthesiser's own limit the events mark the uncompressed sounds, and some
        # come out at or below zero: the waveform is squeezed after they were timed.
        squeezed = min(sounds) <= 0
        print("%6d %12.0f %12.0f  %s" % (rate, statistics.median(sounds), min(sounds),
                                         "time-compressed" if squeezed else "synthesised"))


if __name__ == "__main__":
    main()
