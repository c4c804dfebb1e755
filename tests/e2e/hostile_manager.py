#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A small, wrong window manager for tests: it claims to follow EWMH, maps windows without a
frame of its own and grants every configure request.

Modes:
  frames   after mapping, a run of changing frame extents, absurd, huge and malformed, none
           of them true
  resized  the user resizes the window soon after it is mapped
  moved    the user moves it (the manager says so, as managers do)

Usage: hostile_manager.py MODE  (DISPLAY names the X server; runs until killed)"""
import sys
import time

from Xlib import X, Xatom, display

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
                         [atom("_NET_FRAME_EXTENTS")])
    d.sync()
    print("managing", flush=True)

    extents = atom("_NET_FRAME_EXTENTS")

    def tell(window, values, kind=Xatom.CARDINAL, size=32):
        window.change_property(extents, kind, size, values)
        d.flush()

    def after_mapping(window):
        if mode == "frames":
            for values in ([2, 2, 25, 6], [0, 0, 0, 0], [0x80000000] * 4, [5000] * 4) * 12:
                time.sleep(0.01)
                tell(window, values)
            tell(window, [1, 1, 20])
            tell(window, b"\x01\x01\x14\x05", Xatom.STRING, 8)
            tell(window, [7, 7], Xatom.CARDINAL, 16)
        elif mode == "resized":
            time.sleep(0.03)
            window.configure(width=500, height=400)
            d.flush()
        elif mode == "moved":
            geometry = window.get_geometry()
            placed(window, geometry.x, geometry.y, geometry)
            time.sleep(0.03)
            window.configure(x=300, y=200)
            placed(window, 300, 200, geometry)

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
        if event.type == X.MapRequest:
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
