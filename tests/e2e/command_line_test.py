#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""--help, -h and --version answer on standard output and exit 0 with no display at all and
no toolkit started; a value of the toolkit's own options is not taken for one of them; an
answer that cannot be written says so and exits 1.

Usage: command_line_test.py PROTRACTOR VERSION"""
import os
import subprocess
import sys

from xsession import Checks

program, version = sys.argv[1], sys.argv[2]
# No display of any kind, and nothing the toolkit would read.
ENV = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}


def run(arguments, stdout=subprocess.PIPE):
    return subprocess.run([program, *arguments], env=ENV, stdout=stdout, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, text=True, timeout=30)


def main():
    check = Checks()
    for arguments in (["--help"], ["-h"], ["-style", "Fusion", "--help"], ["--bogus", "-h"],
                      ["-display", ":1", "--help"], ["--platform", "xcb", "-h"]):
        result = run(arguments)
        check(result.returncode == 0 and result.stderr == "" and
              result.stdout.startswith("Usage: protractor [OPTION]...\n") and
              "-display DISPLAY" in result.stdout and "man protractor" in result.stdout,
              f"{arguments}: exit {result.returncode}, stdout {result.stdout[:60]!r}..., "
              f"stderr {result.stderr!r}")
    for arguments in (["--version"], ["--version", "--help"], ["-qwindowtitle", "-h", "--version"]):
        result = run(arguments)
        check((result.returncode, result.stdout, result.stderr) ==
              (0, f"protractor {version}\n", ""),
              f"{arguments}: exit {result.returncode}, stdout {result.stdout!r}, "
              f"stderr {result.stderr!r}")

    # Left to the start, which with no display fails as ever: a display named "-h", a style
    # named "--version", a value given with "=", near misses, an unknown option (the
    # toolkit's), a toolkit option with no value after it, an empty argument.
    for arguments in (["-display", "-h"], ["--style", "--version"], ["-style=-h"],
                      ["--helpme", "-help", "-version", "--h"], ["--bogus"], ["-platform"],
                      [""]):
        result = run(arguments)
        check(result.returncode == 1 and result.stdout == "" and
              "protractor: cannot open a display" in result.stderr,
              f"{arguments}: exit {result.returncode}, stdout {result.stdout!r}, "
              f"stderr {result.stderr!r}")

    with open("/dev/full", "w") as full:
        result = run(["--version"], stdout=full)
    check(result.returncode == 1 and
          result.stderr == "protractor: cannot write to standard output: "
                           "No space left on device\n",
          f"--version to a full device: exit {result.returncode}, {result.stderr!r}")
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
