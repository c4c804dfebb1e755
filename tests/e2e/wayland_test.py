#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The real program on native Wayland: a headless sway, driven with a virtual pointer and
keyboard (wlinput.py), read over AT-SPI as a screen reader reads it, looked at with grim,
and asked about its window over sway's IPC. The same checks as on X11 wherever Wayland
allows: points and readout in both units, the mouse rules, the keyboard, the marks at
output scales 1 and 2, a release on an odd device pixel at 2, the title and app id, the
label's menu and the clipboard, scrolling, and a clean exit. At scale 1.5, where the toolkit
speaks the fractional-scale protocol (Qt 6.5 on), releases on the first and last device pixel
of logical pixels, and the picture drawn at 1.5 device pixels a pixel, read off the screen by
the rule the pointer follows (pointer_test.py); at 1.25 and 1.5, releases on device pixels
that hold a logical pixel's edge, and on the area's last device column and row; the same at
the toolkit's own factors 1.25 and 1.5 (QT_SCALE_FACTOR) on an output at scale 1, which give
fractional positions on every Qt, 6.4 too. Then a window moved from an output at scale 1 to
one at scale 2: its marks are drawn again, crisp at the new scale, and the readout still
shows whole.

sway will not run as root: under root it runs as nobody, otherwise as the user running the
test; either way in a runtime folder of its own, and the program and the test reach its
socket by its absolute path.

Usage: wayland_test.py PROTRACTOR QT_VERSION
Everything it starts (sway, the session buses) ends with it."""
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from pointer_test import centre, mark, tile
from window_test import accessible_nodes, find_label
from wlinput import BTN_MIDDLE, BTN_RIGHT, KEY_ENTER, KEY_SPACE, KEY_TAB, VirtualInput
from xsession import Checks, wait_for

APP_ID = "io.github.protractor.Protractor"
OUTPUT = (1280, 800)  # layout pixels, at either scale
MOVED = "moved"  # two outputs side by side, at scales 1 and 2
# An output at scale 1 and the toolkit's own factor (QT_SCALE_FACTOR) after this prefix:
# fractional positions on any Qt, which draws at that ratio with or without the compositor's
# fractional-scale protocol.
TOOLKIT = "toolkit "
RED, BLUE, BLACK = (255, 0, 0), (0, 0, 255), (0, 0, 0)


def start_sway(folder, scale, xwayland=False):
    """sway (as nobody, where the test runs as root) on a headless output of OUTPUT layout
    pixels at scale, or for MOVED on two, at scales 1 and 2, the second right of the first;
    returns the process, its Wayland socket and its IPC socket. With xwayland, sway serves X
    clients as a desktop does (its XWayland starts when the first one connects), on the X
    display that x_display names."""
    runtime = os.path.join(folder, "sway-runtime")
    os.mkdir(runtime, 0o700)
    as_root = os.geteuid() == 0
    if as_root:
        shutil.chown(runtime, "nobody", "nogroup")
    config = os.path.join(folder, "sway.conf")
    outputs = [(1, 0), (2, OUTPUT[0])] if scale == MOVED else [(float(scale), 0)]
    with open(config, "w") as out:
        if xwayland:
            # sway puts its X display into its children's environment. Its XWayland admits
            # sway's own user alone, and the test's user is another where that is root.
            admit = "xhost +si:localuser:root >/dev/null && " if as_root else ""
            out.write(f"xwayland enable\nexec {admit}printf %s \"$DISPLAY\" > "
                      f"{runtime}/display.new && mv {runtime}/display.new {runtime}/display\n"
                      "for_window [shell=\"xwayland\"] floating enable\n")
        else:
            out.write("xwayland disable\n")
        for number, (factor, left) in enumerate(outputs, 1):
            out.write(f"output HEADLESS-{number} resolution {round(OUTPUT[0] * factor)}x"
                      f"{round(OUTPUT[1] * factor)} position {left} 0 scale {factor}\n")
        out.write(f"for_window [app_id=\"{APP_ID}\"] floating enable\n"
                  f"default_border none\ndefault_floating_border none\n")
    os.chmod(config, 0o644)
    os.chmod(folder, 0o755)
    env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": runtime, "HOME": runtime,
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
           "WLR_HEADLESS_OUTPUTS": str(len(outputs)),
           "WLR_RENDERER": "pixman"}
    as_nobody = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
    sway = subprocess.Popen([*(as_nobody if as_root else []), "sway", "-c", config], env=env,
                            cwd=runtime, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    socket = wait_for("sway's Wayland socket",
                      lambda: [p for p in glob.glob(os.path.join(runtime, "wayland-*"))
                               if not p.endswith(".lock")])[0]
    ipc = wait_for("sway's IPC socket",
                   lambda: glob.glob(os.path.join(runtime, "sway-ipc.*")))[0]
    return sway, socket, ipc


def x_display(socket):
    """The X display of the sway (started with xwayland) whose Wayland socket is socket."""
    path = os.path.join(os.path.dirname(socket), "display")
    wait_for("sway's X display", lambda: os.path.exists(path))
    with open(path) as name:
        return name.read()


def is_program(node):
    """Whether a node of sway's tree is the program's window."""
    return node.get("app_id") == APP_ID


class Sway:
    """What the compositor says of the program's window, and what it shows."""

    def __init__(self, socket, ipc, scale):
        self.socket, self.ipc, self.scale = socket, ipc, scale

    def message(self, *arguments):
        return subprocess.run(["swaymsg", "-s", self.ipc, *arguments], capture_output=True,
                              text=True, timeout=10, stdin=subprocess.DEVNULL).stdout

    def window(self, matches=is_program):
        """The first visible node of sway's tree that matches: by default the program's."""
        def walk(node):
            yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from walk(child)
        tree = json.loads(self.message("-t", "get_tree") or "{}")
        return next((node for node in walk(tree) if node.get("visible") and matches(node)), None)

    def move(self, x, y, matches=is_program):
        """Moves the window that matches to layout position (x, y); its node, once there."""
        self.message(f"[con_id={self.window(matches)['id']}]", "move", "absolute", "position",
                     str(x), str(y))
        return wait_for(f"the window at x {x}", lambda: (lambda n: n if n and
                        n["rect"]["x"] == x else None)(self.window(matches)))

    def screenshot(self, output=None):
        """The output (all of them where none is named) as rows of (red, green, blue), in
        device pixels."""
        only = ["-o", output] if output else []
        with tempfile.NamedTemporaryFile(suffix=".ppm") as image:
            subprocess.run(["grim", *only, "-t", "ppm", image.name], check=True, timeout=20,
                           env=dict(os.environ, WAYLAND_DISPLAY=self.socket),
                           stdin=subprocess.DEVNULL)
            data = image.read()
        # P6, width, height, maxval, then the pixels
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        width = int(fields[1])
        pixels = data[at + 1:]
        return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def drawn_at(sway, x, y, scale):
    """Whether the output shows the window's drawing area at layout position (x, y): its face
    at the area's middle, unlike the ground left of and above the window. A window just moved
    takes input there only from then on."""
    pixel = sway.screenshot()
    middle = pixel(round((x + 250) * scale), round((y + 220) * scale))
    return middle != pixel(round((x - 20) * scale), round((y - 20) * scale)) and \
        middle == pixel(round((x + 100) * scale), round((y + 400) * scale))


