#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A small, wrong window manager for tests: it claims to follow EWMH and answers the frame
request (_NET_REQUEST_FRAME_EXTENTS) with what MODE says, maps windows without a frame of
its own and grants every configure request.

Modes:
  absurd     5000 on every side
  huge       0x80000000 on every side, negative as a signed 32-bit value
  late       no answer to the request; a believable frame 30 ms after mapping
  tardy      no answer to the request; a believable frame 2.5 s after mapping, too late
  repeated   a believable frame at once, then other frames every 10 ms for half a second
  malformed  values of the wrong size, count and type
  resized    the user resizes the window, and a believable frame comes in the same batch
  back       the user resizes it, then back to the size it had, then the frame comes
  moved      the user moves it (the manager says so, as managers do), then the frame comes
  storm      20,000 sizes up to 65535 x 65535 for the window, then a believable one

Usage: hostile_manager.py MODE  (DISPLAY names the X server; runs until killed)"""
import random
import sys
import time

from Xlib import X, Xatom, display

BELIEVABLE = [1, 1, 20, 5]


def main(mode):
    d = display.Display()
    root = d.screen().root
    atom = d.intern_atom
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    check = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
    for window in (root, check):
        window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
    check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"Hostile")
    root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                         [atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS")])
    d.sync()
    print("managing", flush=True)

    extents = atom("_NET_FRAME_EXTENTS")

    def tell(window, values, kind=Xatom.CARDINAL, size=32):
        window.change_property(extents, kind, size, values)
        d.flush()

    def answer(window):
        if mode == "absurd":
            tell(window, [5000] * 4)
        elif mode == "huge":
            tell(window, [0x80000000] * 4)
        elif mode == "repeated":
            tell(window, BELIEVABLE)
        elif mode == "malformed":
            tell(window, [1, 1, 20])
            tell(window, b"\x01\x01\x14\x05", Xatom.STRING, 8)
            tell(window, [1, 1, 20, 5, 9])

    def after_mapping(window):
        if mode in ("late", "tardy"):
            time.sleep(0.03 if mode == "late" else 2.5)
            tell(window, BELIEVABLE)
        elif mode == "repeated":
            for values in ([2, 2, 25, 6], [0, 0, 0, 0], [9, 9, 9, 9]) * 16:
                time.sleep(0.01)
                tell(window, values)
        elif mode == "malformed":
            tell(window, [7, 7], Xatom.CARDINAL, 16)
        elif mode == "resized":
            time.sleep(0.03)
            window.configure(width=500, height=400)
            tell(window, BELIEVABLE)
        elif mode == "back":
            time.sleep(0.03)
            geometry = window.get_geometry()
            window.configure(width=500, height=400)
            d.flush()
            time.sleep(0.05)
            window.configure(width=geometry.width, height=geometry.height)
            tell(window, BELIEVABLE)
        elif mode == "moved":
            geometry = window.get_geometry()
            placed(window, geometry.x, geometry.y, geometry)
            time.sleep(0.03)
            window.configure(x=300, y=200)
            placed(window, 300, 200, geometry)
            tell(window, BELIEVABLE)
        elif mode == "storm":
            rng = random.Random(7)
            for count in range(20000):
                window.configure(width=rng.randint(1, 65535), height=rng.randint(1, 65535))
                if count % 200 == 0:  # in bursts, so the program paints among them
                    d.flush()
                    time.sleep(0.02)
            window.configure(width=688, height=446)
            d.flush()

    def placed(window, x, y, geometry):
        """The synthetic ConfigureNotify by which a manager tells a client its place on the
        root."""
        from Xlib import protocol
        event = protocol.event.ConfigureNotify(
            window=window, event=window, x=x, y=y, width=geometry.width,
            height=geometry.height, border_width=0, above_sibling=X.NONE,
            override=False)
        window.send_event(event, event_mask=X.StructureNotifyMask)
        d.flush()

    while True:
        event = d.next_event()
        if event.type == X.ClientMessage and \
                event.client_type == atom("_NET_REQUEST_FRAME_EXTENTS"):
            answer(event.window)
        elif event.type == X.MapRequest:
            event.window.map()
            d.flush()
            after_mapping(event.window)
        elif event.type == X.ConfigureRequest:
            values = {}
            for name, bit in (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                              ("height", X.CWHeight)):
                if event.value_mask & bit:
                    values[name] = getattr(event, name)
            if values:
                event.window.configure(**values)
                d.flush()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
