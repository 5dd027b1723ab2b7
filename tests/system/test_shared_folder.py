"""The panel in a folder other users can write to: links they plant are not followed, links
the operator made are, and with a strict umask everything the panel makes is private."""
import os
import shutil
import stat
import tempfile
import unittest

from harness import SAMPLE_CONFIG, PanelCase

OTHER_USER = 4242
SECRET = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n"


class SharedFolderTest(PanelCase):
    def setUp(self):
        super().setUp()
        # The operator's own files, somewhere else.
        self.home = tempfile.mkdtemp(prefix="veltra-home-")
        self.addCleanup(shutil.rmtree, self.home, True)

    def home_file(self, name, content, mode=0o600):
        path = os.path.join(self.home, name)
        with open(path, "w") as f:
            f.write(content)
        os.chmod(path, mode)
        return path

    def regular_files(self):
        """Name -> content of every regular file in the panel's folder (links not followed)."""
        found = {}
        for name in os.listdir(self.scratch.path):
            path = self.scratch.file(name)
            if stat.S_ISREG(os.lstat(path).st_mode):
                with open(path, encoding="latin-1") as f:
                    found[name] = f.read()
        return found

    def run_panel_to_the_end(self):
        self.start_radio()
        self.start_panel()
        self.wait_connected()
        self.assertEqual(self.quit_panel(), 0)
        return self.panel_output()

    def test_links_another_user_planted_are_not_followed(self):
        if os.geteuid() != 0:
            self.skipTest("giving a link to another user (os.lchown) needs root")
        key = self.home_file("id_ed25519", SECRET)
        notes = self.home_file("notes.txt", "my notes\n", 0o644)
        logbook = self.home_file("logbook.adi", "<call:5>DL1AB<eor>\n", 0o644)
        self.config()
        for name, target in (("savmem.dat", key), ("memory.txt", notes), ("debug.dat", logbook)):
            os.symlink(target, self.scratch.file(name))
            os.lchown(self.scratch.file(name), OTHER_USER, OTHER_USER)

        said = self.run_panel_to_the_end()
        refused = "a link of another user (uid %d), not followed" % OTHER_USER
        self.assertIn("savmem.dat cannot be read (%s); moved aside as savmem.dat.bad, the channels "
                      "start from the defaults" % refused, said)
        self.assertIn("memory.txt not written (%s)" % refused, said)
        self.assertIn("debug.dat cannot be written (%s); the traffic is not logged" % refused, said)

        # The operator's files are as they were, and nothing in the folder holds a copy.
        for path, content, mode in ((key, SECRET, 0o600), (notes, "my notes\n", 0o644),
                                    (logbook, "<call:5>DL1AB<eor>\n", 0o644)):
            with open(path) as f:
                self.assertEqual(f.read(), content, path)
            self.assertEqual(os.stat(path).st_mode & 0o777, mode, path)
        files = self.regular_files()
        self.assertFalse([name for name, content in files.items() if "PRIVATE KEY" in content])
        # The planted links are kept; the panel saved its own defaults beside them.
        self.assertEqual(os.readlink(self.scratch.file("savmem.dat.bad")), key)
        self.assertEqual(os.readlink(self.scratch.file("memory.txt")), notes)
        self.assertEqual(os.readlink(self.scratch.file("debug.dat")), logbook)
        saved = self.scratch.read_lines("savmem.dat")
        self.assertEqual((saved[0][:12], len(saved), saved[15:]), ("VELTRA v3.2b", 115, ["9"] * 100))

    def test_the_operators_own_links_to_a_synced_folder_are_followed(self):
        self.config()
        self.run_panel_to_the_end()
        synced = os.path.join(self.home, "synced")
        os.mkdir(synced)
        for name in ("savmem.dat", "memory.txt"):
            os.rename(self.scratch.file(name), os.path.join(synced, name))
            os.symlink(os.path.join(synced, name), self.scratch.file(name))
        before = os.stat(os.path.join(synced, "savmem.dat")).st_ino

        said = self.run_panel_to_the_end()
        self.assertNotIn("savmem.dat", said)
        self.assertNotIn("memory.txt", said)
        for name in ("savmem.dat", "memory.txt"):
            self.assertTrue(os.path.islink(self.scratch.file(name)), name)
        # Saved anew through the link, at its target.
        self.assertNotEqual(os.stat(os.path.join(synced, "savmem.dat")).st_ino, before)
        self.assertEqual(sorted(os.listdir(synced)), ["memory.txt", "savmem.dat"])

    def test_with_umask_077_every_file_the_panel_makes_is_private(self):
        old = os.umask(0o077)
        self.addCleanup(os.umask, old)
        self.config(SAMPLE_CONFIG)
        # Another program's file in savmem.dat's place, private: its copy stays private.
        self.scratch.write("savmem.dat", ["not a channel file"])
        said = self.run_panel_to_the_end()
        self.assertIn("savmem.dat is not a channel file; a copy is kept as savmem.dat.bad", said)
        made = ["debug.dat", "memory.txt", "savmem.dat", "savmem.dat.bad", "speech.log"]
        self.assertTrue(set(made) <= set(self.regular_files()), self.regular_files().keys())
        for name in made:
            self.assertEqual(os.stat(self.scratch.file(name)).st_mode & 0o777, 0o600, name)


if __name__ == "__main__":
    unittest.main()
