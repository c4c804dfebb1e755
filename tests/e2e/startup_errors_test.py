#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""When the program cannot get onto a screen it says why in one line on standard error, after
whatever the toolkit and the display libraries said on the way, and exits with 1, without a
core dump or advice to reinstall. A table of the ways that start-up fails, each run against a
real X server where the case needs a live one: no display named (said before the toolkit
starts, as the only line), a dead server, one that refuses authorisation, no such plugin, a
plugin that lacks a library, no compositor, and the platforms the toolkit tries. Then the
ways a start ends that the program does not choose (a library that exits or aborts, fatal
warnings, a signal while it hangs): whatever was written meanwhile is out already, in order,
and the process ends as it would have.

Then what shells, launchers and desktops hand over: closed standard descriptors, a pipe
without a reader, every signal that ends a process, and program names and display names that
would break the one line.

Usage: startup_errors_test.py PROTRACTOR STARTUP_FAULTS_LIBRARY"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xsession import Screen, eventually

program, faults = sys.argv[1], sys.argv[2]
PREFIX = "protractor: "
# The fault library is preloaded without the sanitizer runtime first in line.
SANITIZERS = {"ASAN_OPTIONS": "verify_asan_link_order=0"}

# name, environment (None: unset), arguments, texts the line must contain, texts it must not.
# ALONE in the environment: the line is all the program writes, before the toolkit starts.
NEITHER = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
CASES = [
    ("nothing set", {"ALONE": "1"}, [], [NEITHER], []),
    ("nothing set, X asked for", {"ALONE": "1"}, ["-platform", "xcb"], [NEITHER], []),
    ("nothing set, Wayland then X asked for", {"ALONE": "1", "QT_QPA_PLATFORM": "wayland-egl;XCB"},
     [], [NEITHER], []),
    ("nothing set, a platform that needs no display asked for", {}, ["-platform", "nonexistent"],
     ['cannot open a display: no Qt platform plugin "nonexistent" is installed'], ["DISPLAY"]),
    ("only -display, naming a dead server", {}, ["-display", ":79"],
     ["cannot open a display: no X server answers at -display :79"], ["neither"]),
    ("no X server at DISPLAY", {"DISPLAY": ":987"}, [],
     ["cannot open a display: no X server answers at DISPLAY=:987"], []),
    ("-platform names no plugin", {"DISPLAY": "LIVE"}, ["-platform", "nonexistent"],
     ['cannot open a display: no Qt platform plugin "nonexistent" is installed'], ["DISPLAY"]),
    ("QT_QPA_PLATFORM names no plugin", {"DISPLAY": "LIVE", "QT_QPA_PLATFORM": "nonexistent"},
     [], ['cannot open a display: no Qt platform plugin "nonexistent" is installed'], ["DISPLAY"]),
    ("QT_QPA_PLATFORM's list in order, in any case, options dropped",
     {"DISPLAY": ":987", "QT_QPA_PLATFORM": "Nonexistent:x=1;;XCB:y"}, [],
     ['cannot open a display: no Qt platform plugin "nonexistent" is installed; no X server '
      "answers at DISPLAY=:987"], []),
    ("-platform before QT_QPA_PLATFORM", {"DISPLAY": ":987", "QT_QPA_PLATFORM": "nonexistent"},
     ["-platform", "xcb"], ["cannot open a display: no X server answers at DISPLAY=:987"],
     ["nonexistent"]),
    ("-display names a dead server", {"DISPLAY": "LIVE"}, ["-display", ":79"],
     ["cannot open a display: no X server answers at -display :79"], ["DISPLAY="]),
    ("Wayland asked for, no compositor",
     {"DISPLAY": "LIVE", "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-79"}, [],
     ["cannot open a display: no compositor answers at WAYLAND_DISPLAY=wayland-79"], ["X server"]),
    ("only a dead WAYLAND_DISPLAY, no runtime folder", {"WAYLAND_DISPLAY": "wayland-79",
                                                        "XDG_RUNTIME_DIR": None},
     [], ["no compositor answers at WAYLAND_DISPLAY=wayland-79; DISPLAY is not set"], []),
    ("dead DISPLAY and dead WAYLAND_DISPLAY", {"DISPLAY": ":987", "WAYLAND_DISPLAY": "wayland-79"},
     [], ["cannot open a display: no compositor answers at WAYLAND_DISPLAY=wayland-79; no X "
          "server answers at DISPLAY=:987"], []),
    ("a Wayland session, a dead DISPLAY", {"DISPLAY": ":987", "XDG_SESSION_TYPE": "wayland"}, [],
     ["cannot open a display: no compositor answers at wayland-0; no X server answers at "
      "DISPLAY=:987"], []),
    ("the X server refuses authorisation", {"DISPLAY": "COOKIE", "XAUTHORITY": "/nonexistent"},
     [], ["cannot open a display: the X server at DISPLAY=", "refused the connection"],
     ["no X server answers", "Authorization"]),
    ("the xcb plugin lacks a library", {"DISPLAY": "LIVE", "PROGRAM": "BROKEN"}, [],
     ['cannot open a display: the Qt platform plugin "xcb" could not be loaded: '
      "libprotractor-missing.so.0: cannot open shared object file"], ["no X server"]),
    ("a platform name with an escape character", {}, ["-platform", "x\x1b]0;y"],
     ['cannot open a display: no Qt platform plugin "x\\x1b]0" is installed; no Qt platform plugin "y" '
      "is installed"], ["\x1b"]),
]


