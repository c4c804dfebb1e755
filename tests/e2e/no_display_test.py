#!/usr/bin/env python3
"""Without a display the program says so in one line and exits with 1, without a core dump
or advice to reinstall."""
import os
import subprocess
import sys

program = sys.argv[1]
failures = []

for name, display in (("no DISPLAY", None), ("no server at DISPLAY", ":987")):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"  # no bus of Qt's own
    if display:
        env["DISPLAY"] = display
    result = subprocess.run([program], env=env, capture_output=True, text=True, timeout=30,
                            stdin=subprocess.DEVNULL)
    lines = result.stderr.strip().splitlines()
    print(f"{name}: exit {result.returncode}, stderr {lines!r}")
    if result.returncode != 1:
        failures.append(f"{name}: exit code {result.returncode}, wanted 1")
    if len(lines) != 1 or not lines[0].startswith("protractor: cannot open a display: "):
        failures.append(f"{name}: stderr is not one clear line: {lines!r}")
    if "einstall" in result.stderr:
        failures.append(f"{name}: tells the user to reinstall")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("2 passed, 0 failed")
