#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""`scripts/run` as a user runs it, in a fresh copy of the tree on Xvfb: the first run builds
and starts the program and prints where it is; a second run with nothing changed prints that
one line alone and starts the program at once; a run whose build fails shows the compiler's
error in full, exits non-zero and starts nothing.

Usage: run_script_test.py SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile

from install_test import fresh_copy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import Checks, Screen, close_and_wait, run_in_session, wait_for  # noqa: E402

LOCATION = "Protractor is built at {}/build/run/src/app/protractor\n"


def start(copy, screen):
    """Runs scripts/run until its window shows; closes the window; returns the exit code,
    standard output and standard error."""
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err, \
            tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        process = subprocess.Popen(["scripts/run"], cwd=copy, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=err,
                                   env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
        try:
            window = wait_for("the window", lambda: process.poll() is not None or
                              screen.find_window(), timeout=600)
            code = process.returncode if process.poll() is not None else \
                close_and_wait(screen, window, process)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        out.seek(0)
        err.seek(0)
        return code, out.read(), err.read()


def inner(copy):
    check = Checks()
    screen = Screen()
    code, out, err = start(copy, screen)
    check(code == 0 and out.endswith(LOCATION.format(copy)),
          f"first run: exit {code}, last line {out.splitlines()[-1:]!r}, stderr {err[-500:]!r}")

    code, out, err = start(copy, screen)
    check((code, out, err) == (0, LOCATION.format(copy), ""),
          f"second run says one line: exit {code}, stdout {out!r}, stderr {err!r}")

    with open(os.path.join(copy, "src/app/Unit1.cpp"), "a") as source:
        source.write("\n#error broken on purpose\n")
    code, out, err = start(copy, screen)
    check(code != 0 and "broken on purpose" in err and "Unit1.cpp" in err and
          "Protractor is built" not in out,
          f"a failed build: exit {code}, stdout {out!r}, stderr {err[-300:]!r}")
    return check.summary()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        return inner(sys.argv[2])
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "source")
        fresh_copy(os.path.abspath(sys.argv[1]), copy)
        return run_in_session(__file__, [copy], timeout=1200)


if __name__ == "__main__":
    sys.exit(main())
