#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The point is the one under the pointer, at every scale: real clicks on Xvfb on the first
and the last device pixel of logical pixels, and on the drawing area's last device column
and row, read back from the readout and off the screen. A device pixel d names the logical
pixel floor(d / ratio); the mark is a solid square round(3 x ratio) device pixels a side over
the device pixel clicked, and the line is one piece. The scale is set by QT_SCALE_FACTOR, or
as X11 desktops set it, by the X resource Xft.dpi.

Usage: pointer_test.py PROGRAM
Everything it starts (Xvfb, openbox, the session buses) ends with it."""
import math
import os
import subprocess
import time

from window_test import find_label
from xsession import Checks, Screen, main_with_cases, managed_by_or_bare, running, wait_for

# case: ratio, how it is set, window manager
CASES = {
    "1.25 bare": (1.25, "QT_SCALE_FACTOR", None),
    "1.5 openbox": (1.5, "QT_SCALE_FACTOR", "openbox"),
    "2 bare": (2.0, "QT_SCALE_FACTOR", None),
    "Xft.dpi 120 openbox": (1.25, "Xft.dpi", "openbox"),
    "Xft.dpi 168 bare": (1.75, "Xft.dpi", None),
}
RED, BLUE, BLACK = (255, 0, 0), (0, 0, 255), (0, 0, 0)


def first_device(p, ratio):
    """The first device pixel that names logical pixel p."""
    return math.ceil(p * ratio)


def last_device(p, ratio):
    return math.ceil((p + 1) * ratio) - 1


def box_of(area, colour):
    spots = [(c, r) for r, row in enumerate(area) for c, p in enumerate(row) if p == colour]
    if not spots:
        return None
    columns, rows = [c for c, _ in spots], [r for _, r in spots]
    return min(columns), min(rows), max(columns), max(rows)


def one_piece(area, start):
    """Whether the black pixels are one piece, corners touching, holding start."""
    black = {(c, r) for r, row in enumerate(area) for c, p in enumerate(row) if p == BLACK}
    if start not in black:
        return False
    todo = [start]
    black.discard(start)
    while todo:
        c, r = todo.pop()
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if (c + dc, r + dr) in black:
                    black.discard((c + dc, r + dr))
                    todo.append((c + dc, r + dr))
    return not black


def measure(check, screen, program, case):
    ratio, how, _ = CASES[case]
    env = dict(os.environ)
    if how == "Xft.dpi":
        env.pop("QT_SCALE_FACTOR", None)
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {round(96 * ratio)}\n", text=True,
                       check=True)
    else:
        env["QT_SCALE_FACTOR"] = str(ratio)
    with running(program, env) as process:
        window = wait_for("the window to be shown", screen.find_window)
        label = wait_for("the label", lambda: find_label(process.pid), timeout=30)
        time.sleep(0.3)
        x, y = screen.origin(window)

        def on_area(dx, dy):  # a device pixel of the area, on the screen
            return x + dx, y + dy

        def button(lx):  # the middle of a button, on the screen
            return x + int((lx + 0.5) * ratio), y + int(20.5 * ratio)

        # Point 1 on the last device pixel of (123, 301), point 2 on the first of (400, 77).
        releases = [((123, 301), last_device), ((400, 77), first_device)]
        expected = []
        for (lx, ly), device in releases:
            screen.click(*button(552 if not expected else 633))
            at = (device(lx, ratio), device(ly, ratio))
            screen.click(*on_area(*at))
            expected.append(((lx, ly), at))
        wanted = "( 123, 301 )\n( 400, 77 )\n"
        check(wait_for_text(label, wanted), f"{case}: readout {label.name!r}, wanted {wanted!r}")
        time.sleep(0.3)
        width, height = math.ceil(505 * ratio), math.ceil(441 * ratio)
        area = screen.image(x, y, width, height)
        side = int(3 * ratio + 0.5)  # halves up
        for colour, name, (_, at) in ((RED, "red", expected[0]), (BLUE, "blue", expected[1])):
            box = box_of(area, colour)
            size = (box[2] - box[0] + 1, box[3] - box[1] + 1) if box else None
            check(size == (side, side), f"{case}: the {name} mark is {size}, wanted {side} a side")
            check(box is not None and box[0] <= at[0] <= box[2] and box[1] <= at[1] <= box[3],
                  f"{case}: the {name} mark {box} holds the device pixel clicked, {at}")
        black = next(((c, r) for r, row in enumerate(area) for c, p in enumerate(row)
                      if p == BLACK), None)
        check(black is not None and one_piece(area, black), f"{case}: the line is one piece")

        # The area's last device column and row name its last logical pixel.
        screen.click(*button(552))
        screen.click(*on_area(width - 1, height - 1))
        wanted = "( 504, 440 )\n"
        check(wait_for_text(label, wanted), f"{case}: the last device pixel reads "
              f"{label.name!r}, wanted {wanted!r}")


def wait_for_text(label, start):
    try:
        wait_for("the readout", lambda: label.name.startswith(start))
        return True
    except AssertionError:
        return False


def inner(program, case):
    check = Checks()
    screen = Screen()
    with managed_by_or_bare(screen, CASES[case][2]):
        measure(check, screen, program, case)
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, CASES, __doc__, screen="1600x1200x24")