def output_scale(mode):
    """The output's scale in a mode of the test."""
    return 1 if mode == MOVED or mode.startswith(TOOLKIT) else \
        (int(mode) if float(mode).is_integer() else float(mode))


def inner(program, mode):
    moved = mode == MOVED
    scale = output_scale(mode)
    toolkit = float(mode[len(TOOLKIT):]) if mode.startswith(TOOLKIT) else None
    check = Checks()
    sway = Sway(os.environ["PROTRACTOR_SWAY_SOCKET"], os.environ["PROTRACTOR_SWAY_IPC"], scale)
    # The devices exist before the program starts: one made later may lose its first event.
    device = VirtualInput(sway.socket, OUTPUT[0] * (2 if moved else 1), OUTPUT[1])
    runtime = tempfile.mkdtemp()
    env = dict(os.environ, WAYLAND_DISPLAY=sway.socket, XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LC_ALL="C.UTF-8", NO_AT_BRIDGE="0")
    for name in ("DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
        env.pop(name, None)
    if toolkit:
        env["QT_SCALE_FACTOR"] = str(toolkit)
    # In the sanitizer build: what Qt's Wayland plugin leaks at exit is not ours. Nor is what
    # Mesa's EGL driver leaks, loaded for a GL buffer integration that a window drawn in
    # shared memory never uses, and unloaded at exit, so that its leak cannot be told apart
    # by name: the sanitized program runs without it.
    env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "wayland-leaks.supp")
    with open(program, "rb") as binary:
        if b"__asan_init" in binary.read():
            env["QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"] = "none"
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL)
    try:
        node = wait_for("the window on the compositor", sway.window)
        label = wait_for("the label on the accessibility bus", lambda: find_label(process.pid),
                         timeout=30)
        box = node["rect"]
        ox, oy = box["x"], box["y"]
        print(f"{mode}: window {node['name']!r}, app id {node['app_id']}, "
              f"client {box['width']} x {box['height']} at {ox}, {oy}")

        def at(x, y):
            # The middle of the pixel: a compositor that maps the pointer through floating
            # point may put an edge a hair's breadth into the pixel before.
            return ox + x + 0.5, oy + y + 0.5

        def reads(expected):
            """Whether the readout comes to be expected (a text, or a test of one)."""
            test = expected if callable(expected) else lambda text: text == expected
            try:
                wait_for(f"the readout {expected!r}", lambda: test(label.name))
            except AssertionError:
                pass
            return test(label.name)

        def first_lines(expected):
            try:
                wait_for(f"a readout starting {expected!r}",
                         lambda: label.name.startswith(expected))
            except AssertionError:
                pass
            return label.name

        if moved:
            run_moved(check, sway, device, ox, oy, reads)
        elif toolkit:
            run_device_pixels(check, sway, device, label, reads, toolkit, on_output=False)
            sway.message(f"[app_id={APP_ID}]", "kill")
        elif scale in (1.25, 1.5):
            run_device_pixels(check, sway, device, label, reads, scale)
            if scale == 1.5:
                run_fractional(check, sway, device, label, reads)
            else:
                sway.message(f"[app_id={APP_ID}]", "kill")
        elif scale == 1:
            run_full(check, sway, device, node, label, at, reads, first_lines, process)
        else:
            device.click(*at(552, 20))  # button "1"
            device.click(*at(120, 300))
            device.click(*at(633, 20))  # button "2"
            device.click(*at(200, 200))
            check(reads("( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°"),
                  f"scale 2: readout {label.name!r}")
            check_marks(check, sway, device, ox, oy, "scale 2")
            # A release on the second, odd device pixel of (120, 300) names that point.
            device.click(*at(552, 20))
            device.move(ox + 120 + 0.75, oy + 300 + 0.75)
            time.sleep(0.05)
            device.button(device.PRIMARY, True)
            device.button(device.PRIMARY, False)
            check(reads("( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°"),
                  f"scale 2, an odd device pixel: readout {label.name!r}")
            sway.message(f"[app_id={APP_ID}]", "kill")
        code = process.wait(timeout=15)
        check(code == 0, f"{mode}: exit code {code} after the compositor's close")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        device.close()
        shutil.rmtree(runtime, ignore_errors=True)
    return check.summary()


