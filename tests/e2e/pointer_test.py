#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The point is the one under the pointer, and the picture is drawn where the pointer names,
at every scale: real clicks on Xvfb on the first and the last device pixel of logical pixels,
and on the drawing area's last device column and row, read back from the readout and off
the screen. The expectations follow from one rule: device pixel d names logical pixel
floor(d / ratio), so logical pixel p owns the tile of every such d. A mark is a square of
round(3 x ratio) device pixels with its point's tile in the middle (the odd pixel right of or
below it); the line covers the centre pixel of point 1's tile and leaves point 2's. The scale
is set by QT_SCALE_FACTOR, or as X11 desktops set it, by the X resource Xft.dpi; one case runs
in a dark KDE colour scheme, where the marks must still stand out on the screen.

Usage: pointer_test.py PROGRAM
Everything it starts (Xvfb, openbox, the session buses) ends with it."""
import math
import os
import subprocess
import tempfile
import time

from window_test import find_label
from xsession import Checks, Screen, main_with_cases, managed_by_or_bare, running, wait_for

# case: ratio, how it is set, window manager, colour scheme
CASES = {
    "1.25 bare": (1.25, "QT_SCALE_FACTOR", None, "light"),
    "1.5 openbox": (1.5, "QT_SCALE_FACTOR", "openbox", "light"),
    "2 bare": (2.0, "QT_SCALE_FACTOR", None, "light"),
    "Xft.dpi 120 openbox": (1.25, "Xft.dpi", "openbox", "light"),
    "Xft.dpi 120 dark": (1.25, "Xft.dpi", None, "dark"),
    "Xft.dpi 168 bare": (1.75, "Xft.dpi", None, "light"),
    "Xft.dpi 240 bare": (2.5, "Xft.dpi", None, "light"),
}
RED, BLUE, BLACK = (255, 0, 0), (0, 0, 255), (0, 0, 0)

# Breeze Dark's colours, as KDE writes them for every Qt program of the session.
DARK_SCHEME = """[General]
ColorScheme=BreezeDark
"""
for group in ("Window", "Button", "View", "Selection", "Tooltip"):
    DARK_SCHEME += f"""[Colors:{group}]
