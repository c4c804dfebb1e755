#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the Protractor icon from one set of shapes, in every form the desktop asks for:

    MAINICON.xpm, protractor-32.png  32 x 32 in 16 colours, sampled once per pixel (crisp)
    protractor-<N>.png             N x N for N in 48, 64, 128, 256, anti-aliased
    protractor.svg                 the same shapes as vectors

Usage: make_icons.py OUTPUT_DIR. The outputs are kept in the repository; run this again only
to change the picture.
"""
import math
import os
import struct
import sys
import zlib

# Shapes, in a 32 x 32 box: a half disc standing on its baseline, a scale band along the
# rim with ticks every 15 degrees (long ones every 45), a cut-out centre, a red reading line.
CX, CY = 16.0, 24.0
R_OUT, BAND, R_IN = 15.0, 4.0, 5.0
READING = 35.0
COLOURS = {
    ".": (0x1F, 0x3A, 0x5F),  # outline, ticks, baseline
    "o": (0xD9, 0xEC, 0xF7),  # body
    "x": (0xA8, 0xCB, 0xE3),  # scale band
    "r": (0xD0, 0x31, 0x2D),  # reading line
}


def sample(px, py):
    """The colour key at a point of the 32 x 32 box, or None where it is transparent."""
    dx, dy = px - CX, CY - py
    r = math.hypot(dx, dy)
    if dy < -1.0 or r > R_OUT + 0.5:
        return None
    rad = math.radians(READING)
    along = dx * math.cos(rad) + dy * math.sin(rad)
    across = abs(-dx * math.sin(rad) + dy * math.cos(rad))
    if 0 <= along <= R_OUT - 1 and across < 0.6:
        return "r"
    if dy < 0 or r > R_OUT - 0.5:
        return "."  # baseline and rim
    angle = math.degrees(math.atan2(dy, dx))
    if r > R_OUT - BAND:
        for tick in range(0, 181, 15):
            long_tick = tick % 45 == 0
            if abs(angle - tick) * math.pi / 180 * r < 0.55 and (long_tick or r > R_OUT - 2.5):
                return "."
        return "x"
    if r < R_IN - 0.5:
        return None if dy > 0.5 else "."
    if r < R_IN + 0.5:
        return "."
    return "o"


def write_xpm(path):
    rows = ["".join(sample(x + 0.5, y + 0.5) or " " for x in range(32)) for y in range(32)]
    keys = sorted({c for row in rows for c in row})
    assert len(keys) <= 16
    with open(path, "w") as out:
        out.write("/* XPM */\nstatic const char *MAINICON[] = {\n")
        out.write(f'"32 32 {len(keys)} 1",\n')
        for key in keys:
            colour = "None" if key == " " else "#%02X%02X%02X" % COLOURS[key]
            out.write(f'"{key} c {colour}",\n')
        out.write(",\n".join(f'"{row}"' for row in rows))
        out.write("\n};\n")


def write_png(path, size, samples=4):
    scale = 32.0 / size
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    key = sample((x + (sx + 0.5) / samples) * scale,
                                 (y + (sy + 0.5) / samples) * scale)
                    if key:
                        cr, cg, cb = COLOURS[key]
                        r, g, b, a = r + cr, g + cg, b + cb, a + 1
            n = samples * samples
            if a:
                raw += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                raw += bytes(4)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def write_svg(path):
    hexes = {k: "#%02X%02X%02X" % v for k, v in COLOURS.items()}
    band_in = R_OUT - BAND
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        '  <title>Protractor</title>',
        # body with the centre cut out
        f'  <path fill="{hexes["o"]}" fill-rule="evenodd" d="M{CX - R_OUT},{CY} '
        f'A{R_OUT},{R_OUT} 0 0 1 {CX + R_OUT},{CY} Z M{CX - R_IN},{CY} '
        f'A{R_IN},{R_IN} 0 0 1 {CX + R_IN},{CY} Z"/>',
        # scale band
        f'  <path fill="{hexes["x"]}" d="M{CX - R_OUT},{CY} A{R_OUT},{R_OUT} 0 0 1 '
        f'{CX + R_OUT},{CY} L{CX + band_in},{CY} A{band_in},{band_in} 0 0 0 '
        f'{CX - band_in},{CY} Z"/>',
    ]
    ticks = []
    for tick in range(0, 181, 15):
        inner = band_in if tick % 45 == 0 else R_OUT - 2.5
        c, s = math.cos(math.radians(tick)), math.sin(math.radians(tick))
        ticks.append(f"M{CX + inner * c:.3f},{CY - inner * s:.3f} "
                     f"L{CX + R_OUT * c:.3f},{CY - R_OUT * s:.3f}")
    parts.append(f'  <path fill="none" stroke="{hexes["."]}" stroke-width="1" '
                 f'd="{" ".join(ticks)}"/>')
    parts += [
        f'  <path fill="none" stroke="{hexes["."]}" stroke-width="1" d="M{CX - R_OUT},{CY} '
        f'A{R_OUT},{R_OUT} 0 0 1 {CX + R_OUT},{CY} M{CX - R_IN},{CY} '
        f'A{R_IN},{R_IN} 0 0 1 {CX + R_IN},{CY}"/>',
        f'  <rect fill="{hexes["."]}" x="{CX - R_OUT - 0.5}" y="{CY}" width="{2 * R_OUT + 1}" '
        f'height="1"/>',
    ]
    c, s = math.cos(math.radians(READING)), math.sin(math.radians(READING))
    end = R_OUT - 1
    parts.append(f'  <path fill="none" stroke="{hexes["r"]}" stroke-width="1.2" '
                 f'stroke-linecap="round" d="M{CX},{CY} L{CX + end * c:.3f},{CY - end * s:.3f}"/>')
    parts.append("</svg>")
    with open(path, "w") as out:
        out.write("\n".join(parts) + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    write_xpm(os.path.join(folder, "MAINICON.xpm"))
    write_svg(os.path.join(folder, "protractor.svg"))
    write_png(os.path.join(folder, "protractor-32.png"), 32, samples=1)
    for size in (48, 64, 128, 256):
        write_png(os.path.join(folder, f"protractor-{size}.png"), size)


if __name__ == "__main__":
    main()