def live_x_server(*options):
    """A fresh Xvfb and its display name. It keeps running when its last client leaves: a
    resetting server refuses whoever connects during the reset."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp",
                             "-noreset", *options],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_fd)
    with os.fdopen(read_fd) as displays:
        number = displays.readline().strip()
    if not number:
        raise AssertionError("Xvfb did not start")
    return xvfb, ":" + number


def stderr_of_a_good_start(env, mark):
    """Runs the program until its standard error holds mark (or it ends); returns what it
    wrote and whether it was still running, then ends it."""
    with tempfile.TemporaryFile("w+") as errors:
        process = subprocess.Popen([program], env=env, stderr=errors, stdin=subprocess.DEVNULL)
        try:
            for _ in range(200):
                errors.seek(0)
                text = errors.read()
                if mark in text or process.poll() is not None:
                    break
                time.sleep(0.05)
        finally:
            running = process.poll() is None
            process.kill()
            process.wait()
    return text, running


def warnings_of_a_good_start(live):
    """What the toolkit says on the way to a good start is shown as it would have been."""
    env = dict(os.environ, DISPLAY=live, QT_QPA_PLATFORM="nonexistent;xcb",
               DBUS_SESSION_BUS_ADDRESS="disabled:")
    text, running = stderr_of_a_good_start(env, "nonexistent")
    name = "a good start after a missing plugin"
    print(f"{name}: running {running}, stderr {text.strip().splitlines()!r}")
    if not running:
        return [f"{name}: the program did not start"]
    if 'Could not find the Qt platform plugin "nonexistent"' not in text:
        return [f"{name}: the toolkit's warning was not passed on"]
    return []


def broken_copy(folder):
    """A copy of the program whose qt.conf points at a plugin folder where the xcb plugin
    needs a library that does not exist."""
    os.makedirs(folder)
    copy = os.path.join(folder, "protractor")
    shutil.copy(program, copy)
    platforms = os.path.join(folder, "plugins", "platforms")
    os.makedirs(platforms)
    plugin = os.path.join(platforms, "libqxcb.so")
    shutil.copy("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so", plugin)
    subprocess.run(["patchelf", "--add-needed", "libprotractor-missing.so.0", plugin],
                   check=True)
    with open(os.path.join(folder, "qt.conf"), "w") as conf:
        conf.write(f"[Paths]\nPlugins = {os.path.join(folder, 'plugins')}\n")
    return copy


def run_to_its_end(env, kill_after=None):
    """Runs the program; returns its exit status and standard error. kill_after: seconds
    after which it gets SIGTERM."""
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE,
                               stdin=subprocess.DEVNULL)
    if kill_after is not None:
        time.sleep(kill_after)
        process.send_signal(signal.SIGTERM)
    try:
        _, errors = process.communicate(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return process.returncode, errors.decode("utf-8", "replace")


def unchosen_ends(base, live, xvfb_stopped):
    """Ends of a start that the program does not choose: what was written comes out."""
    failures = []
    preload = dict(base, DISPLAY=live, LD_PRELOAD=faults, **SANITIZERS)
    missing = 'Could not find the Qt platform plugin "nonexistent"'
    cases = [
        ("a library exits during the start", dict(preload, PROTRACTOR_FAULT="exit"), None, 3,
         ["fault injection: exit in xcb_connect"]),
        ("a library aborts during the start", dict(preload, PROTRACTOR_FAULT="abort"), None,
         -signal.SIGABRT, ["fault injection: abort in xcb_connect"]),
        ("fatal warnings", dict(base, DISPLAY=live, QT_QPA_PLATFORM="nonexistent;xcb",
                                QT_FATAL_WARNINGS="1"), None, -signal.SIGABRT, [missing]),
        ("SIGTERM while the start hangs", dict(base, DISPLAY=xvfb_stopped,
                                               QT_QPA_PLATFORM="nonexistent;xcb"), 1.5,
         -signal.SIGTERM, [missing]),
    ]
    for name, env, kill_after, status, wanted in cases:
        code, errors = run_to_its_end(env, kill_after=kill_after)
        print(f"{name}: exit {code}, stderr {errors.strip().splitlines()!r}")
        if code != status:
            failures.append(f"{name}: exit status {code}, wanted {status}")
        failures += [f"{name}: does not pass on {text!r}" for text in wanted
                     if text not in errors]
    return failures


def odd_standard_errors(base):
    """A failed start with standard error closed, full, or a pipe nobody reads: the same
    exit code, no hang and no signal."""
    failures = []
    env = dict(base)  # no display at all
    reader, writer = os.pipe()
    os.close(reader)
    cases = [("closed", {"stderr": subprocess.DEVNULL, "pass_fds": ()}, True),
             ("/dev/full", {"stderr": open("/dev/full", "w")}, False),
             ("a pipe without a reader", {"stderr": writer}, False)]
    for name, options, close in cases:
        started = time.monotonic()
        if close:
            # The program's fd 2 closed: start it through a shell that closes it.
            result = subprocess.run(["sh", "-c", 'exec "$0" 2>&-', program], env=env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    timeout=30)
        else:
            result = subprocess.run([program], env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, timeout=30, **options)
        took = time.monotonic() - started
        print(f"standard error {name}: exit {result.returncode} after {took:.2f} s")
        if result.returncode != 1:
            failures.append(f"standard error {name}: exit status {result.returncode}, wanted 1")
    os.close(writer)
    return failures


def order_is_kept(base, live):
    """A good start passes on the toolkit's messages and raw writes in the order written."""
    env = dict(base, DISPLAY=live, LD_PRELOAD=faults, PROTRACTOR_FAULT="print",
               QT_QPA_PLATFORM="nonexistent;xcb", **SANITIZERS)
    text, _ = stderr_of_a_good_start(env, "fault injection")
    first = text.find('Could not find the Qt platform plugin "nonexistent"')
    second = text.find("fault injection: print in xcb_connect")
    print(f"order: stderr {text.strip().splitlines()!r}")
    return [] if 0 <= first < second else ["order: the toolkit's warning, written first, "
                                           "does not come first"]


