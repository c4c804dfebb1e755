# SPDX-License-Identifier: MIT
"""A private X server and D-Bus session for one test, and the X side of driving a window:
finding it, synthetic input with XTEST, its properties and the pixels on screen."""
import contextlib
import os
import signal
import subprocess
import sys
import time

DEADLINE = 15.0  # seconds to wait for anything the program should do at once
# Seconds to wait for a window manager's own setup, or for a process that was told to end
# to be gone: a bound that only catches a hang, since on a machine busy with other work
# these may take many seconds for what is at once on an idle one, and that slowness is no
# fault of the program.
HANG = 120.0


def wait_for(what, probe, timeout=DEADLINE):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def eventually(probe, timeout=DEADLINE):
    """Whether probe() comes true within timeout."""
    try:
        return bool(wait_for("a condition", probe, timeout))
    except AssertionError:
        return False


def run_in_session(script, arguments, screen="1024x768x24", timeout=300):
    """Runs an X server, then `script --inner arguments...` inside a fresh session bus;
    returns its exit code. Everything started here ends with it. The timeout only catches a
    hang: it is well past what the slowest step may take on a busy machine."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp",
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
            ["dbus-run-session", "--", sys.executable, script, "--inner", *arguments], env=env,
            stdin=subprocess.DEVNULL, timeout=timeout)
        return result.returncode
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait(timeout=HANG)


class Checks:
    """Prints each check as ok or FAIL and keeps the failures; summary() prints the closing
    line that test runners read and returns the exit code."""

    def __init__(self):
        self.failures = []

    def __call__(self, condition, message):
        print(("ok   " if condition else "FAIL ") + message)
        if not condition:
            self.failures.append(message)

    def summary(self):
        print("0 passed, 1 failed" if self.failures else "1 passed, 0 failed")
        return 1 if self.failures else 0


def run_cases(script, program, cases, screen="1024x768x24"):
    """Runs `script --inner PROGRAM CASE` in a session of its own for each case, on a screen
    of that size (or screen(case)); prints the closing line that test runners read and
    returns the exit code."""
    failed = [case for case in cases if run_in_session(
        script, [program, case], screen(case) if callable(screen) else screen) != 0]
    print(f"{len(cases) - len(failed)} passed, {len(failed)} failed" +
          (f": {', '.join(failed)}" if failed else ""))
    return 1 if failed else 0


def main_with_cases(script, inner, cases, usage, screen="1024x768x24"):
    """The entry point of a test script that runs inner(PROGRAM, CASE) in a session of its
    own for each case (run_cases)."""
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 2:
        sys.exit(usage)
    sys.exit(run_cases(script, sys.argv[1], list(cases), screen))


def main_in_session(script, inner, usage):
    """The entry point of a test script that runs inner(PROGRAM) inside its own session."""
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(usage)
    sys.exit(run_in_session(script, [sys.argv[1]]))


@contextlib.contextmanager
def busy_cores(per_core=2):
    """Every core kept busy while the block runs, as on a machine doing other work: the
    program and the window manager have to share them."""
    spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"],
                                 stdin=subprocess.DEVNULL, start_new_session=True)
                for _ in range(per_core * (os.cpu_count() or 1))]
    try:
        yield
    finally:
        for spinner in spinners:
            spinner.kill()
        for spinner in spinners:
            spinner.wait(timeout=HANG)


@contextlib.contextmanager
def managed_by(screen, command, what, env=None):
    """A window manager on the screen while the block runs, once it manages it (manages())."""
    manager = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env)
    try:
        manages(screen, manager, what)
        yield manager
    finally:
        manager.kill()
        manager.wait(timeout=HANG)


def manages(screen, manager, what):
    """Waits until the manager holds the root's substructure redirection, so that every
    window mapped from now on is its to place; names itself in _NET_SUPPORTING_WM_CHECK; and
    has handled a request redirected to it, so it is past its start-up (where managers make
    their panels and take their keys) and handles events. Fails at once if it exits."""
    X = screen.X

    def unless_gone(probe):
        def probe_while_running():
            if manager.poll() is not None:
                raise AssertionError(f"{what} exited with code {manager.returncode} before it "
                                     "managed the screen")
            return probe()
        return probe_while_running

    wait_for(f"{what} to redirect the root's windows", unless_gone(
        lambda: screen.root.get_attributes().all_event_masks & X.SubstructureRedirectMask),
        timeout=HANG)
    wait_for(f"{what} to name itself", unless_gone(
        lambda: screen.property(screen.root, "_NET_SUPPORTING_WM_CHECK", "WINDOW")),
        timeout=HANG)
    # An unmapped window's resize goes to the manager as a request; it grants it (as it
    # must for a window it does not manage) when its event loop reaches it. Some managers
    # drop what comes in while they start (openbox does), so the request is made again
    # until one is granted.
    probe = screen.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)

    def granted():
        probe.configure(width=3, height=2)
        geometry = probe.get_geometry()
        return (geometry.width, geometry.height) == (3, 2)
    try:
        wait_for(f"{what} to handle a request", unless_gone(granted), timeout=HANG)
    finally:
        probe.destroy()
        screen.display.sync()


def managed_by_or_bare(screen, manager):
    """The window manager of that name (with --sm-disable) while the block runs, or none
    where manager is None."""
    if manager is None:
        return contextlib.nullcontext()
    return managed_by(screen, [manager, "--sm-disable"], manager)


@contextlib.contextmanager
def running(program, env=None):
    """The program, started with no input; killed on the way out if it is still running."""
    process = subprocess.Popen([program], stdin=subprocess.DEVNULL, env=env)
    try:
        yield process
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def close_and_wait(screen, window, process):
    """Closes the window as a window manager does and returns the program's exit code."""
    screen.close(window)
    return process.wait(timeout=DEADLINE)