def run_moved(check, sway, device, ox, oy, reads):
    """Marks drawn on the output at scale 1, then the window moved to the one at scale 2."""
    # Wherever the compositor opened it: onto the first output.
    node = sway.move(100, 50)
    ox, oy = node["rect"]["x"], node["rect"]["y"]
    device.click(ox + 552.5, oy + 20.5)  # button "1"
    device.click(ox + 120.5, oy + 300.5)
    device.click(ox + 633.5, oy + 20.5)  # button "2"
    device.click(ox + 200.5, oy + 200.5)
    check(reads("( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°"),
          "two outputs: readout before the move")
    check_marks(check, sway, device, ox, oy, "on the output at scale 1", "HEADLESS-1")
    node = sway.move(OUTPUT[0] + 100, 50)  # onto the second output
    time.sleep(0.5)  # the new scale reaches the program, which draws again
    sway.scale = 2
    ox, oy = node["rect"]["x"] - OUTPUT[0], node["rect"]["y"]  # on the second output
    check_marks(check, sway, device, ox, oy, "moved to the output at scale 2", "HEADLESS-2")
    # The readout still shows whole: its ink ends inside the label's box.
    pixel = sway.screenshot("HEADLESS-2")
    left, top = 2 * (ox + 520), 2 * (oy + 128)
    background = pixel(left + 2 * 137 - 1, top + 2 * 257 - 1)
    ink = [x for x in range(2 * 137) for y in range(0, 2 * 60)
           if pixel(left + x, top + y) != background]
    check(ink and max(ink) < 2 * 137 - 2, f"the readout's ink ends at column "
          f"{max(ink) if ink else None} of {2 * 137}")
    sway.message(f"[app_id={APP_ID}]", "kill")


