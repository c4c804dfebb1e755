#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The real program started as a Wayland desktop starts it: a headless sway that also serves
X clients through XWayland, with WAYLAND_DISPLAY and DISPLAY both set, XDG_SESSION_TYPE
wayland and no QT_QPA_PLATFORM, so that the toolkit picks its platform plugin itself. The
window must be the compositor's own client (xdg_shell in sway's tree, not xwayland), and Qt
must say nothing of a missing plugin. At output scale 1.5 its marks and line must be crisp:
after two releases the drawing area holds only the face colour, black, pure red and pure
blue. Through XWayland the compositor would stretch a window drawn at ratio 1 and blend
those into others.

Qt speaks the fractional-scale protocol from 6.5 on; before, it draws at the next whole
scale and the compositor shrinks the picture, which no plugin helps. There (Debian 12) the
window at 1.5 is checked to be a Wayland client alone, and crispness at scale 2.

Usage: wayland_session_test.py PROTRACTOR QT_VERSION"""
import collections
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from wayland_test import BLACK, BLUE, OUTPUT, RED, Sway, drawn_at, start_sway, x_display
from wlinput import VirtualInput
from xsession import Checks, wait_for

AREA = (505, 441)  # the drawing area's size in logical pixels, from the window's corner
FRAME = 2  # logical pixels at each edge that the area's frame may take
POINTS = ((120, 300), (200, 200))
BUTTONS = (552, 633)  # the x of buttons "1" and "2", at y 20
# Qt's words where it finds no Wayland plugin and falls back to X.
NO_PLUGIN = 'Could not find the Qt platform plugin "wayland"'


def any_client(node):
    """Whether a node of sway's tree is a window, whichever shell it came through: the
    program's, the only one there."""
    return "shell" in node


def area_colours(sway, ox, oy, scale):
    """How many device pixels inside the drawing area's sunken frame (a logical pixel of
    shadow and one of light, the toolkit's greys) show each colour."""
    pixel = sway.screenshot()
    left, top = round(ox * scale), round(oy * scale)
    frame = math.ceil(FRAME * scale)
    return collections.Counter(pixel(left + dx, top + dy)
                               for dx in range(frame, math.floor(AREA[0] * scale) - frame)
                               for dy in range(frame, math.floor(AREA[1] * scale) - frame))


def run_case(program, scale, crisp):
    check = Checks()
    with tempfile.TemporaryDirectory() as folder:
        sway_process, socket, ipc = start_sway(folder, scale, xwayland=True)
        sway = Sway(socket, ipc, scale)
        device = VirtualInput(socket, OUTPUT[0], OUTPUT[1])
        runtime = tempfile.mkdtemp()
        env = {name: value for name, value in os.environ.items()
               if not name.startswith(("QT_SCALE", "QT_SCREEN", "QT_FONT", "DBUS_SESSION"))
               and name != "QT_QPA_PLATFORM"}
        env.update(WAYLAND_DISPLAY=socket, DISPLAY=x_display(socket), XDG_RUNTIME_DIR=runtime,
                   XDG_SESSION_TYPE="wayland", LC_ALL="C.UTF-8")
        # In the sanitizer build, as in wayland_test.py: the Wayland plugin's leaks at exit,
        # and Mesa's, are not ours.
        env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "wayland-leaks.supp")
        with open(program, "rb") as binary:
            if b"__asan_init" in binary.read():
                env["QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"] = "none"
        errors = open(os.path.join(folder, "stderr"), "w+")
        process = subprocess.Popen(["dbus-run-session", "--", program], env=env,
                                   stdin=subprocess.DEVNULL, stderr=errors)
        try:
            node = wait_for("the window on the compositor",
                            lambda: process.poll() is not None or sway.window(any_client))
            if node is True:
                errors.seek(0)
                check(False, f"scale {scale}: exit code {process.returncode} before a window "
                      f"showed: {errors.read().strip()[-600:]!r}")
                return check.summary()
            check(node["shell"] == "xdg_shell", f"scale {scale}: the window comes through "
                  f"{node['shell']} ({node.get('app_id') or node.get('window_properties')})")
            # A corner on a whole device pixel, so the window's device pixels are the output's.
            node = sway.move(100, 60, any_client)
            ox, oy = node["rect"]["x"], node["rect"]["y"]
            wait_for("the window drawn in place", lambda: drawn_at(sway, ox, oy, scale))
            for (x, y), button in zip(POINTS, BUTTONS):
                device.click(ox + button + 0.5, oy + 20.5)
                device.click(ox + x + 0.5, oy + y + 0.5)
            device.move(5, 5)  # sway draws the cursor into the capture
            if crisp:
                # Until both marks show, which they never do where the compositor blends them
                # (the check below then says what shows instead). Each picture with both marks
                # has its line too: the line is drawn with the marks of the same release.
                try:
                    wait_for("both marks", lambda: {RED, BLUE} <= set(area_colours(
                        sway, ox, oy, scale)), timeout=10)
                except AssertionError:
                    pass
                colours = area_colours(sway, ox, oy, scale)
                face = colours.most_common(1)[0][0]
                others = {colour: n for colour, n in colours.items()
                          if colour not in (face, BLACK, RED, BLUE)}
                check(not others and {BLACK, RED, BLUE} <= set(colours),
                      f"scale {scale}: the area holds the face {face}, "
                      f"{colours[BLACK]} black, {colours[RED]} red and {colours[BLUE]} blue "
                      f"pixels; others: {sorted(others.items(), key=lambda c: -c[1])[:8]}"
                      f"{' ...' if len(others) > 8 else ''} ({len(others)} colours)")
            sway.message(f"[con_id={node['id']}]", "kill")
            code = process.wait(timeout=15)
            check(code == 0, f"scale {scale}: exit code {code} after the compositor's close")
            errors.seek(0)
            said = errors.read()
            check(NO_PLUGIN not in said and "qt.qpa.plugin" not in said,
                  f"scale {scale}: Qt finds its Wayland plugin: "
                  f"{[line for line in said.splitlines() if 'qt.' in line or 'Qt' in line]}")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            errors.close()
            device.close()
            shutil.rmtree(runtime, ignore_errors=True)
            os.killpg(sway_process.pid, signal.SIGTERM)
            sway_process.wait(timeout=10)
    return check.summary()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    fractional = tuple(int(n) for n in sys.argv[2].split(".")[:2]) >= (6, 5)
    # scale, whether the marks are checked crisp there
    cases = ((1.5, True),) if fractional else ((1.5, False), (2, True))
    if not fractional:
        print(f"Qt {sys.argv[2]} draws no fractional scale on Wayland: at 1.5 the window is "
              "checked to be a Wayland client alone, its marks at 2")
    failed = [scale for scale, crisp in cases if run_case(program, scale, crisp) != 0]
    print(f"{len(cases) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