class Hand:
    """Clicks and drags as a hand makes them, with pauses between move, press and release: a
    window manager that takes the press first (to focus the window) hands it on only a
    moment later. A device gives move(x, y), button(button, down) and its PRIMARY button."""
    PRIMARY = None

    def click(self, x, y, button=None):
        self.drag((x, y), (x, y), button)

    def drag(self, start, end, button=None):
        button = button or self.PRIMARY
        self.move(*start)
        time.sleep(0.05)
        self.button(button, True)
        time.sleep(0.05)
        if end != start:
            self.move(*end)
            time.sleep(0.05)
        self.button(button, False)
        time.sleep(0.05)


class Screen(Hand):
    """The X side: the program's window, synthetic input (XTEST) and pixels."""
    PRIMARY = 1

    def __init__(self):
        from Xlib import X, display
        from Xlib.ext import xtest
        self.X, self.xtest = X, xtest
        self.display = display.Display()
        self.root = self.display.screen().root

    def find_window(self):
        """The program's main window: a child of the root, or inside a window manager's frame
        (a few levels down)."""
        def search(window, depth):
            for child in window.query_tree().children:
                try:
                    wm_class = child.get_wm_class()
                    attributes = child.get_attributes()
                    if wm_class and wm_class[0] == "protractor" and \
                            attributes.map_state == self.X.IsViewable and \
                            not attributes.override_redirect:
                        return child
                    found = search(child, depth - 1) if depth > 1 else None
                    if found:
                        return found
                except Exception:  # a window that went away between the calls
                    continue
            return None
        return search(self.root, 3)

    def find_popup(self, main_window):
        """A pop-up window of the program (a menu): viewable, not managed, not the main one."""
        for child in self.root.query_tree().children:
            try:
                wm_class = child.get_wm_class()
                attributes = child.get_attributes()
                if wm_class and wm_class[0] == "protractor" and child != main_window and \
                        attributes.map_state == self.X.IsViewable and \
                        attributes.override_redirect:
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

    def key(self, name):
        """Presses and lets go of the key with that keysym name ("k", "Escape")."""
        from Xlib import XK
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        for kind in (self.X.KeyPress, self.X.KeyRelease):
            self.xtest.fake_input(self.display, kind, code)
            self.display.sync()
            time.sleep(0.05)

    def image(self, x, y, width, height):
        """The screen's pixels in that box, as rows of (red, green, blue)."""
        data = self.root.get_image(x, y, width, height, self.X.ZPixmap, 0xFFFFFFFF).data
        return [[(data[4 * (row * width + col) + 2], data[4 * (row * width + col) + 1],
                  data[4 * (row * width + col)]) for col in range(width)]
                for row in range(height)]

    def pixel(self, x, y):
        image = self.root.get_image(x, y, 1, 1, self.X.ZPixmap, 0xFFFFFFFF)
        blue, green, red = image.data[0], image.data[1], image.data[2]
        return red, green, blue

    def activate(self, window):
        """Asks the window manager to activate the window, as a task bar does when the user
        clicks its entry (source 2: a pager, which focus-stealing rules let through)."""
        from Xlib import protocol
        event = protocol.event.ClientMessage(
            window=window, client_type=self.display.intern_atom("_NET_ACTIVE_WINDOW"),
            data=(32, [2, self.X.CurrentTime, 0, 0, 0]))
        self.root.send_event(event, event_mask=self.X.SubstructureRedirectMask |
                             self.X.SubstructureNotifyMask)
        self.display.sync()

    def close(self, window):
        from Xlib import protocol
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, self.X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.display.sync()
