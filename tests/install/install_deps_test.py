#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""`scripts/install-deps run` and `package` against a package manager that stands in for a
Debian 12 or 13 machine: dpkg-query, apt-cache and apt-get answer from a table of what is
installed and what the release's package lists offer (before and after `apt-get update`),
sudo drops the environment as Debian's does (env_reset), and id says who runs it. Checks what
it installs (the release's package of Liberation Sans Narrow and a sans-serif among it, Qt's
Wayland plugin, and for `package` what cpack -G DEB runs besides, which `run` leaves out),
that it asks nothing (DEBIAN_FRONTEND reaches apt-get through sudo), that it uses sudo only
when not root, and that it runs no apt at all where nothing is missing.

Usage: install_deps_test.py SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile

NARROW = "fonts-liberation-sans-narrow"
FONTS = "/usr/share/fonts/truetype/liberation/"
WITH_FACE = [FONTS + "LiberationSans-Regular.ttf", FONTS + "LiberationSansNarrow-Regular.ttf"]
WITHOUT_FACE = [FONTS + "LiberationSans-Regular.ttf"]
# Qt's Wayland plugin, which every set installs, and what `package` adds for cpack -G DEB.
WAYLAND = "qt6-wayland"
PACKAGING = {"dpkg-dev", "file"}
# A fresh machine lacks these (and the rest of each set, which the table does not follow).
FRESH = {"fonts-liberation", "fonts-dejavu-core", NARROW, WAYLAND} | PACKAGING
FACES = {"Debian 12": {"fonts-liberation", "fonts-dejavu-core"},
         "Debian 13": {"fonts-liberation", "fonts-dejavu-core", NARROW}}

# name: the set, uid, packages not installed, fonts-liberation's files, offered before and
# after `apt-get update` (of the packages not installed), packages it should install
CASES = {
    f"{release}, fresh, {who}, {mode}": (mode, uid, FRESH, [], set(), FRESH - {NARROW} | faces,
                                         faces | {WAYLAND} | (PACKAGING if mode == "package"
                                                              else set()))
    for release, faces in FACES.items() for who, uid in (("a user", 1000), ("root", 0))
    for mode in ("run", "package")
}
CASES.update({
    "Debian 13, lists fetched, the face alone missing": ("run", 1000, {NARROW}, WITHOUT_FACE,
                                                         {NARROW}, {NARROW}, {NARROW}),
    "Debian 13, no lists, the face alone missing": ("run", 1000, {NARROW}, WITHOUT_FACE, set(),
                                                    {NARROW}, {NARROW}),
    "Debian 13, no lists, the sans-serif alone missing": ("run", 1000, {"fonts-dejavu-core"},
                                                          WITHOUT_FACE, set(),
                                                          {"fonts-dejavu-core"},
                                                          {"fonts-dejavu-core"}),
    # A machine set up before the plugin was in the set.
    "Debian 12, the Wayland plugin alone missing, root": ("run", 0, {NARROW, WAYLAND},
                                                          WITH_FACE, set(), {WAYLAND},
                                                          {WAYLAND}),
    "Debian 13, the Wayland plugin alone missing": ("run", 1000, {WAYLAND}, WITHOUT_FACE,
                                                    set(), {WAYLAND}, {WAYLAND}),
    # What the package needs is not what running needs.
    "Debian 13, run, file and dpkg-dev missing": ("run", 1000, PACKAGING, WITHOUT_FACE,
                                                  set(), PACKAGING, set()),
    "Debian 12, package, file alone missing": ("package", 1000, {NARROW, "file"}, WITH_FACE,
                                               set(), {"file"}, {"file"}),
    "Debian 12, all there": ("run", 1000, {NARROW}, WITH_FACE, set(), set(), set()),
    "Debian 13, all there": ("package", 1000, set(), WITHOUT_FACE, set(), set(), set()),
})

