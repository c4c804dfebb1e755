#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The readout shows every reading whole and its menu keeps the mouse rules, on a real X
server with real input. On a screen 8000 pixels wide, drags that end far beyond the window
give the smallest readings in their longest forms; the ink on screen ends inside the label,
with background after it, in both units. Then: a right press on the label let go over the
drawing area places the armed point, and the next click on "1" arms point 1; a right click on
the label, then Copy with nothing selected, puts the whole readout on the clipboard.

Run with the system's fonts, and again with the Liberation faces hidden from fontconfig.

Usage: readout_test.py PROTRACTOR FONTCONFIG_FILE_WITHOUT_LIBERATION
Everything it starts (Xvfb, the session bus, the accessibility bus) ends with it."""
import os
import re
import sys
import time

from window_test import choose_from_menu, clipboard, find_label
from xsession import Checks, Screen, close_and_wait, run_cases, running, wait_for

SCREEN = "8000x1200x24"


def ink_end(screen, ox, oy):
    """The rightmost column of the label's box (137 x 257 at 520, 128) that is not its
    background, and the background."""
    box = screen.image(ox + 520, oy + 128, 137, 257)
    background = box[-1][-1]
    end = -1
    for row in box:
        for x, colour in enumerate(row):
            if colour != background:
                end = max(end, x)
    return end, background


def inner(program, fonts):
    check = Checks()
    screen = Screen()
    env = dict(os.environ)
    if fonts != "system":
        env["FONTCONFIG_FILE"] = fonts
    what = "system fonts" if fonts == "system" else "without Liberation"
    with running(program, env) as process:
        window = wait_for("the window to be shown", screen.find_window)
        label = wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                         timeout=30)
        ox, oy = screen.origin(window)

        def on_window(x, y):
            return ox + x, oy + y

        def readout(pattern):
            try:
                wait_for(f"a readout like {pattern!r}",
                         lambda: re.fullmatch(pattern, label.name, re.S))
            except AssertionError:
                pass
            return label.name

        # Point 2 at (0, 10); point 1 held on the area and let go at the far right of the
        # screen, one pixel lower: a leg of some 7800 pixels against one of 1.
        screen.click(*on_window(633, 20))  # button "2"
        screen.click(*on_window(0, 10))
        screen.click(*on_window(552, 20))  # button "1"
        far = 7990
        screen.drag(on_window(50, 50), (far, oy + 11))
        text = readout(r".*\nDegree = 0\.00\d+°")
        check(re.fullmatch(rf"\( {far - ox}, 11 \)\n\( 0, 10 \)\nDegree = 0\.00\d{{13,15}}°",
                           text) is not None, f"{what}: far drag in degrees reads {text!r}")
        time.sleep(0.3)  # let the frame reach the screen
        end, _ = ink_end(screen, ox, oy)
        check(0 <= end <= 134, f"{what}: degree reading's ink ends at column {end} of 137")

        screen.click(*on_window(628, 80))  # "Radian"
        screen.click(*on_window(300, 300), 3)  # a right release on the area counts
        text = readout(r".*\nRadian = 0\.000\d+")
        check(re.fullmatch(r".*\nRadian = 0\.000\d{13,15}", text, re.S) is not None,
              f"{what}: far drag in radians reads {text!r}")
        time.sleep(0.3)
        end, _ = ink_end(screen, ox, oy)
        check(0 <= end <= 134, f"{what}: radian reading's ink ends at column {end} of 137")

        # A right press on the label, let go over the area, places the armed point; then a
        # click on "1" arms point 1 as ever.
        screen.click(*on_window(552, 20))  # button "1"
        screen.drag(on_window(580, 300), on_window(200, 200), 3)
        text = readout(r"\( 200, 200 \)\n.*")
        check(text.startswith("( 200, 200 )\n"), f"{what}: right press on the label, "
              f"release on the area places the point: {text!r}")
        check(screen.find_popup(window) is None, f"{what}: and opens no menu")
        screen.click(*on_window(552, 20))  # button "1"
        screen.click(*on_window(100, 100))
        text = readout(r"\( 100, 100 \)\n.*")
        check(text.startswith("( 100, 100 )\n"), f"{what}: the next click on 1 arms: {text!r}")

        # Right click on the label, Copy, nothing selected: the whole readout.
        choose_from_menu(screen, window, on_window(580, 300), 0, 2)
        copied = clipboard()
        check(copied == label.name, f"{what}: Copy with nothing selected gives {copied!r}")

        code = close_and_wait(screen, window, process)
        check(code == 0, f"{what}: exit code {code}")
    return check.summary()


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        return inner(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, without_liberation = sys.argv[1], os.path.abspath(sys.argv[2])
    return run_cases(__file__, program, ["system", without_liberation], screen=SCREEN)


if __name__ == "__main__":
    sys.exit(main())
