"""The Debian packages made by CPack from the build: the panel's and its voice's, their
dependencies and their contents."""
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import harness

sys.path.insert(0, os.path.join(harness.SOURCE, "tools"))
import make_voice  # noqa: E402

CONFIG = os.path.join(harness.BUILD, "CPackConfig.cmake")


@unittest.skipUnless(os.path.isdir(os.path.join(harness.BUILD, "wave")), "the build has no voice")
class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="veltra-deb-")
        result = subprocess.run(["cpack", "-G", "DEB", "--config", CONFIG, "-B", cls.out],
                                capture_output=True, text=True, timeout=300)
        debs = sorted(name for name in os.listdir(cls.out) if name.endswith(".deb"))
        if result.returncode != 0 or len(debs) != 2:
            shutil.rmtree(cls.out, ignore_errors=True)
            raise AssertionError("cpack failed:\n" + result.stdout + result.stderr)
        cls.voice_deb, cls.deb = [os.path.join(cls.out, name) for name in debs]  # "veltra-" < "veltra_"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def field(self, name, deb=None):
        return subprocess.run(["dpkg-deb", "--field", deb or self.deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def contents(self, deb):
        listing = subprocess.run(["dpkg-deb", "--contents", deb], capture_output=True, text=True,
                                 check=True).stdout
        return {line.split()[-1].lstrip(".") for line in listing.splitlines()}

    def test_the_control_data_names_the_package_and_its_run_time_dependencies(self):
        self.assertRegex(os.path.basename(self.deb), r"^veltra_3\.5a_[a-z0-9]+\.deb$")
        self.assertEqual(self.field("Package"), "veltra")
        self.assertEqual(self.field("Version"), "3.5a")
        depends = [alternative.strip().split(" ")[0] for group in self.field("Depends").split(",")
                   for alternative in group.split("|")]
        for package in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1", "fonts-liberation", "libc6",
                        "python3"):
            self.assertIn(package, depends)
        # veltra-voice speaks with them; the panel runs without.
        self.assertEqual(self.field("Recommends"), "espeak-ng, sox")
        # The voice is a package of its own, for every architecture, of the same version.
        self.assertRegex(os.path.basename(self.voice_deb), r"^veltra-voice-en_3\.5a_all\.deb$")
        self.assertEqual(self.field("Architecture", self.voice_deb), "all")
        self.assertEqual(self.field("Source", self.voice_deb), "veltra")
        self.assertIn("veltra-voice-en (= 3.5a)", self.field("Depends"))

    def test_they_hold_the_programs_the_voice_the_manual_pages_and_the_guide(self):
        paths = self.contents(self.deb)
        voice = self.contents(self.voice_deb)
        words = [name for name, _ in make_voice.read_table(os.path.join(harness.SOURCE, "voice",
                                                                         "vocabulary.tsv"))[0]]
        wanted = ["/usr/bin/veltra", "/usr/bin/sondrik", "/usr/bin/veltra-catsim", "/usr/bin/veltra-voice",
                  "/usr/share/man/man1/veltra.1.gz", "/usr/share/man/man1/sondrik.1.gz",
                  "/usr/share/man/man1/veltra-catsim.1.gz", "/usr/share/man/man1/veltra-voice.1.gz",
                  "/usr/share/veltra/vocabulary.tsv", "/usr/share/doc/veltra/user-guide.md",
                  "/usr/share/applications/veltra.desktop", "/usr/share/icons/hicolor/scalable/apps/veltra.svg"]
        for path in wanted:
            self.assertIn(path, paths)
        for word in words:
            self.assertIn("/usr/share/veltra/wave/" + word, voice)
        self.assertIn("/usr/share/doc/veltra-voice-en/copyright", voice)
        self.assertFalse([p for p in paths if "/wave/" in p], "the recordings belong to the voice's package")
        self.assertFalse([p for p in voice if p.startswith("/usr/bin")])
        # Nothing outside /usr, no test voice.
        for listing in (paths, voice):
            self.assertEqual([p for p in listing if p not in ("", "/") and not p.startswith("/usr/")], [])
            self.assertFalse([p for p in listing if "test-wave" in p])

    def test_the_programs_are_hardened_and_stripped(self):
        unpacked = os.path.join(self.out, "root")
        subprocess.run(["dpkg-deb", "--extract", self.deb, unpacked], check=True)

        def output(*command):
            return subprocess.run(list(command), capture_output=True, text=True, check=True).stdout

        for program in ("veltra", "sondrik", "veltra-catsim"):
            path = os.path.join(unpacked, "usr", "bin", program)
            kind = output("file", "-b", path)
            self.assertIn("ELF", kind)
            self.assertIn("stripped", kind)
            self.assertNotIn("not stripped", kind)
            self.assertNotIn(".comment", output("readelf", "-S", "-W", path), program)
            dynamic = output("readelf", "-d", "-W", path)
            self.assertIn("BIND_NOW", dynamic, program)
            self.assertIn("PIE", dynamic, program)
            self.assertIn("GNU_RELRO", output("readelf", "-l", "-W", path), program)
            symbols = output("readelf", "--dyn-syms", "-W", path)
            self.assertIn("__stack_chk_fail", symbols, program)
            if program == "veltra":  # fortified calls: the panel copies and formats text
                self.assertRegex(symbols, r"__\w+_chk@")

    def test_lintian_finds_no_error_or_warning(self):
        # Pedantic and informational tags are advice; errors and warnings are faults.
        result = subprocess.run(["lintian", "--tag-display-limit", "0", self.deb, self.voice_deb],
                                capture_output=True, text=True, timeout=300)
        faults = [line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))]
        self.assertEqual(faults, [], result.stdout + result.stderr)
        self.assertIn(result.returncode, (0, 1), result.stderr)  # 2 and above: lintian failed

    def test_the_maintainer_is_a_reachable_name_with_a_no_reply_address(self):
        self.assertEqual(self.field("Maintainer"),
                         "veltra developers <veltra-noreply@users.noreply.github.com>")
        unpacked = os.path.join(self.out, "doc")
        subprocess.run(["dpkg-deb", "--extract", self.deb, unpacked], check=True)
        doc = os.path.join(unpacked, "usr", "share", "doc", "veltra")
        with open(os.path.join(doc, "copyright")) as f:
            self.assertTrue(f.readline().startswith(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        with gzip.open(os.path.join(doc, "changelog.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith("veltra (%s) " % self.field("Version")))


if __name__ == "__main__":
    unittest.main()
