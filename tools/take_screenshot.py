#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes the screenshot that the metainfo and the README show: the real window on its own
Xvfb, with two points picked, saved as PNG.

Usage: take_screenshot.py PROTRACTOR OUTPUT.png"""
import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import Screen, close_and_wait, run_in_session, running, wait_for  # noqa: E402


def write_png(path, width, height, bgrx):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        row = bgrx[y * width * 4:(y + 1) * width * 4]
        for x in range(width):
            b, g, r = row[4 * x], row[4 * x + 1], row[4 * x + 2]
            raw += bytes((r, g, b))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def shoot(program, output):
    screen = Screen()
    with running(program) as process:
        window = wait_for("the window", screen.find_window)
        ox, oy = screen.origin(window)
        screen.click(ox + 552, oy + 20)
        screen.click(ox + 90, oy + 360)
        screen.click(ox + 633, oy + 20)
        screen.click(ox + 400, oy + 120)
        time.sleep(0.5)
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height,
                                 screen.X.ZPixmap, 0xFFFFFFFF)
        write_png(output, geometry.width, geometry.height, image.data)
        return close_and_wait(screen, window, process)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        sys.exit(shoot(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_in_session(__file__, [os.path.abspath(sys.argv[1]),
                                       os.path.abspath(sys.argv[2])]))
