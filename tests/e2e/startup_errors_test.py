#!/usr/bin/env python3
"""When the program cannot get onto a screen it says why in one line on standard error and
exits with 1, without a core dump or advice to reinstall. A table of the ways that start-up
fails, each run against a real X server where the case needs a live one.

Usage: startup_errors_test.py PROTRACTOR"""
import os
import signal
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
PREFIX = "protractor: "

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
]


def live_x_server():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_fd)
    with os.fdopen(read_fd) as displays:
        number = displays.readline().strip()
    if not number:
        raise AssertionError("Xvfb did not start")
    return xvfb, ":" + number


def held_back_output_is_passed_on(live):
    """What the toolkit says on the way to a good start is held back only until the start
    succeeds, then shown as it would have been."""
    env = dict(os.environ, DISPLAY=live, QT_QPA_PLATFORM="nonexistent;xcb",
               DBUS_SESSION_BUS_ADDRESS="disabled:")
    with tempfile.TemporaryFile("w+") as errors:
        process = subprocess.Popen([program], env=env, stderr=errors, stdin=subprocess.DEVNULL)
        try:
            for _ in range(200):
                errors.seek(0)
                text = errors.read()
                if "nonexistent" in text or process.poll() is not None:
                    break
                time.sleep(0.05)
        finally:
            running = process.poll() is None
            process.kill()
            process.wait()
    name = "a good start after a missing plugin"
    print(f"{name}: running {running}, stderr {text.strip().splitlines()!r}")
    if not running:
        return [f"{name}: the program did not start"]
    if 'Could not find the Qt platform plugin "nonexistent"' not in text:
        return [f"{name}: the toolkit's warning was not passed on"]
    return []


def main():
    failures = []
    xvfb, live = live_x_server()
    try:
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            for name, setting, arguments, wanted, unwanted in CASES:
                env = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                    "XDG_SESSION_TYPE")}
                env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"  # no bus of Qt's own
                env["XDG_RUNTIME_DIR"] = runtime
                for key, value in setting.items():
                    if value is None:
                        env.pop(key, None)
                    else:
                        env[key] = live if value == "LIVE" else value
                result = subprocess.run([program, *arguments], env=env, capture_output=True,
                                        text=True, timeout=30, stdin=subprocess.DEVNULL)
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

        failures += held_back_output_is_passed_on(live)
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait(timeout=10)

    for failure in failures:
        print("FAIL " + failure)
    failed = len({f.split(":")[0] for f in failures})
    print(f"{len(CASES) + 1 - failed} passed, {failed} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