# Device pixels whose middle lies on or past a logical pixel's edge, so the hot spot's
# logical position names the pixel after the one the device pixel names, and the area's last
# device column and row, whose middles lie past the area's logical edge: (device x, device y)
# and the point they name, floor(d / ratio).
DEVICE_PIXELS = {
    1.5: (((181, 451), (120, 300)), ((601, 301), (400, 200)), ((151, 301), (100, 200)),
          ((151, 451), (100, 300)),
          ((757, 451), (504, 300)), ((181, 661), (120, 440)), ((757, 661), (504, 440))),
    1.25: (((152, 302), (121, 241)), ((97, 457), (77, 365)), ((302, 152), (241, 121)),
           ((631, 302), (504, 241)), ((152, 551), (121, 440)), ((631, 551), (504, 440))),
}


def run_device_pixels(check, sway, device, label, reads, ratio, on_output=True):
    """A click on the middle of a device pixel names the pixel whose tile holds it. The
    ratio is the output's (on_output), where the compositor's layout pixels are logical
    ones, or the toolkit's own on an output at scale 1, where they are device pixels."""
    what = f"scale {ratio}" if on_output else f"QT_SCALE_FACTOR {ratio}"
    layout = 1 / ratio if on_output else 1  # layout pixels a device pixel
    node = sway.move(100, 60)
    ox, oy = node["rect"]["x"], node["rect"]["y"]  # a whole device pixel at either scale
    for (dx, dy), (x, y) in DEVICE_PIXELS[ratio]:
        # button "1", then the device pixel
        device.click(ox + 552.5 * ratio * layout, oy + 20.5 * ratio * layout)
        device.click(ox + (dx + 0.5) * layout, oy + (dy + 0.5) * layout)
        wanted = f"( {x}, {y} )\n"
        check(reads(lambda text: text.startswith(wanted)),
              f"{what}: device pixel {(dx, dy)} names {(x, y)}: {label.name!r}")


def run_fractional(check, sway, device, label, reads):
    """At 1.5: releases on the last device pixel of (123, 301) and the first of (400, 77) name
    those pixels, and the marks and the line lie where the rule puts them, in pure colours."""
    ratio = 1.5
    # A place whose corner is on a whole device pixel, so the window's device pixels are the
    # output's.
    node = sway.move(100, 60)
    ox, oy = node["rect"]["x"], node["rect"]["y"]

    def on_device(dx, dy):  # the middle of a device pixel of the window, in layout pixels
        return ox + (dx + 0.5) / ratio, oy + (dy + 0.5) / ratio

    points = ((123, 301), (400, 77))
    for (x, y), button, which in ((points[0], 552, 1), (points[1], 633, 0)):
        device.click(ox + button + 0.5, oy + 20.5)
        device.click(*on_device(tile(x, ratio)[which], tile(y, ratio)[which]))
    wanted = "( 123, 301 )\n( 400, 77 )\n"
    check(reads(lambda text: text.startswith(wanted)),
          f"scale 1.5: releases on the last and the first device pixel: {label.name!r}")
    device.move(5, 5)  # sway draws the cursor into the capture
    time.sleep(0.3)
    pixel = sway.screenshot()
    left, top = round(ox * ratio), round(oy * ratio)

    def at(dx, dy):
        return pixel(left + dx, top + dy)
    for (x, y), colour, name in ((points[0], RED, "red"), (points[1], BLUE, "blue")):
        (x0, x1), (y0, y1) = mark(x, ratio), mark(y, ratio)
        inside = {at(dx, dy) for dx in range(x0, x1 + 1) for dy in range(y0, y1 + 1)}
        around = {at(dx, dy) for dx in range(x0 - 1, x1 + 2) for dy in (y0 - 1, y1 + 1)} | \
            {at(dx, dy) for dx in (x0 - 1, x1 + 1) for dy in range(y0, y1 + 1)}
        check(inside <= {colour, BLACK} and colour in inside and colour not in around,
              f"scale 1.5: the {name} mark is the square {(x0, y0, x1, y1)}: inside "
              f"{sorted(inside)}, around {sorted(around)}")
    start = at(centre(points[0][0], ratio), centre(points[0][1], ratio))
    end = at(centre(points[1][0], ratio), centre(points[1][1], ratio))
    check(start == BLACK and end == BLUE, f"scale 1.5: the line covers point 1's centre pixel "
          f"({start}) and leaves point 2's ({end})")
    sway.message(f"[app_id={APP_ID}]", "kill")


