#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up of protractor beside a bare Qt program with the same controls, on Xvfb.

For each program and run: the time from launch until its window is mapped and painted, the
CPU time and the peak resident memory of the whole run (start, show, close). Runs alternate
between the two programs; medians and their ratios are printed. A second table does the
same as in a GNOME session (XDG_CURRENT_DESKTOP=GNOME), where Qt loads its GTK platform
theme when that is installed (qt6-gtk-platformtheme). Qt 6.4 tries every theme plugin before
its built-in themes, so in a GNOME session no setting of QT_QPA_PLATFORMTHEME keeps the GTK
theme out; only hiding the desktop from Qt does, which is the plain X session, and that loses
the GNOME font, palette and dark mode that the GTK theme reads. The plain X session is
measured three ways: with a session bus, with its address disabled, and with none set; then
with a session bus under five window managers: openbox, fluxbox, icewm, jwm and xfwm4.

Last, each program runs once under callgrind, whose instruction counts repeat from run to run
where times on a shared machine do not.

Usage: startup.py PROTRACTOR BARE_QT [RUNS [MANAGER,...]]
With window managers named (of openbox, fluxbox, icewm, jwm, xfwm4), only the tables under
those are printed."""
import contextlib
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

POLL = 0.0005


def start_display():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-br", "-noreset"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_fd)
    with os.fdopen(read_fd) as displays:
        number = displays.readline().strip()
    return xvfb, ":" + number


class Watcher:
    def __init__(self, display_name):
        from Xlib import X, display
        self.X = X
        self.display = display.Display(display_name)
        self.root = self.display.screen().root
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")

    def window_of(self, pid, parent=None, depth=3):
        """The program's viewable window: a child of the root, or inside a window manager's
        frame, a few levels down."""
        for child in (parent or self.root).query_tree().children:
            try:
                value = child.get_full_property(self.pid_atom, self.X.AnyPropertyType)
                if value and value.value[0] == pid and \
                        child.get_attributes().map_state == self.X.IsViewable:
                    return child
                found = self.window_of(pid, child, depth - 1) if depth > 1 else None
                if found:
                    return found
            except Exception:
                continue
        return None

    def painted(self, window):
        # Below the label the window shows its own face once painted; before, the black of
        # the root window shows through.
        image = window.get_image(600, 420, 1, 1, self.X.ZPixmap, 0xFFFFFFFF)
        return image.data[:3] != b"\x00\x00\x00"

    def close(self, window):
        from Xlib import protocol
        event = protocol.event.ClientMessage(
            window=window, client_type=self.display.intern_atom("WM_PROTOCOLS"),
            data=(32, [self.display.intern_atom("WM_DELETE_WINDOW"), self.X.CurrentTime, 0, 0,
                       0]))
        window.send_event(event)
        self.display.sync()


def one_run(watcher, program, env, wrapper=()):
    start = time.perf_counter()
    process = subprocess.Popen([*wrapper, program], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = None
    while window is None or not watcher.painted(window):
        if window is None:
            window = watcher.window_of(process.pid)
        if process.poll() is not None:
            raise RuntimeError(f"{program} exited early")
        time.sleep(POLL)
    shown = time.perf_counter() - start
    watcher.close(window)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        raise RuntimeError(f"{program} ended with status {status}")
    return shown, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def measure(watcher, programs, env, runs):
    results = {name: [] for name in programs}
    for _ in range(2):  # warm the file cache; not counted
        for program in programs.values():
            one_run(watcher, program, env)
    for _ in range(runs):
        for name, program in programs.items():
            results[name].append(one_run(watcher, program, env))
    return {name: [statistics.median(column) for column in zip(*rows)]
            for name, rows in results.items()}


def instructions(watcher, programs, env):
    """Instructions from launch to exit, counted by callgrind, for each program."""
    counts = {}
    with tempfile.TemporaryDirectory() as scratch:
        for name, program in programs.items():
            out = os.path.join(scratch, "callgrind.out")
            one_run(watcher, program, env, ("valgrind", "--tool=callgrind",
                                            f"--callgrind-out-file={out}"))
            with open(out) as profile:
                totals = re.search(r"^totals: (\d+)", profile.read(), re.MULTILINE)
            counts[name] = int(totals.group(1))
    tool, bare = counts["protractor"], counts["bare Qt"]
    print("\nInstructions from launch to exit (callgrind, plain X session)")
    print(f"{'protractor':14}{tool:>16,}\n{'bare Qt':14}{bare:>16,}\n{'ratio':14}{tool / bare:16.3f}")


@contextlib.contextmanager
def managing(watcher, command, env):
    """A window manager on the display while the block runs."""
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check = watcher.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
    try:
        for _ in range(200):
            if watcher.root.get_full_property(check, watcher.X.AnyPropertyType):
                break
            time.sleep(0.05)
        time.sleep(0.5)  # its panels and key bindings
        yield
    finally:
        process.kill()
        process.wait()
        watcher.root.delete_property(check)
        watcher.display.sync()


def under(watcher, programs, env, runs, names):
    """A table for each of the stacking window managers named, each drawing its own frame."""
    for name in names:
        with managing(watcher, MANAGERS[name], env):
            report(f"Plain X session with a session bus, under {name}",
                   measure(watcher, programs, env, runs))


def report(title, medians):
    tool, bare = medians["protractor"], medians["bare Qt"]
    print(f"\n{title}")
    print(f"{'':14}{'shown (ms)':>12}{'CPU (ms)':>12}{'peak RSS (MiB)':>16}")
    for name, (shown, cpu, rss) in medians.items():
        print(f"{name:14}{shown * 1000:12.1f}{cpu * 1000:12.1f}{rss:16.1f}")
    print(f"{'ratio':14}{tool[0] / bare[0]:12.3f}{tool[1] / bare[1]:12.3f}{tool[2] / bare[2]:16.3f}")


MANAGERS = {"openbox": ["openbox", "--sm-disable"], "fluxbox": ["fluxbox"], "icewm": ["icewm"],
            "jwm": ["jwm"], "xfwm4": ["xfwm4", "--compositor=off"]}


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    programs = {"protractor": os.path.abspath(sys.argv[1]), "bare Qt": os.path.abspath(sys.argv[2])}
    runs = int(sys.argv[3]) if len(sys.argv) >= 4 else 15
    only = sys.argv[4].split(",") if len(sys.argv) == 5 else None
    if only and not set(only) <= MANAGERS.keys():
        sys.exit(f"window managers measured: {', '.join(MANAGERS)}")
    xvfb, display = start_display()
    bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], capture_output=True, text=True)
    address, bus_pid = bus.stdout.split()[:2]
    try:
        watcher = Watcher(display)
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("QT_", "XDG_CURRENT", "DESKTOP_SESSION", "GNOME",
                                     "WAYLAND"))}
        base.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb")
        print(f"{runs} runs of each, alternating; medians. "
              f"CPU time and peak RSS cover the whole run, from launch to exit.")
        if only:
            under(watcher, programs, base, runs, only)
            return
        report("Plain X session, with a session bus", measure(watcher, programs, base, runs))
        # Remote, kiosk and minimal sessions have no bus: the address disabled, or not set.
        report("Plain X session, no bus (DBUS_SESSION_BUS_ADDRESS=disabled:)",
               measure(watcher, programs, dict(base, DBUS_SESSION_BUS_ADDRESS="disabled:"),
                       runs))
        unset = {k: v for k, v in base.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        report("Plain X session, no bus (DBUS_SESSION_BUS_ADDRESS not set)",
               measure(watcher, programs, unset, runs))
        gnome = dict(base, XDG_CURRENT_DESKTOP="GNOME", DESKTOP_SESSION="gnome")
        gtk = os.path.exists("/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so")
        report("GNOME session (XDG_CURRENT_DESKTOP=GNOME), GTK platform theme "
               + ("loaded" if gtk else "not installed"),
               measure(watcher, programs, gnome, runs))
        under(watcher, programs, base, runs, MANAGERS)
        instructions(watcher, programs, base)
    finally:
        os.kill(int(bus_pid), signal.SIGTERM)
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait()


if __name__ == "__main__":
    main()
