#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The page headings as a player sees them, on a GTK desktop's dark theme (Adwaita dark, through
# Qt's GTK platform theme) and with the default colours: the heading of the About page, in front
# at the start, and of the Paths page, each taken from a screenshot of the real window.
#   dark_desktop.py   (run under x-server and dbus-run-session; SKELDRUM_PROGRAM in the
#                     environment)
import os
import re
import tempfile
import time
from collections import Counter

from accessibility import extents
from desktop import PATHS_TAB, DesktopTest, activate, geometry, main, run


def luminance(rgb):
    linear = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4
              for c in rgb]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    """The contrast of two colours, as WCAG defines it."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def heading_colours(screenshot, box):
    """The colour of the page around the heading (the one most of the heading's box, x, y,
    width and height in the screenshot, shows) and the heading's own (the one that stands out
    most from it)."""
    x, y, width, height = box
    pixels = Counter(tuple(int(c) for c in match.groups()) for match in re.finditer(
        r"\((\d+),(\d+),(\d+)", run("convert", screenshot, "-crop",
                                    f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
                                    "txt:-")))
    page = pixels.most_common(1)[0][0]
    return page, max(pixels, key=lambda rgb: contrast(rgb, page))


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


class Headings(DesktopTest):

    def headings_in(self, environment):
        """Starts the launcher in the environment given; the colours of each page's heading."""
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        launcher, window = self.start_launcher(environment)
        activate(window)
        colours = {}
        for page in ("About", "Paths"):
            if page == "Paths":
                self.click_control(*PATHS_TAB)
            time.sleep(1)
            screenshot = os.path.join(work.name, f"{page}.png")
            run("import", "-window", window, screenshot)
            # The heading's box, as the screen reader has it, in the window's screenshot.
            x, y, width, height = extents(self.control("LABEL", page))
            left, top = geometry(window)[:2]
            colours[page] = heading_colours(screenshot, (x - left, y - top, width, height))
        return colours

    def test_on_a_dark_desktop_the_headings_stand_out_as_wcag_asks(self):
        colours = self.headings_in({"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})
        for page, (background, text) in colours.items():
            with self.subTest(page=page):
                # The theme took: the page is dark.
                self.assertTrue(all(c < 0x60 for c in background), hex_colour(background))
                self.assertGreaterEqual(
                    contrast(background, text), 4.5,
                    f"the heading is {hex_colour(text)} on {hex_colour(background)}")

    def test_with_the_default_colours_the_headings_are_black(self):
        colours = self.headings_in({"QT_QPA_PLATFORMTHEME": "", "GTK_THEME": ""})
        for page, (background, text) in colours.items():
            with self.subTest(page=page):
                self.assertEqual(hex_colour(text), "#000000", f"on {hex_colour(background)}")


if __name__ == "__main__":
    main()
