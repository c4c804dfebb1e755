#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Under each light stacking window manager that Debian packages, and KWin, on its own Xvfb
with every core kept busy: the window's client is the designed 688 x 446 and its frame's
outer corner is at 192, 114, whatever frame the manager draws; its size does not change once
it is up; and a release on the drawing area reads the right point. Then under a hostile
manager (hostile_manager.py): what it writes about the frame changes nothing, the user's own
resizing and moving stand, and the program exits 0.

Usage: window_manager_test.py PROGRAM
Everything it starts (Xvfb, the managers, the load, the session buses) ends with it."""
import os
import sys
import time

from window_test import find_label
from xsession import (Checks, Screen, busy_cores, close_and_wait, eventually, main_with_cases,
                      managed_by, running, wait_for)

HERE = os.path.dirname(os.path.abspath(__file__))

CLIENT = (688, 446)
CORNER = (192, 114)
MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "fluxbox": ["fluxbox"],
    "icewm": ["icewm"],
    "jwm": ["jwm"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "kwin": ["kwin_x11"],
}
# Hostile modes, and the client size each must leave.
HOSTILE = {
    # Absurd, huge, malformed and changing frames, before and after mapping: nothing changes.
    "frames": CLIENT,
    # The user's own acts stand.
    "resized": (500, 400),
    "moved": CLIENT,
}
# Where the user put the window, in the modes where the user moved it.
MOVED_TO = {"moved": (300, 200)}


def client_size(window):
    geometry = window.get_geometry()
    return geometry.width, geometry.height


def reads_right(check, screen, process, x, y):
    label = wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                     timeout=30)
    screen.click(x + 552, y + 20)  # button "1"
    screen.click(x + 120, y + 300)
    expected = "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"
    check(eventually(lambda: label.name == expected), f"release reads {label.name!r}")


def under_manager(check, screen, program, name):
    with running(program) as process:
        window = wait_for("the window to be shown", screen.find_window)
        extents = wait_for("the frame extents", lambda: screen.property(
            window, "_NET_FRAME_EXTENTS", "CARDINAL"))
        left, right, top, bottom = extents
        wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                 timeout=30)
        def active():
            return (screen.property(screen.root, "_NET_ACTIVE_WINDOW", "WINDOW") or [0])[0] \
                == window.id
        # A manager that prevents focus stealing may leave a slow starter (the sanitizer
        # build) in the background: then it is activated as a task bar would.
        try:
            wait_for("the window to be active", active, timeout=3)
        except AssertionError:
            screen.activate(window)
            wait_for("the window to be active once asked", active)
        first = window.get_geometry()
        time.sleep(0.4)  # a window that resized itself once up would do so by now
        geometry = window.get_geometry()
        x, y = screen.origin(window)
        corner = (x - left, y - top)
        print(f"{name}: frame {left}, {right}, {top}, {bottom}; client {geometry.width} x "
              f"{geometry.height} at {x}, {y}; outer corner {corner}")
        check((geometry.width, geometry.height) == CLIENT,
              f"{name}: client {geometry.width} x {geometry.height}, wanted {CLIENT}")
        check(corner == CORNER, f"{name}: the frame's outer corner at {corner}, wanted {CORNER}")
        check((first.width, first.height) == (geometry.width, geometry.height),
              f"{name}: no resize once up ({first.width} x {first.height} before)")
        reads_right(check, screen, process, x, y)
        code = close_and_wait(screen, window, process)
        check(code == 0, f"{name}: exit code {code} after the window manager's close")


def under_hostile_manager(check, screen, program, mode):
    with running(program) as process:
        window = wait_for("the window to be shown", screen.find_window)
        shown = client_size(window)
        wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                 timeout=30)
        time.sleep(0.6)  # past everything the manager does after mapping
        size = client_size(window)
        print(f"hostile {mode}: client {size[0]} x {size[1]}")
        check(size == HOSTILE[mode], f"hostile {mode}: client {size}, wanted {HOSTILE[mode]}")
        if mode == "frames":
            check(size == shown, f"hostile {mode}: {shown} when shown, {size} since")
            place = screen.origin(window)
            check(place == CORNER, f"hostile {mode}: at {place}, wanted {CORNER}")
        if mode in MOVED_TO:
            place = screen.origin(window)
            check(place == MOVED_TO[mode], f"hostile {mode}: at {place}, wanted "
                  f"{MOVED_TO[mode]} where the user put it")
        check(process.poll() is None, f"hostile {mode}: the program runs")
        window.set_input_focus(0, 0)  # this manager does not focus windows
        screen.display.sync()
        if size[0] >= 688:  # the controls are in view
            reads_right(check, screen, process, *screen.origin(window))
        code = close_and_wait(screen, window, process)
        check(code == 0, f"hostile {mode}: exit code {code}")


def inner(program, case):
    check = Checks()
    screen = Screen()
    if case in MANAGERS:
        command = MANAGERS[case]
    else:
        command = [sys.executable, os.path.join(HERE, "hostile_manager.py"), case]
    # KWin without compositing: there is no GPU here.
    with busy_cores(), managed_by(screen, command, case, env=dict(os.environ, KWIN_COMPOSE="N")):
        if case in MANAGERS:
            under_manager(check, screen, program, case)
        else:
            under_hostile_manager(check, screen, program, case)
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, [*MANAGERS, *HOSTILE], __doc__)
