#!/usr/bin/env python3
"""When the program cannot get onto a screen it says why in one line on standard error and
exits with 1, without a core dump or advice to reinstall. A table of the ways that start-up
fails, each run against a real X server where the case needs a live one: no display, a dead
server, one that refuses authorisation, no such plugin, a plugin that lacks a library, too
many open files, no compositor. Then the ways a start ends that the program does not
choose (a library that exits or aborts, fatal warnings, a signal while it hangs): whatever
was written meanwhile comes out, in order, and the process ends as it would have.

Usage: startup_errors_test.py PROTRACTOR STARTUP_FAULTS_LIBRARY"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

program, faults = sys.argv[1], sys.argv[2]
PREFIX = "protractor: "
# The fault library is preloaded without the sanitizer runtime first in line.
SANITIZERS = {"ASAN_OPTIONS": "verify_asan_link_order=0"}

# name, environment (None: unset), arguments, texts the line must contain, texts it must not
CASES = [
    ("nothing set", {}, [],
     ["cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"], []),
    ("no X server at DISPLAY", {"DISPLAY": ":987"}, [],
     ["cannot open a display: no X server answers at DISPLAY=:987"], []),
    ("-platform names no plugin", {"DISPLAY": "LIVE"}, ["-platform", "nonexistent"],
     ['no Qt platform plugin "nonexistent"', "available: ", "xcb"], ["DISPLAY"]),
    ("QT_QPA_PLATFORM names no plugin", {"DISPLAY": "LIVE", "QT_QPA_PLATFORM": "nonexistent"},
     [], ['no Qt platform plugin "nonexistent"', "available: ", "xcb"], ["DISPLAY"]),
    ("-display names a dead server", {"DISPLAY": "LIVE"}, ["-display", ":79"],
     ["cannot open a display: no X server answers at -display :79"], ["DISPLAY="]),
    ("Wayland asked for, no compositor",
     {"DISPLAY": "LIVE", "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-79"}, [],
     ["cannot open a display: no compositor answers at WAYLAND_DISPLAY=wayland-79"], ["X server"]),
    ("only a dead WAYLAND_DISPLAY, no runtime folder", {"WAYLAND_DISPLAY": "wayland-79",
                                                        "XDG_RUNTIME_DIR": None},
     [], ["no compositor answers at WAYLAND_DISPLAY=wayland-79"], []),
    ("dead DISPLAY and dead WAYLAND_DISPLAY", {"DISPLAY": ":987", "WAYLAND_DISPLAY": "wayland-79"},
     [], ["no compositor answers at WAYLAND_DISPLAY=wayland-79",
          "no X server answers at DISPLAY=:987"], []),
    ("the X server refuses authorisation", {"DISPLAY": "COOKIE", "XAUTHORITY": "/nonexistent"},
     [], ["cannot open a display: the X server at DISPLAY=", "refused authorisation",
          "Authorization required"], ["no X server answers"]),
    ("the xcb plugin lacks a library", {"DISPLAY": "LIVE", "PROGRAM": "BROKEN"}, [],
     ['the Qt platform plugin "xcb" could not be loaded: libprotractor-missing.so.0: '
      "cannot open shared object file"], ["no X server"]),
    ("too many open files", {"DISPLAY": "LIVE", "FILES": "5"}, [],
     ["cannot start: too many open files (the limit is 5"], ["not installed"]),
]


def live_x_server(*options):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", *options],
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


def held_back_output_is_passed_on(live):
    """What the toolkit says on the way to a good start is held back only until the start
    succeeds, then shown as it would have been."""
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


def run_held(env, stop=None, kill_after=None):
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
        code, errors = run_held(env, kill_after=kill_after)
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


def debug_plugins_passes_everything(base, live, broken):
    env = dict(base, DISPLAY=live, QT_DEBUG_PLUGINS="1")
    result = subprocess.run([broken], env=env, capture_output=True, text=True, timeout=30,
                            stdin=subprocess.DEVNULL)
    lines = result.stderr.strip().splitlines()
    print(f"QT_DEBUG_PLUGINS=1 and a broken plugin: exit {result.returncode}, "
          f"{len(lines)} lines, first {lines[:1]!r}")
    if not lines or not lines[0].startswith(PREFIX + "cannot open a display: the Qt platform"):
        return ["QT_DEBUG_PLUGINS: the first line does not name the cause"]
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
                files = setting.pop("FILES", None)
                limit = (lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (int(files),) * 2)) \
                    if files else None
                for key, value in setting.items():
                    if value is None:
                        env.pop(key, None)
                    else:
                        env[key] = {"LIVE": live, "COOKIE": guarded_display}.get(value, value)
                result = subprocess.run([executable, *arguments], env=env, capture_output=True,
                                        text=True, timeout=30, stdin=subprocess.DEVNULL,
                                        preexec_fn=limit)
                lines = result.stderr.strip().splitlines()
                print(f"{name}: exit {result.returncode}, stderr {lines!r}")
                problems = []
                if result.returncode != 1:
                    problems.append(f"exit code {result.returncode}, wanted 1")
                if len(lines) != 1 or not lines[0].startswith(PREFIX):
                    problems.append(f"stderr is not one line of the program's: {lines!r}")
                line = lines[0] if lines else ""
                problems += [f"does not say {text!r}" for text in wanted if text not in line]
                problems += [f"wrongly says {text!r}" for text in unwanted if text in line]
                if "einstall" in result.stderr:
                    problems.append("tells the user to reinstall")
                failures += [f"{name}: {problem}" for problem in problems]

            base = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE")}
            base.update(DBUS_SESSION_BUS_ADDRESS="disabled:", XDG_RUNTIME_DIR=runtime)
            failures += held_back_output_is_passed_on(live)
            failures += debug_plugins_passes_everything(base, live, broken)
            failures += order_is_kept(base, live)
            failures += odd_standard_errors(base)
            os.killpg(stopped.pid, signal.SIGSTOP)  # a server that takes the connection, then
            failures += unchosen_ends(base, live, stopped_display)  # never answers
    finally:
        for server in (xvfb, guarded, stopped):
            os.killpg(server.pid, signal.SIGKILL)
            server.wait(timeout=10)
        scratch.cleanup()

    for failure in failures:
        print("FAIL " + failure)
    failed = len({f.split(":")[0] for f in failures})
    print(f"{len(CASES) + 8 - failed} passed, {failed} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
