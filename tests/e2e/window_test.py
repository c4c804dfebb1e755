#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Starts the real protractor on its own Xvfb and D-Bus session, clicks and drags with XTEST
as a user would, reads the readout through AT-SPI as a screen reader would, reads the marks
off the screen, and closes the window as a window manager does.

Usage: window_test.py PROTRACTOR
Everything it starts (Xvfb, the session bus, the accessibility bus) ends with it."""
import subprocess
import time

from xsession import Checks, Screen, close_and_wait, main_in_session, running, wait_for


def find_label(program_pid):
    """The readout label of the program, as a screen reader finds it."""
    for node in accessible_nodes(program_pid, lambda n: n.getRoleName() == "label" and
                                 n.name is not None):
        if "Label1" in node.name or "Degree" in node.name or "Radian" in node.name:
            return node
    return None


def accessible_nodes(program_pid, wanted):
    """The program's accessible nodes for which wanted(node) holds, as a screen reader finds
    them. Under GNOME, Qt's GTK theme brings GTK's bridge, which registers the process as a
    second application of its own, with no nodes."""
    import pyatspi
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != program_pid:
                continue
        except Exception:
            continue
        found += pyatspi.findAllDescendants(app, wanted)
    return found


def find_nodes(program_pid, role, names):
    """The program's accessible nodes of that role, by name, as a screen reader finds them."""
    found = {node.name: node for node in accessible_nodes(
        program_pid, lambda n: n.getRoleName() == role and n.name in names)}
    return found if len(found) == len(names) else None


def extents(node):
    """A node's box on the screen: x, y, width, height."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def choose_from_menu(screen, main_window, place, index, count):
    """Right-clicks at place, then clicks the menu's item number index of count, as a user
    does. The menu is found as the program's new pop-up window on the X server."""
    screen.click(*place, 3)
    menu = wait_for("the context menu", lambda: screen.find_popup(main_window))
    geometry = menu.get_geometry()
    x, y = screen.origin(menu)
    screen.click(x + geometry.width // 2, y + geometry.height * (2 * index + 1) // (2 * count))
    wait_for("the menu to close", lambda: screen.find_popup(main_window) is None)


def clipboard():
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                            timeout=10, stdin=subprocess.DEVNULL)
    return result.stdout.decode("utf-8", "replace")


def inner(program):
    check = Checks()
    screen = Screen()
    with running(program) as process:
        window = wait_for("the window to be shown", screen.find_window)
        check(window.get_wm_class() == ("protractor", "Protractor"), "window class")
        title = screen.property(window, "_NET_WM_NAME", "UTF8_STRING")
        check(title == b"Form1 \xe2\x80\x94 protractor", f"title {title!r}")
        icon = screen.property(window, "_NET_WM_ICON", "CARDINAL")
        check(icon is not None and list(icon[:2]) == [32, 32], "32 x 32 window icon")
        geometry = window.get_geometry()
        check((geometry.width, geometry.height) == (688, 446),
              f"client area {geometry.width} x {geometry.height}")

        label = wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                         timeout=30)
        check(label.name == "Label1", f"label reads {label.name!r} at start")

        ox, oy = screen.origin(window)

        def on_window(x, y):
            return ox + x, oy + y

        def readout(expected):
            try:
                return wait_for(f"the readout {expected!r}", lambda: label.name == expected)
            except AssertionError:
                return False

        screen.click(*on_window(552, 20))  # button "1"
        screen.click(*on_window(120, 300))
        check(readout("( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"), "first point")

        screen.click(*on_window(633, 20))  # button "2"
        screen.click(*on_window(200, 200))
        check(readout("( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°"), "second point")

        # Where a screen reader finds the readout and the choice of unit: the designed boxes.
        check(extents(label) == (ox + 520, oy + 128, 137, 257),
              f"label extents {extents(label)}")
        radios = find_nodes(process.pid, "radio button", ["Degree", "Radian"]) or {}
        for name, top in (("Degree", 48), ("Radian", 72)):
            box = extents(radios[name]) if name in radios else None
            check(box == (ox + 520, oy + top, 113, 17), f"{name} radio button extents {box}")

        # The label's own menu, Copy and Select All: Select All, then Copy, puts the readout
        # on the clipboard.
        choose_from_menu(screen, window, on_window(580, 300), 1, 2)  # Select All
        choose_from_menu(screen, window, on_window(580, 300), 0, 2)  # Copy
        copied = clipboard()
        check(copied == label.name, f"clipboard after the menu's Copy {copied!r}")

        time.sleep(0.2)  # let the frame reach the screen
        red, blue, black = (255, 0, 0), (0, 0, 255), (0, 0, 0)
        for (x, y), colour, what in (((119, 299), red, "red marker"),
                                     ((121, 301), red, "red marker"),
                                     ((201, 201), blue, "blue marker"),
                                     ((200, 200), blue, "blue centre"),
                                     ((160, 250), black, "line")):
            seen = screen.pixel(*on_window(x, y))
            check(seen == colour, f"{what} at ({x}, {y}) is {seen}")

        # Held from inside the area and let go to the left of the window: a negative X.
        screen.click(*on_window(552, 20))
        screen.drag(on_window(50, 50), on_window(-30, 60))
        check(readout("( -30, 60 )\n( 200, 200 )\nDegree = 31.3286928678042°"),
              f"release outside the window reads {label.name!r}")

        # "Radian", clicked right of its caption, then a right-button release over the area,
        # which counts as well.
        screen.click(*on_window(628, 80))
        screen.click(*on_window(300, 300), 3)
        check(readout("( -30, 60 )\n( 200, 200 )\nRadian = 0.546788840889247"),
              f"radian reading {label.name!r}")

        code = close_and_wait(screen, window, process)
        check(code == 0, f"exit code {code} after the window manager's close")

    return check.summary()


if __name__ == "__main__":
    main_in_session(__file__, inner, __doc__)
