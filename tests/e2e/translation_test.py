#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What the toolkit draws follows the session's language; the program's own texts do not
change. In German, a right click on the readout opens its menu, and the key K chooses
"&Kopieren", which puts the readout on the clipboard; the readout keeps its own words and
shows a decimal comma. In Icelandic, for which the toolkit has no translation, the menu is
English: C chooses "&Copy". Nothing is printed in either, not even when the accessibility
bus asks the toolkit's bridge for a method it lacks.

Each language's locale is compiled for the test into a folder of its own (LOCPATH), so the
machine's locales stay as they are.

Usage: translation_test.py PROTRACTOR
Everything it starts (Xvfb, the session bus, the accessibility bus) ends with it."""
import os
import subprocess
import tempfile

from window_test import clipboard, find_label
from xsession import Checks, Screen, close_and_wait, eventually, main_with_cases, wait_for

# case: locale, the key that chooses Copy in that language's menu
LANGUAGES = {
    "de_DE": ("de_DE.UTF-8", "k"),
    "is_IS": ("is_IS.UTF-8", "c"),
}


def compile_locale(name, folder):
    language = name.split(".")[0]
    subprocess.run(["localedef", "-i", language, "-f", "UTF-8", os.path.join(folder, name)],
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)


def ask_for_a_bus_of_its_own(program_pid):
    """Asks the program over the accessibility bus for the address of a bus of its own, as
    at-spi2-core 2.62 asks every application: a method the toolkit's bridge lacks, and warns
    of where it is asked. Returns whether the program was found on the bus."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), 0, -1, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def ask(name, interface, method, argument=None):
        path = "/org/freedesktop/DBus" if name == "org.freedesktop.DBus" else \
            "/org/a11y/atspi/accessible/root"
        return bus.call_sync(name, path, interface, method, argument, None, 0, 30000,
                             None).unpack()
    for name in ask("org.freedesktop.DBus", "org.freedesktop.DBus", "ListNames")[0]:
        try:
            pid = ask("org.freedesktop.DBus", "org.freedesktop.DBus",
                      "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)))[0]
        except GLib.Error:
            continue
        if pid == program_pid and name.startswith(":"):
            try:
                ask(name, "org.a11y.atspi.Application", "GetApplicationBusAddress")
            except GLib.Error:
                pass  # the bridge answers that it has no such method
            return True
    return False


def inner(program, case):
    check = Checks()
    screen = Screen()
    locale, copy_key = LANGUAGES[case]
    with tempfile.TemporaryDirectory() as locales, tempfile.TemporaryDirectory() as runtime:
        compile_locale(locale, locales)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, LC_ALL=locale, LANG=locale, LOCPATH=locales,
                   XDG_RUNTIME_DIR=runtime)
        env.pop("LANGUAGE", None)
        with tempfile.TemporaryFile("w+") as errors:
            process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                       stderr=errors)
            try:
                window = wait_for("the window to be shown", screen.find_window)
                label = wait_for("the label on the accessibility bus",
                                 lambda: find_label(process.pid), timeout=30)
                check(ask_for_a_bus_of_its_own(process.pid), f"{case}: found on the bus")
                ox, oy = screen.origin(window)
                screen.click(ox + 552, oy + 20)  # button "1"
                screen.click(ox + 120, oy + 300)
                expected = "( 120, 300 )\n( 0, 0 )\nDegree = 68,1985905136482°"
                check(eventually(lambda: label.name == expected),
                      f"{case}: readout {label.name!r}")

                screen.click(ox + 580, oy + 300, 3)  # the label's menu
                wait_for("the menu", lambda: screen.find_popup(window))
                screen.key(copy_key)
                if not eventually(lambda: screen.find_popup(window) is None):
                    screen.key("Escape")
                copied = clipboard()
                check(copied == expected, f"{case}: the key {copy_key} copied {copied!r}")

                code = close_and_wait(screen, window, process)
                check(code == 0, f"{case}: exit code {code}")
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            errors.seek(0)
            said = errors.read()
            check(said == "", f"{case}: standard error {said!r}")
    return check.summary()


if __name__ == "__main__":
    main_with_cases(__file__, inner, LANGUAGES, __doc__)
