#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Under each light stacking window manager that Debian packages, and KWin, on its own Xvfb
with every core kept busy: the window's client is the designed 688 x 446 and its frame's
outer corner is at 192, 114, whatever frame the manager draws; its size does not change once
it is up; and a release on the drawing area reads the right point. The same at the device
pixel ratios 1.25, 1.5, 1.75, 2 and 2.5 under every manager, each start on a large screen:
the client is the designed size times the ratio, as the toolkit rounds it, and the corner is
192, 114 times the ratio; once a session the user makes the window smaller than designed, by
the manager's own binding. Each manager takes each ratio once, set by the X resource Xft.dpi
(as desktops set it, before the manager starts) or by QT_SCALE_FACTOR, by turns, so that every
manager meets both settings and every ratio both settings. Then under a hostile manager
(hostile_manager.py): what it writes about the frame changes nothing, the user's own
resizing and moving stand, and the program exits 0.

Usage: window_manager_test.py PROGRAM
Everything it starts (Xvfb, the managers, the load, the session buses) ends with it."""
import os
import subprocess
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
RATIOS = (1.25, 1.5, 1.75, 2, 2.5)
SETTINGS = ("Xft.dpi", "QT_SCALE_FACTOR")
# "MANAGER at SETTING": the ratios that manager takes by that setting, in one session.
SCALED = {f"{name} at {setting}": [ratio for j, ratio in enumerate(RATIOS)
                                   if SETTINGS[(i + j) % 2] == setting]
          for i, name in enumerate(MANAGERS) for setting in SETTINGS}
# The modifier with which the right button drags a window's size, where it is not Alt.
RESIZE_MODIFIER = {"kwin": "Super_L"}
# Room for the window at 2.5 with any manager's frame: 890 x 606 logical pixels from 0, 0.
LARGE_SCREEN = "2600x1600x24"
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


def device(length, ratio):
    """A length in logical pixels in device pixels, as the toolkit rounds it: halves up."""
    return int(length * ratio + 0.5)


def reads_right(check, screen, process, x, y, ratio=1):
    label = wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                     timeout=30)

    def at(lx, ly):  # a device pixel of a logical pixel's tile, on the screen
        return x + int((lx + 0.5) * ratio), y + int((ly + 0.5) * ratio)
    screen.click(*at(552, 20))  # button "1"
    screen.click(*at(120, 300))
    expected = "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"
    check(eventually(lambda: label.name == expected), f"release reads {label.name!r}")


def set_xft_dpi(ratio):
    """The X resources a desktop sets for that device pixel ratio, as xrdb -load does."""
    subprocess.run(["xrdb", "-load"], input=f"Xft.dpi: {round(96 * ratio)}\n", text=True,
                   check=True)


def shrinks(screen, name, window, x, y):
    """The user drags the window's lower right corner up and left, by the manager's binding
    (the modifier held, the right button), until the client is smaller than its controls."""
    from Xlib import XK
    width, height = client_size(window)
    key = screen.display.keysym_to_keycode(XK.string_to_keysym(
        RESIZE_MODIFIER.get(name, "Alt_L")))
    start = (x + width - 10, y + height - 10)

    def smaller():
        return all(now < then for now, then in zip(client_size(window),
                                                   (width - 250, height - 150)))
    screen.move(*start)
    screen.xtest.fake_input(screen.display, screen.X.KeyPress, key)
    screen.display.sync()
    try:
        time.sleep(0.05)
        screen.button(3, True)
        # As a hand drags: in many small moves, which some managers need to follow. A busy
        # manager may take the drag up a few moves late, so the hand goes on until the window
        # has followed, as a user's would.
        for step in range(1, 21):
            if step > 10 and smaller():
                break
            time.sleep(0.05)
            screen.move(start[0] - 30 * step, start[1] - 20 * step)
        time.sleep(0.05)
        screen.button(3, False)
    finally:
        screen.xtest.fake_input(screen.display, screen.X.KeyRelease, key)
        screen.display.sync()
    return eventually(smaller)


def under_manager(check, screen, program, name, ratio=1, setting=None, shrink=False):
    env = dict(os.environ)
    if setting == "Xft.dpi":
        env.pop("QT_SCALE_FACTOR", None)
    elif setting == "QT_SCALE_FACTOR":
        env["QT_SCALE_FACTOR"] = str(ratio)
    what = name if setting is None else f"{name} at {ratio} by {setting}"
    client = tuple(device(n, ratio) for n in CLIENT)
    corner = tuple(device(n, ratio) for n in CORNER)
    with running(program, env) as process:
        window = wait_for("the window to be shown", screen.find_window)
        first = window.get_geometry()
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
        geometry = window.get_geometry()
        x, y = screen.origin(window)
        placed = (x - left, y - top)
        print(f"{what}: frame {left}, {right}, {top}, {bottom}; client {geometry.width} x "
              f"{geometry.height} at {x}, {y}; outer corner {placed}")
        check((geometry.width, geometry.height) == client,
              f"{what}: client {geometry.width} x {geometry.height}, wanted {client}")
        check(placed == corner, f"{what}: the frame's outer corner at {placed}, wanted {corner}")
        check((first.width, first.height) == (geometry.width, geometry.height),
              f"{what}: the size it was shown at kept ({first.width} x {first.height})")
        reads_right(check, screen, process, x, y, ratio)
        # Clicks and the readout took their time: a window that resized or moved itself once
        # up has done so by now.
        later = window.get_geometry()
        check((later.width, later.height, *screen.origin(window)) ==
              (geometry.width, geometry.height, x, y),
              f"{what}: no resize or move once up ({later.width} x {later.height} at "
              f"{screen.origin(window)} since)")
        if shrink:
            check(shrinks(screen, name, window, x, y),
                  f"{what}: the user made it smaller, to {client_size(window)}")
        code = close_and_wait(screen, window, process)
        check(code == 0, f"{what}: exit code {code} after the window manager's close")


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
    name, _, setting = case.partition(" at ")
    if name in MANAGERS:
        command = MANAGERS[name]
    else:
        command = [sys.executable, os.path.join(HERE, "hostile_manager.py"), case]
    if case in SCALED:
        # Without the load: the scaled start differs in what the window asks, not in timing.
        ratios = SCALED[case]
        if setting == "Xft.dpi":
            set_xft_dpi(ratios[0])
        with managed_by(screen, command, name, env=dict(os.environ, KWIN_COMPOSE="N")):
            for ratio in ratios:
                if setting == "Xft.dpi":
                    set_xft_dpi(ratio)
                # The user shrinks the window once a session: the base size the window asks
                # for must not keep it at its designed size.
                under_manager(check, screen, program, name, ratio, setting,
                              shrink=ratio == ratios[-1])
        return check.summary()
    # KWin without compositing: there is no GPU here.
    with busy_cores(), managed_by(screen, command, case, env=dict(os.environ, KWIN_COMPOSE="N")):
        if case in MANAGERS:
            under_manager(check, screen, program, case)
        else:
            under_hostile_manager(check, screen, program, case)
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, [*MANAGERS, *SCALED, *HOSTILE], __doc__,
                    screen=lambda case: LARGE_SCREEN if case in SCALED else "1024x768x24")