# Each stand-in logs its call as one line: its name, then its arguments, tab-separated.
STUBS = {
    "id": """[ "$1" = -u ] && echo "$FAKE_UID" """,
    "sudo": """log sudo "$@"
exec env -i PATH="$PATH" STATE="$STATE" "$@" """,
    "dpkg-query": """case "$1" in
-W) grep -qxF -e "$3" -e "*" "$STATE/absent" && { echo "dpkg-query: no packages found matching $3" >&2
        exit 1; }
    echo installed ;;
-L) grep -qxF -e "$2" -e "*" "$STATE/absent" && exit 1
    [ "$2" = fonts-liberation ] && cat "$STATE/liberation-files" ;;
*) exit 2 ;;
esac""",
    "apt-cache": """[ "$1 $2" = "show --no-all-versions" ] || exit 2
grep -qxF "$3" "$STATE/lists" || { echo "E: No packages found" >&2; exit 100; }
echo "Package: $3" """,
    "apt-get": """log apt-get "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}" "$@"
[ "$1" = update ] && cp "$STATE/lists-after" "$STATE/lists"
exit 0""",
}


def make_stubs(folder, state):
    bin_folder = os.path.join(folder, "bin")
    os.mkdir(bin_folder)
    for name, body in STUBS.items():
        path = os.path.join(bin_folder, name)
        with open(path, "w") as stub:
            stub.write(f"#!/bin/bash\nlog() {{ (IFS=$'\\t'; echo \"$*\") >> {state}/log; }}\n"
                       f"{body}\n")
        os.chmod(path, 0o755)
    return bin_folder


def write_lines(path, lines):
    with open(path, "w") as out:
        out.write("".join(line + "\n" for line in lines))


def run_case(source, mode, uid, absent, liberation_files, before, after):
    """Runs install-deps MODE where the packages absent (all of them, where that holds "*")
    are not installed; returns its exit code, the stand-ins' log (a list of calls) and what
    it said."""
    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, "state")
        os.mkdir(state)
        write_lines(os.path.join(state, "absent"), sorted(absent))
        write_lines(os.path.join(state, "liberation-files"), liberation_files)
        write_lines(os.path.join(state, "lists"), sorted(before))
        write_lines(os.path.join(state, "lists-after"), sorted(after))
        bin_folder = make_stubs(folder, state)
        env = {"PATH": bin_folder + ":/usr/bin:/bin", "STATE": state, "FAKE_UID": str(uid),
               "HOME": folder, "LC_ALL": "C.UTF-8"}
        result = subprocess.run([os.path.join(source, "scripts/install-deps"), mode], env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=60)
        log = os.path.join(state, "log")
        calls = []
        if os.path.exists(log):
            with open(log) as lines:
                calls = [line.rstrip("\n").split("\t") for line in lines]
        return result.returncode, calls, result.stdout + result.stderr


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    failed = []
    for name, (mode, uid, absent, files, before, after, expected) in CASES.items():
        code, calls, said = run_case(source, mode, uid, absent, files, before, after)
        problems = []
        if code != 0:
            problems.append(f"exit {code}: {said.strip()!r}")
        installs = [call for call in calls if call[0] == "apt-get" and "install" in call]
        if expected:
            # apt-get, its DEBIAN_FRONTEND, then its arguments
            named = {word for word in installs[0][2:] if not word.startswith("-")} - {
                "install"} if len(installs) == 1 else set()
            if len(installs) != 1:
                problems.append(f"{len(installs)} installs: {calls}")
            elif named != expected:
                problems.append(f"installs {sorted(named)}, not {sorted(expected)}")
            elif installs[0][1] != "DEBIAN_FRONTEND=noninteractive" or "-y" not in installs[0]:
                problems.append(f"the install may ask: {installs[0]}")
            sudos = [call for call in calls if call[0] == "sudo"]
            if uid == 0 and sudos:
                problems.append(f"root uses sudo: {sudos}")
            if uid != 0 and len(sudos) != len([c for c in calls if c[0] == "apt-get"]):
                problems.append(f"not every apt-get goes through sudo: {calls}")
        elif calls:
            problems.append(f"nothing is missing, yet it calls {calls}")
        print(("ok   " if not problems else "FAIL ") + name + "".join("; " + p for p in problems))
        if problems:
            failed.append(name)
    print(f"{len(CASES) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
