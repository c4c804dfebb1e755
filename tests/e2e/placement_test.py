#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""All of the window's frame opens on the screen, with room for a frame as large as the
common managers draw (5 pixels a side, a 41-pixel title bar): the frame's outer corner at its
designed place, 192, 114, where that fits; moved back just enough where it does not; at the
work area's edge and smaller where the window is larger than the area, title bar and far edge
in reach. On small screens, at scales 1.5, 1.75 and 2, bare and under openbox, and beside a
panel that openbox leaves out of the work area, with every core kept busy. At scale 1.5 the
marks and the line are read off the screen after real clicks: two solid 5 x 5 squares and a
line two pixels thick.

Usage: placement_test.py PROGRAM
Everything it starts (Xvfb, openbox, the load, the session buses) ends with it."""
import os
import time

from window_test import find_label
from xsession import (HANG, Checks, Screen, busy_cores, close_and_wait, main_with_cases,
                      managed_by_or_bare, running, wait_for)

# case: screen, scale, manager, panel height at the bottom, and where the frame's outer corner
# must be, in device pixels (None: anywhere that keeps the frame on the screen). The window
# with its frame allowance is 698 x 492 logical pixels.
CASES = {
    "800x600 bare": ("800x600x24", "1", None, 0, (102, 108)),
    "800x600 openbox": ("800x600x24", "1", "openbox", 0, (102, 108)),
    "1024x600 openbox": ("1024x600x24", "1", "openbox", 0, (192, 108)),
    "1600x1200 openbox": ("1600x1200x24", "1", "openbox", 0, (192, 114)),
    "800x600 openbox with a panel": ("800x600x24", "1", "openbox", 60, (102, 48)),
    # 853 logical columns: moved left to 155, which is 232.5 device pixels.
    "1280x1024 at 1.5 openbox": ("1280x1024x24", "1.5", "openbox", 0, "crisp"),
    # Too wide: as wide as the screen, at its left edge, and up to 512 - 492 = 20.
    "1280x1024 at 2 openbox": ("1280x1024x24", "2", "openbox", 0, (0, 40)),
    # Too low, and at 2 too narrow as well: smaller, all of it on the screen.
    "1366x768 at 1.75 bare": ("1366x768x24", "1.75", None, 0, None),
    "1366x768 at 1.75 openbox": ("1366x768x24", "1.75", "openbox", 0, None),
    "1366x768 at 2 bare": ("1366x768x24", "2", None, 0, (0, 0)),
    "1366x768 at 2 openbox": ("1366x768x24", "2", "openbox", 0, (0, 0)),
}


def add_panel(screen, width, height, panel):
    """A dock along the bottom edge that reserves its rows, as a desktop's panel does. Made
    before the manager starts, as a session's panel often is: the manager finds it among the
    windows already there, so the work area leaves it out from the manager's first reckoning,
    however long a busy machine keeps the manager from reacting to a dock mapped later."""
    from Xlib import X, Xatom
    d, atom = screen.display, screen.display.intern_atom
    dock = screen.root.create_window(0, height - panel, width, panel, 0, X.CopyFromParent)
    dock.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                         [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    dock.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, 0, panel])
    dock.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                         [0, 0, 0, panel, 0, 0, 0, 0, 0, 0, 0, width - 1])
    dock.map()
    d.sync()
    return dock


def work_area_leaves_out(screen, width, height, panel):
    """Waits until the manager's work area leaves the panel's rows out."""
    wait_for("the work area to leave the panel out", lambda: list(
        (screen.property(screen.root, "_NET_WORKAREA", "CARDINAL") or [0] * 4)[:4]) ==
        [0, 0, width, height - panel], timeout=HANG)


def marks_are_crisp(check, screen, process, x, y):
    """At 1.5: real clicks place both points; the marks are 5 x 5, the line 2 thick."""
    label = wait_for("the label", lambda: find_label(process.pid), timeout=30)

    def at(lx, ly):  # a logical pixel's centre on the screen
        return int(x + (lx + 0.5) * 1.5), int(y + (ly + 0.5) * 1.5)
    screen.click(*at(552, 20))
    screen.click(*at(60, 300))
    screen.click(*at(633, 20))
    screen.click(*at(400, 120))
    wait_for("the readout", lambda: label.name.startswith("( 60, 300 )\n( 400, 120 )"))
    time.sleep(0.3)
    area = screen.image(x, y, 757, 661)
    for colour, name in (((255, 0, 0), "red"), ((0, 0, 255), "blue")):
        spots = [(c, r) for r, row in enumerate(area) for c, p in enumerate(row) if p == colour]
        columns = {c for c, _ in spots}
        rows = {r for _, r in spots}
        box = (max(columns) - min(columns) + 1, max(rows) - min(rows) + 1) if spots else None
        check(box == (5, 5), f"the {name} mark is {box} device pixels")
    runs = set()
    for column in range(200, 500, 7):
        black = [r for r in range(len(area)) if area[r][column] == (0, 0, 0)]
        runs.add((len(black), black[-1] - black[0] + 1 if black else 0))
    check(runs == {(2, 2)}, f"the line across, in black pixels and their extent: {runs}")


def opens_on_screen(check, screen, program, case, managed):
    """The window's frame on the screen, with or without a manager around it."""
    size, scale, _, panel, wanted = CASES[case]
    width, height = (int(n) for n in size.split("x")[:2])
    if panel:
        work_area_leaves_out(screen, width, height, panel)
    env = dict(os.environ, QT_SCALE_FACTOR=scale)
    with running(program, env) as process:
        window = wait_for("the window to be shown", screen.find_window)
        wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                 timeout=30)
        left, right, top, bottom = (screen.property(
            window, "_NET_FRAME_EXTENTS", "CARDINAL") or [0, 0, 0, 0]) if managed else \
            (0, 0, 0, 0)
        geometry = window.get_geometry()
        x, y = screen.origin(window)
        outer = (x - left, y - top, geometry.width + left + right,
                 geometry.height + top + bottom)
        print(f"{case}: outer {outer}")
        if wanted == "crisp":
            check(outer[:2] in ((232, 171), (233, 171)),
                  f"{case}: moved left just enough, down as designed: {outer}")
            marks_are_crisp(check, screen, process, x, y)
        elif wanted is not None:
            check(outer[:2] == wanted, f"{case}: frame at {outer[:2]}, wanted {wanted}")
        if outer[2] <= width:
            check(outer[0] >= 0 and outer[0] + outer[2] <= width,
                  f"{case}: the whole width is on the screen: {outer}")
        check(outer[1] >= 0 and outer[1] + outer[3] <= height - panel,
              f"{case}: the whole height is in the work area: {outer}")
        code = close_and_wait(screen, window, process)
        check(code == 0, f"{case}: exit code {code}")


def inner(program, case):
    check = Checks()
    screen = Screen()
    size, _, manager, panel, _ = CASES[case]
    with busy_cores():
        if panel:
            add_panel(screen, *(int(n) for n in size.split("x")[:2]), panel)
        with managed_by_or_bare(screen, manager):
            opens_on_screen(check, screen, program, case, manager is not None)
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, CASES, __doc__, screen=lambda case: CASES[case][0])
