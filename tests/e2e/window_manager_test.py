#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Under each light stacking window manager that Debian packages, on its own Xvfb, the
window keeps its designed outer size and place, 696 x 480 at 192, 114, frame and title bar
included; its size does not change once it is up; and a release on the drawing area reads
the right point. Under KWin, whose title bar leaves too little room, the window keeps room
for every control instead. Then under a hostile manager (hostile_manager.py) that answers with
absurd, huge, late, repeated and malformed frames: the window stays usable, with room for
every control, and the program exits 0.

Nothing changes the window's size or place once it is shown but the user: a frame that comes
after the window is mapped, or again and again, changes nothing, and under Fluxbox, which
tells the frame only once it manages the window, the client keeps the size it has where no
frame is known.

Usage: window_manager_test.py PROGRAM
Everything it starts (Xvfb, the managers, the session buses) ends with it."""
import os
import sys
import time

from window_test import find_label
from xsession import (Checks, Screen, close_and_wait, eventually, main_with_cases, managed_by,
                      running, wait_for)

HERE = os.path.dirname(os.path.abspath(__file__))

DESIGNED = (192, 114, 696, 480)
# Each manager, and the outer geometry the window must have under it.
MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], DESIGNED),
    # Fluxbox tells the frame only once the window is mapped: the client keeps the size it
    # has where no frame is known, 688 x 446, and Fluxbox's frame goes around it.
    "fluxbox": (["fluxbox"], (192, 114, 690, 470)),
    "icewm": (["icewm"], DESIGNED),
    "jwm": (["jwm"], DESIGNED),
    "xfwm4": (["xfwm4", "--compositor=off"], DESIGNED),
    # KWin with Breeze puts a 41-pixel title bar on top and no side borders: 480 less that
    # leaves 439 rows, two short of the drawing area. The frame is not taken, and the
    # client keeps the size it has where no frame is known, so nothing is cut off.
    "kwin": (["kwin_x11"], (192, 114, 688, 487)),
}
# Hostile modes and the client size each must give: the frame believed, or the usual one
# assumed.
HOSTILE = {
    "absurd": (688, 446),
    "huge": (688, 446),
    "malformed": (688, 446),
    # A frame after mapping, soon or late, changes nothing.
    "late": (688, 446),
    "tardy": (688, 446),
    "repeated": (694, 455),
    # The user's own acts stand over a frame that comes with them or after them.
    "resized": (500, 400),
    "back": (688, 446),
    "moved": (688, 446),
    # A storm of absurd sizes, then a real one: the toolkit allocates no giant buffers.
    "storm": (688, 446),
}
# The modes in which the user resizes or moves the window, or the manager storms it.
USER_ACTS = {"resized", "back", "moved", "storm"}
# Where the user put the window, in the modes where the user moved it.
MOVED_TO = {"moved": (300, 200)}
LARGEST_PEAK_MEMORY_KIB = 200 * 1024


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


def under_manager(check, screen, program, name, designed):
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
        outer = (x - left, y - top, geometry.width + left + right,
                 geometry.height + top + bottom)
        print(f"{name}: frame {left}, {right}, {top}, {bottom}; client {geometry.width} x "
              f"{geometry.height} at {x}, {y}; outer {outer}")
        check(outer == designed, f"{name}: outer geometry {outer}, wanted {designed}")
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
        time.sleep(3.0 if mode == "tardy" else 0.6)  # past every answer the manager gives
        if mode == "storm":
            wait_for("the storm to pass", lambda: client_size(window) == (688, 446), timeout=60)
            time.sleep(0.5)
        size = client_size(window)
        print(f"hostile {mode}: client {size[0]} x {size[1]}")
        check(size == HOSTILE[mode], f"hostile {mode}: client {size}, wanted {HOSTILE[mode]}")
        if mode not in USER_ACTS:
            check(size == shown, f"hostile {mode}: {shown} when shown, {size} since")
        if mode in MOVED_TO:
            place = screen.origin(window)
            check(place == MOVED_TO[mode], f"hostile {mode}: at {place}, wanted "
                  f"{MOVED_TO[mode]} where the user put it")
        with open(f"/proc/{process.pid}/status") as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        print(f"hostile {mode}: peak memory {peak // 1024} MiB")
        if mode == "storm":
            check(peak <= LARGEST_PEAK_MEMORY_KIB, f"hostile storm: peak memory {peak} KiB")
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
        command = MANAGERS[case][0]
    else:
        command = [sys.executable, os.path.join(HERE, "hostile_manager.py"), case]
    # KWin without compositing: there is no GPU here.
    with managed_by(screen, command, case, env=dict(os.environ, KWIN_COMPOSE="N")):
        if case in MANAGERS:
            under_manager(check, screen, program, case, MANAGERS[case][1])
        else:
            under_hostile_manager(check, screen, program, case)
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, [*MANAGERS, *HOSTILE], __doc__)
