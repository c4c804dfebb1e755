#!/usr/bin/env python3
"""A small, wrong window manager for tests: it claims to follow EWMH and answers the frame
request (_NET_REQUEST_FRAME_EXTENTS) with what MODE says, maps windows without a frame of
its own and grants every configure request.

Modes:
  absurd     5000 on every side
  huge       0x80000000 on every side, negative as a signed 32-bit value
  late       no answer to the request; a believable frame 30 ms after mapping
  repeated   a believable frame at once, then other frames every 10 ms for half a second
  malformed  values of the wrong size, count and type

Usage: hostile_manager.py MODE  (DISPLAY names the X server; runs until killed)"""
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
        if mode == "late":
            time.sleep(0.03)
            tell(window, BELIEVABLE)
        elif mode == "repeated":
            for values in ([2, 2, 25, 6], [0, 0, 0, 0], [9, 9, 9, 9]) * 16:
                time.sleep(0.01)
                tell(window, values)
        elif mode == "malformed":
            tell(window, [7, 7], Xatom.CARDINAL, 16)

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
