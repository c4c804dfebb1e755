#!/usr/bin/env python3
"""Starts the real protractor on its own Xvfb and D-Bus session, clicks and drags with XTEST
as a user would, reads the readout through AT-SPI as a screen reader would, reads the marks
off the screen, and closes the window as a window manager does.

Usage: window_test.py PROTRACTOR
Everything it starts (Xvfb, the session bus, the accessibility bus) ends with it."""
import os
import signal
import subprocess
import sys
import time

DEADLINE = 15.0  # seconds to wait for anything the program should do at once


def wait_for(what, probe, timeout=DEADLINE):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def outer(program):
    """Runs an X server for the test, then the test itself inside a fresh session bus."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    os.close(write_fd)
    try:
        with os.fdopen(read_fd) as displays:
            number = displays.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", QT_SCALE_FACTOR="1",
                   NO_AT_BRIDGE="0")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("WAYLAND_DISPLAY", None)
        result = subprocess.run(
            ["dbus-run-session", "--", sys.executable, __file__, "--inner", program], env=env,
            stdin=subprocess.DEVNULL, timeout=150)
        return result.returncode
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait(timeout=10)


class Screen:
    """The X side: the program's window, synthetic input and pixels."""

    def __init__(self):
        from Xlib import X, display
        from Xlib.ext import xtest
        self.X, self.xtest = X, xtest
        self.display = display.Display()
        self.root = self.display.screen().root

    def find_window(self):
        for child in self.root.query_tree().children:
            try:
                wm_class = child.get_wm_class()
                if wm_class and wm_class[0] == "protractor" and \
                        child.get_attributes().map_state == self.X.IsViewable:
                    return child
            except Exception:  # a window that went away between the calls
                continue
        return None

    def property(self, window, name, kind):
        atom = self.display.intern_atom(name)
        value = window.get_full_property(atom, self.display.intern_atom(kind))
        return value.value if value else None

    def origin(self, window):
        position = window.translate_coords(self.root, 0, 0)
        return -position.x, -position.y

    def move(self, x, y):
        self.xtest.fake_input(self.display, self.X.MotionNotify, x=x, y=y)
        self.display.sync()

    def button(self, number, down):
        self.xtest.fake_input(self.display, self.X.ButtonPress if down else self.X.ButtonRelease,
                              number)
        self.display.sync()

    def click(self, x, y, number=1):
        self.move(x, y)
        self.button(number, True)
        self.button(number, False)

    def drag(self, start, end):
        self.move(*start)
        self.button(1, True)
        self.move(*end)
        self.button(1, False)

    def pixel(self, x, y):
        image = self.root.get_image(x, y, 1, 1, self.X.ZPixmap, 0xFFFFFFFF)
        blue, green, red = image.data[0], image.data[1], image.data[2]
        return red, green, blue

    def close(self, window):
        from Xlib import protocol
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, self.X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.display.sync()


def find_label(program_pid):
    """The readout label of the program, as a screen reader finds it."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        try:
            if app.get_process_id() != program_pid:
                continue
        except Exception:
            continue
        matches = pyatspi.findAllDescendants(
            app, lambda node: node.getRoleName() == "label" and node.name is not None)
        for node in matches:
            if "Label1" in node.name or "Degree" in node.name or "Radian" in node.name:
                return node
    return None


def inner(program):
    failures = []

    def check(condition, message):
        print(("ok   " if condition else "FAIL ") + message)
        if not condition:
            failures.append(message)

    screen = Screen()
    process = subprocess.Popen([program], stdin=subprocess.DEVNULL)
    try:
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

        # "Radian", then a right-button release over the area, which counts as well.
        screen.click(*on_window(540, 80))
        screen.click(*on_window(300, 300), number=3)
        check(readout("( -30, 60 )\n( 200, 200 )\nRadian = 0.546788840889247"),
              f"radian reading {label.name!r}")

        screen.close(window)
        code = process.wait(timeout=DEADLINE)
        check(code == 0, f"exit code {code} after the window manager's close")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

    if failures:
        print(f"0 passed, {len(failures)} failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(outer(sys.argv[1]))
