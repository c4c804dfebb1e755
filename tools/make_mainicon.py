#!/usr/bin/env python3
"""Draws MAINICON: a 32 x 32 protractor in 16 colours, written as XPM to standard output.

The drawing is plain geometry sampled at pixel centres, so the icon can be drawn again
exactly: a half disc with a baseline, tick marks every 15 degrees along the rim, a
cut-out centre and a red reading line at 35 degrees.
"""
import math

SIZE = 32
CX, CY = 16.0, 24.0  # centre of the baseline
R_OUT, R_IN = 15.0, 5.0

PALETTE = {  # XPM key -> colour; 16 entries at most
    " ": "None",
    ".": "#1F3A5F",  # outline and ticks
    "o": "#D9ECF7",  # body
    "x": "#A8CBE3",  # scale band
    "r": "#D0312D",  # reading line
}


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    dx, dy = px - CX, CY - py
    r = math.hypot(dx, dy)
    if dy < -1.0 or r > R_OUT + 0.5:
        return " "
    angle = math.degrees(math.atan2(dy, dx)) if r > 0 else 90.0
    # reading line from the centre
    rad = math.radians(35)
    along = dx * math.cos(rad) + dy * math.sin(rad)
    across = abs(-dx * math.sin(rad) + dy * math.cos(rad))
    if 0 <= along <= R_OUT - 1 and across < 0.6:
        return "r"
    if dy < 0:
        return "."  # baseline
    if r > R_OUT - 0.5:
        return "."  # rim
    if r > R_OUT - 4.0:
        for tick in range(0, 181, 15):
            long_tick = tick % 45 == 0
            if abs(angle - tick) * math.pi / 180 * r < 0.55 and (long_tick or r > R_OUT - 2.5):
                return "."
        return "x"
    if r < R_IN - 0.5:
        return " " if dy > 0.5 else "."
    if r < R_IN + 0.5:
        return "."
    return "o"


def main():
    rows = ["".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    used = sorted({c for row in rows for c in row})
    print("/* XPM */")
    print("static const char *MAINICON[] = {")
    print(f'"{SIZE} {SIZE} {len(used)} 1",')
    for key in used:
        colour = PALETTE[key]
        print(f'"{key} c {colour}",')
    for i, row in enumerate(rows):
        print(f'"{row}"' + ("," if i < SIZE - 1 else ""))
    print("};")


if __name__ == "__main__":
    main()