def window_of(live, pid_hint=None, timeout=15):
    """The program's main window on the live server, once viewable; None if it never shows."""
    from Xlib import X, display
    d = display.Display(live)
    try:
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for child in d.screen().root.query_tree().children:
                try:
                    if child.get_attributes().map_state == X.IsViewable and \
                            child.get_wm_class() and child.get_wm_class()[1] == "Protractor":
                        geometry = child.get_geometry()
                        return child.get_wm_class(), (geometry.width, geometry.height)
                except Exception:
                    continue
            time.sleep(0.05)
        return None
    finally:
        d.close()


def starts_with_a_window(command, env, then_says=None):
    """Runs command until its window shows on env's DISPLAY, and, where then_says is given,
    until its standard error holds that too (what comes after the window is shown); returns
    the window's class and client size (or None) and standard error."""
    with tempfile.TemporaryFile("w+") as errors:
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=errors)

        def said():
            errors.seek(0)
            return then_says in errors.read()
        try:
            shown = window_of(env["DISPLAY"])
            if shown and then_says is not None:
                eventually(said, timeout=30)
        finally:
            process.kill()
            process.wait()
        errors.seek(0)
        return shown, errors.read()


def drawn_after_a_release(live):
    """Releases the left button over the drawing area of the program's window on live; whether
    the marks the release draws then show (blue over the area's corner pixel)."""
    os.environ["DISPLAY"] = live
    screen = Screen()
    window = None

    def found():
        nonlocal window
        window = screen.find_window()
        return window
    if not eventually(found, timeout=15):
        return False
    x, y = screen.origin(window)
    screen.move(x + 200, y + 200)
    screen.button(1, True)
    screen.button(1, False)
    return eventually(lambda: screen.pixel(x + 1, y + 1) == (0, 0, 255), timeout=15)


