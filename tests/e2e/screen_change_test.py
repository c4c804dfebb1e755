#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A window moved to a monitor of another scale keeps the size it had, in logical pixels:
on one X screen split into two monitors, A at scale 1 and B at 1.5 (QT_SCREEN_SCALE_FACTORS),
the window opens on A as 688 x 446 device pixels, becomes 1032 x 669 when moved onto B, and
688 x 446 again when moved back; bare and under openbox, whose resize steps it must meet.

Usage: screen_change_test.py PROGRAM
Everything it starts (Xvfb, openbox, the session bus) ends with it."""
import os
import subprocess

from xsession import (HANG, Checks, Screen, close_and_wait, main_with_cases, managed_by_or_bare,
                      running, wait_for)

CASES = {"bare": None, "openbox": "openbox"}


def split_into_monitors():
    """Monitor A, 1000 x 1000 at the left, and monitor B, 1400 x 1000 beside it."""
    for monitor in (["A", "1000/264x1000/264+0+0", "screen"],
                    ["B", "1400/370x1000/264+1000+0", "none"]):
        subprocess.run(["xrandr", "--setmonitor", *monitor], check=True,
                       stdout=subprocess.DEVNULL)


def inner(program, case):
    check = Checks()
    screen = Screen()
    split_into_monitors()
    env = dict(os.environ, QT_SCREEN_SCALE_FACTORS="A=1;B=1.5")
    with managed_by_or_bare(screen, CASES[case]), running(program, env) as process:
        window = wait_for("the window to be shown", screen.find_window)
        if CASES[case]:
            wait_for("the manager to frame the window", lambda: screen.property(
                window, "_NET_FRAME_EXTENTS", "CARDINAL"), timeout=HANG)

        def size():
            geometry = window.get_geometry()
            return geometry.width, geometry.height

        for x, wanted in ((1200, (1032, 669)), (100, (688, 446))):
            window.configure(x=x, y=100)
            screen.display.sync()
            try:
                wait_for(f"the window at {x} to be {wanted}", lambda: size() == wanted,
                         timeout=HANG)
            except AssertionError:
                pass
            check(size() == wanted, f"{case}: moved to {x}, the window is {size()}, "
                                    f"wanted {wanted}")
        code = close_and_wait(screen, window, process)
        check(code == 0, f"{case}: exit code {code}")
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, CASES, __doc__, screen="2400x1000x24")
