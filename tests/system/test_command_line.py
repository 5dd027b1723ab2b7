"""--help, --version and a wrong argument, for every program: answered at once, nothing started."""
import os
import subprocess
import unittest

import harness

PROGRAMS = {
    # program: (version line, words its help must hold: the files and settings it uses)
    harness.VELTRA: ("veltra 3.5a", ["Usage: veltra", "veltra.cfg", "savmem.dat", "memory.txt", "debug.dat",
                                     "com<n>", "wave/", "VELTRA_PORTS", "VELTRA_SPEECH_LOG", "DISPLAY",
                                     "SDL_AUDIODRIVER"]),
    harness.SONDRIK: ("sondrik 1.0d", ["Usage: sondrik", "veltra.cfg", "quenda.cfg", "zarbel.cfg", "com<n>",
                                       "wave/", "VELTRA_PORTS", "VELTRA_SPEECH_LOG", "SDL_AUDIODRIVER"]),
    harness.CATSIM: ("catsim (veltra) 3.5a", ["usage: catsim", "--link", "--version", "--help", "quit"]),
}


class CommandLineTest(unittest.TestCase):
    def run_in_scratch(self, program, *args):
        scratch = harness.Scratch(voice=False)
        self.addCleanup(scratch.cleanup)
        env = scratch.env()
        env.pop("DISPLAY", None)
        result = subprocess.run([program] + list(args), cwd=scratch.path, env=env, capture_output=True,
                                text=True, timeout=10, stdin=subprocess.DEVNULL)
        # Nothing was started: no word spoken, no file made.
        self.assertEqual(os.listdir(scratch.path), [], "%s %s" % (program, args))
        return result

    def test_each_program_answers_help_version_and_a_wrong_argument(self):
        cases = [
            # (arguments, exit status, what stdout holds, stderr lines)
            (["--help"], 0, "help", 0),
            (["-h"], 0, "help", 0),
            (["--version"], 0, "version", 0),
            (["--bogus"], 2, "", 1),
            (["-x"], 2, "", 1),
            (["veltra.cfg"], 2, "", 1),
        ]
        for program, (version, help_words) in PROGRAMS.items():
            for args, status, out, error_lines in cases:
                if program == harness.CATSIM and args == ["-h"]:
                    continue  # catsim takes long options only
                with self.subTest(program=os.path.basename(program), args=args):
                    result = self.run_in_scratch(program, *args)
                    self.assertEqual(result.returncode, status, result.stderr)
                    self.assertEqual(len(result.stderr.splitlines()), error_lines, result.stderr)
                    if out == "help":
                        for word in help_words:
                            self.assertIn(word, result.stdout)
                    elif out == "version":
                        self.assertEqual(result.stdout, version + "\n")
                    else:
                        self.assertEqual(result.stdout, "")
                        self.assertIn(args[0], result.stderr)
                        self.assertIn("--help", result.stderr)


if __name__ == "__main__":
    unittest.main()