BackgroundNormal=49,54,59
BackgroundAlternate=35,38,41
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177
DecorationFocus=61,174,233
DecorationHover=61,174,233
"""


def tile(p, ratio):
    """The device pixels (first, last) that name logical pixel p."""
    first = math.ceil(p * ratio)
    while math.floor((first - 1) / ratio) >= p:
        first -= 1
    while math.floor(first / ratio) < p:
        first += 1
    last = first
    while math.floor((last + 1) / ratio) == p:
        last += 1
    return first, last


def centre(p, ratio):
    first, last = tile(p, ratio)
    return first + (last - first) // 2


def mark(p, ratio):
    """The device pixels (first, last) of a mark on p along one axis."""
    first, last = tile(p, ratio)
    side = math.floor(3 * ratio + 0.5)
    begin = first - (side - (last - first + 1)) // 2
    return begin, begin + side - 1


def box_of(area, colour):
    spots = [(c, r) for r, row in enumerate(area) for c, p in enumerate(row) if p == colour]
    if not spots:
        return None
    columns, rows = [c for c, _ in spots], [r for _, r in spots]
    return min(columns), min(rows), max(columns), max(rows)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def environment(ratio, how, scheme, scratch):
    env = dict(os.environ)
    if how == "Xft.dpi":
        env.pop("QT_SCALE_FACTOR", None)
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {round(96 * ratio)}\n", text=True,
                       check=True)
    else:
        env["QT_SCALE_FACTOR"] = str(ratio)
    if scheme == "dark":
        with open(os.path.join(scratch, "kdeglobals"), "w") as kdeglobals:
            kdeglobals.write(DARK_SCHEME)
        env.update(XDG_CONFIG_HOME=scratch, XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5",
                   KDE_FULL_SESSION="true")
    return env


def measure(check, screen, program, case):
    ratio, how, _, scheme = CASES[case]
    with tempfile.TemporaryDirectory() as scratch, \
            running(program, environment(ratio, how, scheme, scratch)) as process:
        window = wait_for("the window to be shown", screen.find_window)
        label = wait_for("the label", lambda: find_label(process.pid), timeout=30)
        time.sleep(0.3)
        x, y = screen.origin(window)

        def on_area(dx, dy):  # a device pixel of the area, on the screen
            return x + dx, y + dy

        def button(lx):  # the middle of a button, on the screen
            return x + int((lx + 0.5) * ratio), y + int(20.5 * ratio)

        # Point 1 on the last device pixel of (123, 301), point 2 on the first of (400, 77).
        points = ((123, 301), (400, 77))
        for (lx, ly), which, device in ((points[0], 552, 1), (points[1], 633, 0)):
            screen.click(*button(which))
            screen.click(*on_area(tile(lx, ratio)[device], tile(ly, ratio)[device]))
        wanted = "( 123, 301 )\n( 400, 77 )\n"
        check(wait_for_text(label, wanted), f"{case}: readout {label.name!r}, wanted {wanted!r}")
        time.sleep(0.3)
        width, height = tile(504, ratio)[1] + 1, tile(440, ratio)[1] + 1
        area = screen.image(x, y, width + 1, height + 1)
        for colour, name, (px, py) in ((RED, "red", points[0]), (BLUE, "blue", points[1])):
            (left, right), (top, bottom) = mark(px, ratio), mark(py, ratio)
            box = box_of(area, colour)
            check(box == (left, top, right, bottom),
                  f"{case}: the {name} mark covers {box}, wanted {(left, top, right, bottom)}")
        start = (centre(points[0][0], ratio), centre(points[0][1], ratio))
        end = (centre(points[1][0], ratio), centre(points[1][1], ratio))
        check(area[start[1]][start[0]] == BLACK, f"{case}: the line covers point 1's centre "
              f"pixel {start}: {area[start[1]][start[0]]}")
        check(area[end[1]][end[0]] == BLUE, f"{case}: the line leaves point 2's centre pixel "
              f"{end}: {area[end[1]][end[0]]}")
        # Every ink stands out from the face it lies on, whatever the theme.
        face = area[tile(250, ratio)[0]][tile(200, ratio)[0]]
        for ink, name in ((RED, "red"), (BLUE, "blue"), (BLACK, "black")):
            check(contrast(face, ink) >= 3, f"{case}: {name} on the face {face}: contrast "
                  f"{contrast(face, ink):.2f}")
        if scheme == "dark":
            beside = screen.image(x + math.ceil(600 * ratio), y + math.ceil(300 * ratio), 1, 1)
            check(luminance(beside[0][0]) < 0.1, f"{case}: the dark scheme reaches the window "
                  f"beside the area: {beside[0][0]}")

        # The area's last device column and row name its last logical pixel, and show it.
        screen.click(*button(552))
        screen.click(*on_area(width - 1, height - 1))
        wanted = "( 504, 440 )\n"
        check(wait_for_text(label, wanted), f"{case}: the last device pixel reads "
              f"{label.name!r}, wanted {wanted!r}")
        time.sleep(0.3)
        corner = screen.image(*on_area(width - 1, height - 1), 1, 1)[0][0]
        check(corner in (RED, BLACK), f"{case}: the mark, or the line starting on it, covers "
              f"the last device pixel: {corner}")

        # A left press on the area released left of and above it: device pixels -1 and -3
        # lie in logical pixels floor(-1 / ratio) and floor(-3 / ratio), never 0 by truncation.
        screen.click(*button(552))
        screen.drag(on_area(10, 10), on_area(-1, -3))
        wanted = f"( {math.floor(-1 / ratio)}, {math.floor(-3 / ratio)} )\n"
        check(wait_for_text(label, wanted), f"{case}: a release above and left of the area "
              f"reads {label.name!r}, wanted {wanted!r}")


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
    main_with_cases(__file__, inner, CASES, __doc__,
                    screen=lambda case: "2400x1600x24" if CASES[case][0] > 2 else "1600x1200x24")
