"""Port links and the relay's mark in a folder other users can write to: another user's link
is never opened, nothing is written through what stands at the mark's names, and the
operator's own pseudo-terminal keeps working after a tunnel reconnects or a chmod."""
import os
import subprocess
import unittest

from catsim_helper import Catsim
from harness import SAMPLE_CONFIG, SONDRIK, PanelCase, wait_for

OTHER_USER = 65534
REFUSED = "a link of another user (uid %d), not followed" % OTHER_USER
WITH_RELAY = SAMPLE_CONFIG[:7] + ["Relays=99", "Debug=1"]


class PortTrustTest(PanelCase):
    def need_root(self):
        if os.geteuid() != 0:
            self.skipTest("giving a link to another user (os.lchown) needs root")

    def wait_said(self, line, timeout=10.0):
        if not wait_for(lambda: line in self.panel_output(), timeout):
            self.fail("%r not on standard error\n%s" % (line, self.panel_output()))

    def start_program(self, port):
        """Another program's pseudo-terminal linked as com<port> (catsim, which logs all it gets)."""
        program = Catsim(self.scratch.path, port=port).start()
        self.addCleanup(program.stop)
        return program

    def test_another_users_radio_link_is_not_opened(self):
        self.need_root()
        self.config()
        self.start_radio()
        os.lchown(self.radio.link, OTHER_USER, OTHER_USER)
        self.start_panel()
        self.wait_said("cannot open com3 (%s): %s" % (self.radio.link, REFUSED))
        self.assertEqual(self.quit_panel(), 0)
        self.assertNotIn("connected", self.words())
        self.assertEqual(self.radio.commands(), [])

    def test_another_users_relay_link_is_not_opened_nor_replaced(self):
        self.need_root()
        self.config(WITH_RELAY)
        his = self.start_program(99)
        os.lchown(his.link, OTHER_USER, OTHER_USER)
        self.start_radio()
        self.start_panel()
        self.wait_connected()
        self.wait_said("cannot open com99 (%s): %s" % (his.link, REFUSED))
        self.assertEqual(self.quit_panel(), 0)
        self.assertEqual(his.commands(), [])
        self.assertEqual(os.readlink(his.link), his.path)
        self.assertNotIn("is offered at", self.panel_output())

    def test_nothing_is_written_through_or_waited_on_at_the_marks_names(self):
        self.need_root()
        self.config(WITH_RELAY)
        secret = self.scratch.file("secret")
        with open(secret, "w") as f:
            f.write("his\n")
        new = self.scratch.file("com99.offered.new")
        os.symlink(secret, new)
        os.lchown(new, OTHER_USER, OTHER_USER)
        os.mkfifo(self.scratch.file("com99.offered"))
        self.start_radio()
        # A FIFO beside the radio's own link froze the panel as it opened the port.
        os.mkfifo(self.radio.link + ".offered")
        self.start_panel()
        self.wait_connected()
        self.wait_said("com99 is offered at")
        self.assertEqual(self.quit_panel(timeout=5), 0)
        said = self.panel_output()
        for line in ("%s.offered is a FIFO, not a file; not taken as the panel's mark" % self.radio.link,
                     "%s was a link of another user (uid %d); removed" % (new, OTHER_USER),
                     "%s was a FIFO, not a file; replaced by the panel's mark" % self.scratch.file("com99.offered")):
            self.assertIn(line, said)
        with open(secret) as f:
            self.assertEqual(f.read(), "his\n")
        self.assertFalse(os.path.lexists(new))

    def test_a_link_chain_made_anew_after_a_reconnect_opens(self):
        # com3 -> radio -> the tunnel's pseudo-terminal; the tunnel makes "radio" anew.
        self.config()
        self.radio = Catsim(self.scratch.path, port=3)
        self.radio.args[self.radio.args.index("--link") + 1] = self.scratch.file("radio")
        self.radio.start()
        self.addCleanup(self.radio.stop)
        os.symlink("radio", self.scratch.file("com3"))
        self.start_panel()
        first = self.wait_connected()
        self.radio.hangup()
        lost = self.wait_word("nc", first)
        self.radio.replug()  # a new terminal, later than com3, which stays as it was
        self.wait_connected(lost, timeout=15)
        self.assertNotIn("older than the pseudo-terminal", self.panel_output())
        self.assertEqual(self.quit_panel(), 0)

    def chmod_after_the_link(self):
        """A permission change of the radio's terminal, later than its link (udev, perm=)."""
        link_made = os.lstat(self.radio.link).st_ctime_ns
        changed = wait_for(lambda: os.chmod(self.radio.path, 0o660) or
                           os.stat(self.radio.path).st_ctime_ns > link_made, 5)
        self.assertTrue(changed)

    def test_a_terminal_chmod_after_its_link_connects(self):
        self.config()
        self.start_radio()
        self.chmod_after_the_link()
        self.start_panel()
        self.wait_connected()
        self.assertEqual(self.quit_panel(), 0)

    def test_a_terminal_chmod_after_its_link_is_found_by_sondrik(self):
        self.config(["com=1", "speed=4800"] + SAMPLE_CONFIG[2:])
        self.start_radio()
        self.chmod_after_the_link()
        result = subprocess.run([SONDRIK], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                env=self.scratch.env(VELTRA_PORTS=self.scratch.path),
                                capture_output=True, text=True, timeout=120)
        self.assertNotIn("older than", result.stderr)
        self.assertEqual(self.scratch.read_lines("veltra.cfg")[0], "com=3", result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
