"""The large type: the real panel's window at its opening size and resized to fill the virtual
screen, in the light and the dark scheme, judged from screenshots of the window."""
import os
import shutil
import subprocess
import unittest

from harness import SAMPLE_CONFIG, PanelCase, wait_for


def luminance(pixel):
    r, g, b = pixel
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


class Shot:
    """A capture with its background taken from an empty corner; ink is whatever differs."""

    def __init__(self, picture):
        self.picture = picture
        self.background = self.pixel(picture.width - 3, picture.height - 3)

    def pixel(self, x, y):
        i = (y * self.picture.width + x) * 3
        return tuple(self.picture.rgb[i:i + 3])

    def ink(self, left, top, right, bottom):
        """The ink pixels (x, y, colour) in the box."""
        found = []
        for y in range(top, min(bottom, self.picture.height)):
            for x in range(left, min(right, self.picture.width)):
                p = self.pixel(x, y)
                if max(abs(a - b) for a, b in zip(p, self.background)) > 100:
                    found.append((x, y, p))
        return found

    def spans(self, left, top, right, bottom):
        """The width and height the ink in the box covers, 0 by 0 without ink."""
        found = self.ink(left, top, right, bottom)
        if not found:
            return 0, 0
        xs = [x for x, _, _ in found]
        ys = [y for _, y, _ in found]
        return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    # The bands that hold only the frequency's row and only the mode's name, as fractions of
    # the window: the rows keep these places at every size.
    def frequency(self):
        w, h = self.picture.width, self.picture.height
        return self.spans(0, int(0.26 * h), w, int(0.48 * h))

    def mode(self):
        w, h = self.picture.width, self.picture.height
        return self.spans(0, int(0.07 * h), w // 2, int(0.24 * h))


class LargeTypeTest(PanelCase):
    def show(self, scheme_line):
        """Starts the panel on 14.2 MHz; the shots at 950x500 and at 1280x800, once each
        shows the frequency."""
        self.config(SAMPLE_CONFIG + ([scheme_line] if scheme_line else []))
        self.start_radio(24)
        self.start_panel()
        self.wait_connected()
        start = len(self.traffic())
        self.radio.control("vfo 14200000")
        self.wait_traffic("RX=FA00014200000;", start=start)

        def shot(width, height):
            def ready():
                s = Shot(self.window.capture())
                if (s.picture.width, s.picture.height) != (width, height):
                    return None
                # Drawn to the end: the frequency and the legend's last line.
                drawn = s.frequency()[0] > 0.3 * width and s.ink(0, int(0.75 * height), width, height)
                return s if drawn else None
            s = wait_for(ready, timeout=15)
            self.assertIsNotNone(s, "no frequency and legend drawn at %dx%d" % (width, height))
            self.keep(s, "%s-%dx%d" % (scheme_line or "default", width, height))
            return s

        small = shot(950, 500)
        # Maximised, as a window manager would: the whole virtual screen.
        subprocess.run(["xdotool", "windowmove", self.window.id, "0", "0", "windowsize",
                        self.window.id, "1280", "800"], check=True, env=self.window.env, timeout=10)
        large = shot(1280, 800)
        self.assertFalse(self.panel.poll(), "the panel ended")
        return small, large

    def keep(self, shot, name):
        """Writes the screenshot into the scratch folder, and into $VELTRA_SCREENSHOTS when
        that names a folder, to look at."""
        path = self.scratch.file(name.replace("=", "-") + ".png")
        subprocess.run(["import", "-window", self.window.id, path], env=self.window.env,
                       check=True, timeout=20)
        folder = os.environ.get("VELTRA_SCREENSHOTS")
        if folder and os.path.isdir(folder):
            shutil.copy(path, folder)

    def check_sizes(self, small, large):
        # The frequency's ink fills most of the large window's width, the mode grows too.
        freq_small, freq_large = small.frequency(), large.frequency()
        self.assertGreater(freq_large[0], 0.5 * 1280)
        self.assertGreater(freq_large[1], 1.8 * freq_small[1])
        mode_small, mode_large = small.mode(), large.mode()
        self.assertGreater(mode_small[1], 30)
        self.assertGreater(mode_large[1], 1.2 * mode_small[1])

    def test_light_scheme_at_two_sizes(self):
        small, large = self.show(None)
        for shot in (small, large):
            self.assertGreater(luminance(shot.background), 240)
            ink = [p for _, _, p in shot.ink(0, 0, shot.picture.width, shot.picture.height)]
            self.assertLess(min(luminance(p) for p in ink), 30)
        self.check_sizes(small, large)

    def test_dark_scheme_at_two_sizes(self):
        small, large = self.show("Colours=dark")
        for shot in (small, large):
            self.assertLess(luminance(shot.background), 20)
            # Every corner and the space between the rows is dark, not only one pixel.
            for x, y in [(2, 2), (shot.picture.width - 3, 2), (2, shot.picture.height - 3)]:
                self.assertLess(luminance(shot.pixel(x, y)), 20)
            ink = [p for _, _, p in shot.ink(0, 0, shot.picture.width, shot.picture.height)]
            self.assertGreater(max(luminance(p) for p in ink), 200)
        self.check_sizes(small, large)


if __name__ == "__main__":
    unittest.main()