def check_marks(check, sway, device, ox, oy, what, output=None):
    """Red and blue 3 x 3 markers at (120, 300) and (200, 200), the black line between, each
    pixel the output's scale a side; (ox, oy) is the window's place on that output."""
    device.move(5, 5)  # sway draws the cursor into the capture
    time.sleep(0.3)
    pixel = sway.screenshot(output)
    s = sway.scale
    for (x, y), colour, name in (((119, 299), RED, "red marker's corner"),
                                 ((121, 301), RED, "red marker's corner"),
                                 ((201, 201), BLUE, "blue marker's corner"),
                                 ((200, 200), BLUE, "blue centre"),
                                 ((199, 199), BLUE, "blue marker's corner"),
                                 ((160, 250), BLACK, "line")):
        seen = {pixel(s * (ox + x) + i, s * (oy + y) + j) for i in range(s) for j in range(s)}
        check(seen == {colour}, f"{what}: {name} at ({x}, {y}) is {sorted(seen)}")


def focused(pid, names):
    """Which of the program's buttons and radio buttons has the keyboard focus."""
    import pyatspi
    # By role, not by the role's name, which AT-SPI 2.50 changed from "push button" to
    # "button".
    roles = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON)
    for node in accessible_nodes(pid, lambda n: n.getRole() in roles):
        if node.name in names and node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.name
    return None


def run_full(check, sway, device, node, label, at, reads, first_lines, process):
    check(node["name"] == "Form1 \u2014 protractor", f"title {node['name']!r}")
    check(node["app_id"] == APP_ID, f"app id {node['app_id']}")
    box = node["rect"]
    # sway decorates on the server side (xdg-decoration), so Qt draws no frame and the
    # client keeps the size it has without one.
    check((box["width"], box["height"]) == (688, 446),
          f"client {box['width']} x {box['height']}")
    check(label.name == "Label1", f"label reads {label.name!r} at start")

    # Keyboard: the focus starts on "1"; Space arms point 1.
    names = ("1", "2", "Degree", "Radian")
    try:
        now = wait_for("the focus", lambda: focused(process.pid, names), timeout=5)
    except AssertionError:
        now = None
    check(now == "1", f"focus starts on button 1 (is on {now!r})")
    device.key(KEY_SPACE)
    device.click(*at(120, 300))
    check(reads("( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"),
          f"Space arms point 1: {label.name!r}")
    device.key(KEY_TAB)
    check(focused(process.pid, names) == "2", "Tab moves to button 2")
    device.key(KEY_ENTER)
    device.click(*at(200, 200))
    check(reads("( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°"),
          f"Enter arms point 2: {label.name!r}")
    device.key(KEY_TAB)
    check(focused(process.pid, names) == "Degree", "Tab moves on to the checked radio button")
    device.key(KEY_TAB, shift=True)
    device.key(KEY_TAB, shift=True)
    check(focused(process.pid, names) == "1", "Shift+Tab twice moves back to button 1")

    check_marks(check, sway, device, box["x"], box["y"], "scale 1")

    # Mouse rules: a left press on the area holds the mouse wherever it is let go.
    for end, expected in (((-30, 60), "( -30, 60 )\n"), ((60, -40), "( 60, -40 )\n"),
                          ((600, 470), "( 600, 470 )\n")):
        device.click(*at(552, 20))
        device.drag(at(50, 50), at(*end))
        check(first_lines(expected).startswith(expected),
              f"left press on the area, release at {end}: {label.name!r}")
    # A left press elsewhere, let go over the area, runs nothing.
    before = label.name
    device.click(*at(552, 20))
    device.drag(at(580, 300), at(100, 100))
    time.sleep(0.3)
    check(label.name == before, f"left press on the label, release on the area: "
          f"{label.name!r}")
    # Right and middle releases over the area count (point 1 is still armed).
    device.click(*at(210, 220), BTN_RIGHT)
    check(first_lines("( 210, 220 )\n").startswith("( 210, 220 )\n"),
          f"right release on the area: {label.name!r}")
    device.click(*at(552, 20))
    device.click(*at(220, 230), BTN_MIDDLE)
    check(first_lines("( 220, 230 )\n").startswith("( 220, 230 )\n"),
          f"middle release on the area: {label.name!r}")
    # A right press on the area let go outside it does not.
    before = label.name
    device.click(*at(552, 20))
    device.drag(at(100, 100), at(-30, 60), BTN_RIGHT)
    time.sleep(0.3)
    check(label.name == before, f"right press on the area, release outside: {label.name!r}")
    device.click(*at(130, 140))
    check(first_lines("( 130, 140 )\n").startswith("( 130, 140 )\n"),
          f"the point stayed armed: {label.name!r}")

    # The unit: "Radian", then a release reads in radians.
    device.click(*at(628, 80))
    device.click(*at(300, 300), BTN_RIGHT)
    check(first_lines("( 130, 140 )\n( 200, 200 )\nRadian = ").startswith(
        "( 130, 140 )\n( 200, 200 )\nRadian = "), f"radians: {label.name!r}")

    # The label's menu: Copy, with nothing selected, puts the whole readout on the clipboard.
    device.click(*at(580, 300), BTN_RIGHT)
    time.sleep(0.4)
    device.click(*at(580 + 30, 300 + 12))  # the menu's first item, Copy
    time.sleep(0.3)
    pasted = subprocess.run(["wl-paste", "--no-newline"], capture_output=True, text=True,
                            timeout=10, stdin=subprocess.DEVNULL,
                            env=dict(os.environ, WAYLAND_DISPLAY=sway.socket)).stdout
    check(pasted == label.name, f"the menu's Copy gives {pasted!r}")

    # Smaller than the controls, the window scrolls; releases still read the area's own
    # coordinates. The focus is on "Radian": back to "1" by keyboard, which arms point 1.
    sway.message(f"[app_id={APP_ID}]", "resize", "set", "400", "300")
    node = wait_for("the smaller window", lambda: (lambda n: n if n and
                    n["rect"]["width"] == 400 else None)(sway.window()))
    box = node["rect"]
    time.sleep(0.3)
    bars = wait_for("both scroll bars", lambda: (lambda b: b if len(b) == 2 else None)(
        scroll_bars(process.pid)), timeout=5)
    check(len(bars) == 2, f"{len(bars)} scroll bars in a 400 x 300 window")
    device.key(KEY_TAB, shift=True)
    device.key(KEY_TAB, shift=True)
    device.key(KEY_SPACE)
    device.move(box["x"] + 100, box["y"] + 100)
    device.wheel(10)
    time.sleep(0.3)
    # Focusing "1" scrolled the view right to show it; the wheel scrolls it down.
    import pyatspi

    def horizontal(bar):
        extents = bar.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return extents.width > extents.height
    offsets = {horizontal(bar): int(bar.queryValue().currentValue)
               for bar in scroll_bars(process.pid)}
    across, down = offsets.get(True, 0), offsets.get(False, 0)
    check(across > 0 and down > 0, f"the view scrolled {across} across and {down} down")
    device.click(box["x"] + 100.5, box["y"] + 100.5, BTN_RIGHT)
    expected = f"( {100 + across}, {100 + down} )\n"
    check(first_lines(expected).startswith(expected), f"a release at (100, 100) of the "
          f"scrolled window reads {label.name!r}")
    sway.message(f"[app_id={APP_ID}]", "kill")


