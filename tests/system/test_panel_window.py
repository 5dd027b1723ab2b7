"""The window as the real panel draws it, captured from the virtual X server: each part of the
layout shows dark text on the light background where the layout puts it."""
import unittest

from harness import PanelCase

# Boxes (left, top, right, bottom) in window pixels around the pen positions of the layout.
TITLE = (300, 5, 600, 40)          # pen at (300, 10)
MODE = (50, 40, 280, 130)          # (50, 45), 50 pt
S_METER = (750, 40, 950, 130)      # (750, 45), 50 pt
FREQUENCY = (285, 145, 800, 235)   # (285, 150), 50 pt
STATUS_PREAMP = (40, 245, 165, 290)  # (40, 250), 20 pt
HELP_LINES = [(190, 352, 950, 377), (155, 377, 950, 402), (155, 402, 950, 427)]
EMPTY = [(0, 300, 950, 345), (0, 440, 950, 500), (0, 150, 80, 240)]


class PanelWindowTest(PanelCase):
    def test_layout_regions(self):
        self.config()
        self.start_radio(24)
        self.start_panel()
        start = len(self.traffic())
        self.wait_connected()
        self.wait_traffic("RX=FA00007100000;", count=2, start=start)
        self.assertEqual(self.said("F1"), ["preamp", "on"])

        picture = self.window.capture()
        self.assertEqual((picture.width, picture.height), (950, 500))
        for name, box in [("title", TITLE), ("mode", MODE), ("S-meter", S_METER), ("frequency", FREQUENCY),
                          ("status line", STATUS_PREAMP)] + [("help line", box) for box in HELP_LINES]:
            with self.subTest(name):
                self.assertGreater(picture.dark_pixels(*box), 30)
        for box in EMPTY:
            with self.subTest("empty", box=box):
                self.assertEqual(picture.dark_pixels(*box, level=250), 0)

        # Mode and frequency are in large type, the title and the help lines in the small
        # default font.
        def height(box):
            rows = picture.dark_rows(*box)
            return rows[-1] - rows[0] + 1
        for box in (MODE, FREQUENCY):
            self.assertGreater(height(box), 30)
        for box in [TITLE] + HELP_LINES:
            self.assertLess(height(box), 25)


if __name__ == "__main__":
    unittest.main()