def shell_edges(base, live, stopped):
    """What shells and launchers hand over: each case a row."""
    failures = []
    no_runtime = {k: v for k, v in base.items() if k != "XDG_RUNTIME_DIR"}

    # Standard input, output and error closed, and a warning during the start.
    shown, _ = starts_with_a_window(
        ["sh", "-c", 'exec "$0" 0<&- 1>&- 2>&-', program], dict(no_runtime, DISPLAY=live))
    print(f"standard descriptors closed, a warning: window {shown}")
    if not shown:
        failures.append("closed descriptors: no window")

    # Once the window shows, the toolkit logs each mouse event, with standard output and error
    # on a pipe whose reader is gone: the program goes on, and draws what a release asks.
    reader, writer = os.pipe()
    os.close(reader)
    process = subprocess.Popen([program], env=dict(base, DISPLAY=live,
                                                   QT_LOGGING_RULES="qt.qpa.input*=true"),
                               stdin=subprocess.DEVNULL, stdout=writer, stderr=writer)
    os.close(writer)
    drawn = drawn_after_a_release(live)
    alive = process.poll() is None
    process.kill()
    process.wait()
    print(f"messages after the start to a closed pipe: drawn {drawn}, still running {alive}")
    if not (drawn and alive):
        failures.append("a closed pipe after the start: the program did not go on")

    # Every signal that ends a process, while the start hangs on a server that does not
    # answer: the toolkit's warning is out once, and the status is the signal's own.
    missing = 'Could not find the Qt platform plugin "nonexistent"'
    hanging = dict(base, DISPLAY=stopped, QT_QPA_PLATFORM="nonexistent;xcb")
    for name in ("SIGHUP", "SIGINT", "SIGQUIT", "SIGALRM", "SIGTERM", "SIGUSR1", "SIGUSR2",
                 "SIGXCPU", "SIGXFSZ"):
        number = getattr(signal, name)
        process = subprocess.Popen([program], env=hanging, stdin=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        time.sleep(1.0)
        process.send_signal(number)
        _, errors = process.communicate(timeout=30)
        errors = errors.decode("utf-8", "replace")
        print(f"{name} while the start hangs: exit {process.returncode}, "
              f"warning {errors.count(missing)} time(s)")
        if process.returncode != -number or errors.count(missing) != 1:
            failures.append(f"{name}: exit {process.returncode}, warning shown "
                            f"{errors.count(missing)} times")
    # Two signals at once: the process ends by one of them.
    process = subprocess.Popen([program], env=hanging, stdin=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    time.sleep(1.0)
    process.send_signal(signal.SIGTERM)
    process.send_signal(signal.SIGHUP)
    _, errors = process.communicate(timeout=30)
    print(f"SIGTERM then SIGHUP: exit {process.returncode}")
    if process.returncode not in (-signal.SIGTERM, -signal.SIGHUP) or \
            errors.decode("utf-8", "replace").count(missing) != 1:
        failures.append(f"two signals: exit {process.returncode}")

    # A warning during the start, written to a pipe whose reader has gone, ends nothing: the
    # toolkit's own, about a style that is not there, written before the window shows.
    reader, writer = os.pipe()
    os.close(reader)
    process = subprocess.Popen([program, "-style", "nonexistent"], stdin=subprocess.DEVNULL,
                               stdout=writer, stderr=writer, env=dict(base, DISPLAY=live))
    os.close(writer)
    shown = window_of(live)
    status = process.poll()
    process.kill()
    process.wait()
    print(f"a warning to a pipe without a reader: window {shown}, exit {status}")
    if not shown or status is not None:
        failures.append(f"a warning to a pipe without a reader: window {shown}, exit {status}")

    # The one line stays one honest line.
    named = [("a newline and an escape in the program's name", "pro\ntractor\x1b[31m", {},
              "protractor: cannot open a display: "),
             ("an empty program name", "", {}, "protractor: cannot open a display: "),
             ("a newline and an escape in DISPLAY", None, {"DISPLAY": ":9\n\x1b[31mred"},
              "protractor: cannot open a display: no X server answers at "
              "DISPLAY=:9\\x0a\\x1b[31mred"),
             ("a 100 KB DISPLAY", None, {"DISPLAY": ":" + "9" * 100000},
              "protractor: cannot open a display: no X server answers at DISPLAY=:999"),
             ("DISPLAY names a screen the server lacks", None, {"DISPLAY": live + ".7"},
              f"protractor: cannot open a display: the X server at DISPLAY={live}.7 has no "
              "screen 7")]
    for what, name, setting, wanted in named:
        env = dict(base, **setting)
        command = [program] if name is None else \
            ["bash", "-c", 'exec -a "$PROGRAM_NAME" "$0"', program]
        if name is not None:
            env["PROGRAM_NAME"] = name
        result = subprocess.run(command, env=env, capture_output=True, timeout=30,
                                stdin=subprocess.DEVNULL)
        lines = result.stderr.decode("utf-8", "replace").splitlines()
        print(f"{what}: exit {result.returncode}, stderr {[line[:120] for line in lines]!r}")
        if result.returncode != 1 or not lines or not lines[-1].startswith(wanted) or \
                len(lines[-1]) > 300 or "\x1b" in lines[-1]:
            failures.append(f"{what}: {lines[:2]!r}")
    return failures


def debug_plugins_passes_everything(base, live, broken):
    env = dict(base, DISPLAY=live, QT_DEBUG_PLUGINS="1")
    result = subprocess.run([broken], env=env, capture_output=True, text=True, timeout=30,
                            stdin=subprocess.DEVNULL)
    lines = result.stderr.strip().splitlines()
    print(f"QT_DEBUG_PLUGINS=1 and a broken plugin: exit {result.returncode}, "
          f"{len(lines)} lines, first {lines[:1]!r}")
    if not lines or not lines[-1].startswith(PREFIX + "cannot open a display: the Qt platform"):
        return ["QT_DEBUG_PLUGINS: the last line does not name the cause"]
    if "Cannot load library" not in result.stderr:
        return ["QT_DEBUG_PLUGINS: the toolkit's own account is not passed on"]
    return []


def main():
    failures = []
    xvfb, live = live_x_server()
    scratch = tempfile.TemporaryDirectory()
    cookie = os.path.join(scratch.name, "cookie")
    subprocess.run(["xauth", "-f", cookie, "add", ":0", ".", os.urandom(16).hex()], check=True,
                   stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    guarded, guarded_display = live_x_server("-auth", cookie)
    stopped, stopped_display = live_x_server()
    broken = broken_copy(os.path.join(scratch.name, "broken"))
    try:
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            for name, setting, arguments, wanted, unwanted in CASES:
                env = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                    "XDG_SESSION_TYPE")}
                env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"  # no bus of Qt's own
                env["XDG_RUNTIME_DIR"] = runtime
                setting = dict(setting)
                executable = broken if setting.pop("PROGRAM", None) == "BROKEN" else program
                alone = setting.pop("ALONE", None)
                for key, value in setting.items():
                    if value is None:
                        env.pop(key, None)
                    else:
                        env[key] = {"LIVE": live, "COOKIE": guarded_display}.get(value, value)
                result = subprocess.run([executable, *arguments], env=env, capture_output=True,
                                        text=True, timeout=30, stdin=subprocess.DEVNULL)
                lines = result.stderr.strip().splitlines()
                print(f"{name}: exit {result.returncode}, stderr {lines!r}")
                problems = []
                if result.returncode != 1:
                    problems.append(f"exit code {result.returncode}, wanted 1")
                ours = [line for line in lines if line.startswith(PREFIX)]
                if len(ours) != 1 or not lines[-1].startswith(PREFIX) or \
                        (alone and len(lines) != 1):
                    problems.append(f"stderr does not end in one line of the program's: {lines!r}")
                line = lines[-1] if lines else ""
                problems += [f"does not say {text!r}" for text in wanted if text not in line]
                problems += [f"wrongly says {text!r}" for text in unwanted if text in line]
                if "einstall" in result.stderr or "failed to start" in result.stderr:
                    problems.append("tells the user to reinstall")
                failures += [f"{name}: {problem}" for problem in problems]

            base = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE")}
            base.update(DBUS_SESSION_BUS_ADDRESS="disabled:", XDG_RUNTIME_DIR=runtime)
            failures += warnings_of_a_good_start(live)
            failures += debug_plugins_passes_everything(base, live, broken)
            failures += order_is_kept(base, live)
            failures += odd_standard_errors(base)
            os.killpg(stopped.pid, signal.SIGSTOP)  # a server that takes the connection, then
            failures += unchosen_ends(base, live, stopped_display)  # never answers
            failures += shell_edges(base, live, stopped_display)
    finally:
        for server in (xvfb, guarded, stopped):
            os.killpg(server.pid, signal.SIGKILL)
            server.wait(timeout=10)
        scratch.cleanup()

    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
