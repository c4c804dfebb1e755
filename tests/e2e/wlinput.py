# SPDX-License-Identifier: MIT
"""A virtual pointer and keyboard on a wlroots compositor (sway), for tests: a small Wayland
client written with the standard library alone. It speaks the wire format directly and
binds zwlr_virtual_pointer_manager_v1 and zwp_virtual_keyboard_manager_v1, whose devices
the compositor then treats as real input on its seat.

Create the devices before the program under test starts: a device made later may lose the
first event it sends."""
import array
import socket
import struct
import subprocess
import tempfile
import time

from xsession import Hand

BTN_LEFT, BTN_RIGHT, BTN_MIDDLE = 0x110, 0x111, 0x112
KEY_TAB, KEY_ENTER, KEY_LEFTSHIFT, KEY_SPACE, KEY_KPENTER = 15, 28, 42, 57, 96
SHIFT_MASK = 1


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualInput(Hand):
    """Pointer and keyboard on the compositor at SOCKET, moving over an output of
    WIDTH x HEIGHT layout pixels at the layout's origin."""
    PRIMARY = BTN_LEFT

    def __init__(self, path, width, height):
        self.width, self.height = width, height
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2  # 1 is the display
        self.buffer = b""
        self.globals = {}
        self.registry = self._new_id()
        self._send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        self._roundtrip()
        seat = self._bind("wl_seat", 1)
        pointers = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        keyboards = self._bind("zwp_virtual_keyboard_manager_v1", 1)
        self.pointer = self._new_id()
        self._send(pointers, 0, struct.pack("<II", seat, self.pointer))
        self.keyboard = self._new_id()
        self._send(keyboards, 0, struct.pack("<II", seat, self.keyboard))
        self._send_keymap()
        self._roundtrip()
        self.started = time.monotonic()

    # The wire: each message is the object, the opcode and size, then its arguments.
    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, target, opcode, arguments=b"", fds=()):
        message = struct.pack("<II", target, (8 + len(arguments)) << 16 | opcode) + arguments
        if fds:
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS,
                                           array.array("i", fds))])
        else:
            self.sock.sendall(message)

    def _events(self):
        while True:
            while len(self.buffer) >= 8:
                target, header = struct.unpack_from("<II", self.buffer)
                size = header >> 16
                if len(self.buffer) < size:
                    break
                body = self.buffer[8:size]
                self.buffer = self.buffer[size:]
                yield target, header & 0xFFFF, body
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("the compositor closed the connection")
            self.buffer += data

    def _roundtrip(self):
        callback = self._new_id()
        self._send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        for target, opcode, body in self._events():
            if target == 1 and opcode == 0:  # wl_display.error
                object_id, code = struct.unpack_from("<II", body)
                length = struct.unpack_from("<I", body, 8)[0]
                raise RuntimeError(f"Wayland error {code} on object {object_id}: "
                                   f"{body[12:12 + length - 1].decode()}")
            if target == self.registry and opcode == 0:  # wl_registry.global: name, interface, version
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                version = struct.unpack_from("<I", body, 8 + length + (-length % 4))[0]
                self.globals[interface] = (name, version)
            if target == callback and opcode == 0:  # wl_callback.done
                return

    def _bind(self, interface, version):
        if interface not in self.globals:
            raise RuntimeError(f"the compositor offers no {interface}")
        name, offered = self.globals[interface]
        new = self._new_id()
        self._send(self.registry, 0, struct.pack("<I", name) + _string(interface) +
                   struct.pack("<II", min(version, offered), new))
        return new

    def _send_keymap(self):
        keymap = subprocess.run(["xkbcli", "compile-keymap", "--layout", "us"],
                                capture_output=True, check=True).stdout + b"\0"
        with tempfile.TemporaryFile() as file:
            file.write(keymap)
            file.flush()
            # wl_keyboard keymap format 1: xkb v1
            self._send(self.keyboard, 0, struct.pack("<II", 1, len(keymap)), [file.fileno()])
            self._roundtrip()

    def _time(self):
        return int((time.monotonic() - getattr(self, "started", time.monotonic())) * 1000)

    # Input.
    # Positions are sent in 1/256 of a layout pixel, so any device pixel at any scale can
    # be reached, at its middle.
    PARTS = 256

    def move(self, x, y):
        """To layout position (x, y), which need not be whole; places outside the output are
        clamped to its edge."""
        x = max(0, min(self.width * self.PARTS - 1, round(x * self.PARTS)))
        y = max(0, min(self.height * self.PARTS - 1, round(y * self.PARTS)))
        self._send(self.pointer, 1, struct.pack("<IIIII", self._time(), x, y,
                                                self.width * self.PARTS,
                                                self.height * self.PARTS))
        self._send(self.pointer, 4)  # frame
        self._roundtrip()

    def button(self, code, down):
        self._send(self.pointer, 2, struct.pack("<III", self._time(), code, 1 if down else 0))
        self._send(self.pointer, 4)
        self._roundtrip()

    def wheel(self, notches):
        """Turns the vertical wheel by notches, downwards where positive."""
        for _ in range(abs(notches)):
            step = 1 if notches > 0 else -1
            self._send(self.pointer, 5, struct.pack("<I", 0))  # axis_source: wheel
            self._send(self.pointer, 7, struct.pack("<IIii", self._time(), 0, 15 * 256 * step,
                                                    step))  # axis_discrete, vertical
            self._send(self.pointer, 4)
            self._roundtrip()
            time.sleep(0.02)

    def modifiers(self, depressed):
        self._send(self.keyboard, 2, struct.pack("<IIII", depressed, 0, 0, 0))
        self._roundtrip()

    def key(self, code, shift=False):
        if shift:
            self._send(self.keyboard, 1, struct.pack("<III", self._time(), KEY_LEFTSHIFT, 1))
            self.modifiers(SHIFT_MASK)
        for state in (1, 0):
            self._send(self.keyboard, 1, struct.pack("<III", self._time(), code, state))
            self._roundtrip()
            time.sleep(0.03)
        if shift:
            self._send(self.keyboard, 1, struct.pack("<III", self._time(), KEY_LEFTSHIFT, 0))
            self.modifiers(0)

    def close(self):
        self.sock.close()
