#!/usr/bin/env python3
"""Under a real stacking window manager (openbox) on Xvfb, the window keeps its designed
outer size and place, 696 x 480 at 192, 114, frame and title bar included; the client area
is what the frame leaves, and a release on the drawing area still reads the right point.

Usage: window_manager_test.py PROTRACTOR
Everything it starts (Xvfb, openbox, the session bus) ends with it."""
import subprocess
import time

from window_test import find_label
from xsession import Checks, Screen, close_and_wait, main_in_session, running, wait_for


def inner(program):
    check = Checks()
    screen = Screen()
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for("openbox to manage the screen",
                 lambda: screen.property(screen.root, "_NET_SUPPORTING_WM_CHECK", "WINDOW"))
        with running(program) as process:
            window = wait_for("the window to be shown", screen.find_window)
            extents = wait_for("the frame extents", lambda: screen.property(
                window, "_NET_FRAME_EXTENTS", "CARDINAL"))
            left, right, top, bottom = extents
            time.sleep(0.3)  # a window that resized itself after mapping would do so by now
            geometry = window.get_geometry()
            x, y = screen.origin(window)
            outer = (x - left, y - top, geometry.width + left + right,
                     geometry.height + top + bottom)
            print(f"frame {left}, {right}, {top}, {bottom}; client {geometry.width} x "
                  f"{geometry.height} at {x}, {y}")
            check(outer == (192, 114, 696, 480), f"outer geometry {outer}")
            check((geometry.width, geometry.height) == (696 - left - right, 480 - top - bottom),
                  f"client area {geometry.width} x {geometry.height} is the rest")

            label = wait_for("the label on the accessibility bus",
                             lambda: find_label(process.pid), timeout=30)
            wait_for("the window to be active", lambda: (screen.property(
                screen.root, "_NET_ACTIVE_WINDOW", "WINDOW") or [0])[0] == window.id)
            screen.click(x + 552, y + 20)  # button "1"
            screen.click(x + 120, y + 300)
            expected = "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"
            try:
                wait_for("the readout", lambda: label.name == expected)
            except AssertionError:
                pass
            check(label.name == expected, f"release reads {label.name!r}")

            code = close_and_wait(screen, window, process)
            check(code == 0, f"exit code {code} after the window manager's close")
    finally:
        manager.terminate()
        manager.wait(timeout=10)

    return check.summary()


if __name__ == "__main__":
    main_in_session(__file__, inner, __doc__)