def scroll_bars(pid):
    """The program's scroll bars that show."""
    import pyatspi
    return [n for n in accessible_nodes(pid, lambda n: n.getRoleName() == "scroll bar")
            if n.getState().contains(pyatspi.STATE_SHOWING)]


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        return inner(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    # Qt draws at a fractional scale on Wayland from 6.5 on; before, it draws at the next
    # whole one and the compositor shrinks the picture.
    fractional = tuple(int(n) for n in sys.argv[2].split(".")[:2]) >= (6, 5)
    if not fractional:
        print(f"Qt {sys.argv[2]} draws no fractional scale on Wayland: scales 1.25 and 1.5 "
              "are not run")
    scales = ("1", "1.25", "1.5", "2", MOVED) if fractional else ("1", "2", MOVED)
    scales += (TOOLKIT + "1.25", TOOLKIT + "1.5")
    failed = []
    for scale in scales:
        with tempfile.TemporaryDirectory() as folder:
            sway, socket, ipc = start_sway(folder, scale if scale == MOVED else output_scale(scale))
            try:
                env = dict(os.environ, PROTRACTOR_SWAY_SOCKET=socket, PROTRACTOR_SWAY_IPC=ipc)
                env.pop("DBUS_SESSION_BUS_ADDRESS", None)
                result = subprocess.run(["dbus-run-session", "--", sys.executable, __file__,
                                         "--inner", program, str(scale)], env=env,
                                        stdin=subprocess.DEVNULL, timeout=150)
                if result.returncode != 0:
                    failed.append(scale)
            finally:
                os.killpg(sway.pid, signal.SIGTERM)
                sway.wait(timeout=10)
    print(f"{len(scales) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
