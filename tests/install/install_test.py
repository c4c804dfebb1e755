#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the README's Install commands as written, in a fresh copy of the source tree: build,
`cmake --install` into a throwaway root (DESTDIR) and `cpack -G DEB`. Checks the installed
tree and the package with the desktop's own validators and Debian's lintian, the packaged
binary's hardening with hardening-check, and starts the packaged program on Xvfb to see its
icon and window class. Then does it all again in a second copy, in another folder and a
moment later, and compares the two packages byte for byte. The first time every program the
lines start is traced: each must come with the packages that the README's own
`scripts/install-deps` line installs, or with a minimal Debian (its Essential set and apt).

Usage: install_test.py SOURCE_DIR APP_ID"""
import hashlib
import os
import platform
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import Screen, close_and_wait, run_in_session, running, wait_for  # noqa: E402
import install_deps_test  # noqa: E402

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                          **options)


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    return struct.unpack(">II", header[16:24]) if header[:8] == b"\x89PNG\r\n\x1a\n" else None


def readme_install_commands(source):
    """The command lines of the README's Install section, in order."""
    with open(os.path.join(source, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = re.search(r"^## Install\n(.*?)(?=^## )", text, re.M | re.S)
    if not section:
        raise AssertionError("the README has no Install section")
    return [line[4:] for line in section.group(1).splitlines() if line.startswith("    ")]


def fresh_copy(source, target):
    """The source tree as a clone has it: no build folders, no caches."""
    shutil.copytree(source, target, ignore=shutil.ignore_patterns(
        "build", "build-*", ".git", "__pycache__"))


def check_tree(root, app_id, what, prefix="usr"):
    usr = os.path.join(root, prefix)
    expected = ["bin/protractor", f"share/applications/{app_id}.desktop",
                "share/doc/protractor/copyright", "share/doc/protractor/changelog.gz",
                f"share/metainfo/{app_id}.metainfo.xml", "share/man/man1/protractor.1.gz",
                f"share/icons/hicolor/scalable/apps/{app_id}.svg"]
    expected += [f"share/icons/hicolor/{n}x{n}/apps/{app_id}.png" for n in (32, 48, 64, 128, 256)]
    for path in expected:
        check(os.path.isfile(os.path.join(usr, path)), f"{what}: {path}")
    for n in (32, 48, 64, 128, 256):
        path = os.path.join(usr, f"share/icons/hicolor/{n}x{n}/apps/{app_id}.png")
        if os.path.isfile(path):
            check(png_size(path) == (n, n), f"{what}: {n}x{n} icon is {png_size(path)}")

    desktop = run(["desktop-file-validate", os.path.join(usr, "share/applications",
                                                         app_id + ".desktop")])
    said = (desktop.stdout + desktop.stderr).strip()
    check(desktop.returncode == 0 and not said, f"{what}: desktop-file-validate says {said!r}")
    metainfo = run(["appstreamcli", "validate", "--no-net", "--pedantic",
                    os.path.join(usr, "share/metainfo", app_id + ".metainfo.xml")])
    check(metainfo.returncode == 0, f"{what}: appstreamcli validate\n{metainfo.stdout}")
    man = run(["man", "--warnings", "-l", os.path.join(usr, "share/man/man1/protractor.1.gz")],
              env=dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80"))
    check(man.returncode == 0 and not man.stderr.strip() and "EXIT STATUS" in man.stdout,
          f"{what}: man page renders without warnings {man.stderr.strip()!r}")


def narrow_face_package():
    """The package that put the Liberation Sans Narrow face on this machine, as dpkg knows
    it; None where the face is not installed."""
    found = run(["fc-match", "-f", "%{family}\n%{file}", "Liberation Sans Narrow"]).stdout
    family, _, path = found.partition("\n")
    if "Liberation Sans Narrow" not in family.split(","):
        return None
    owner = run(["dpkg-query", "-S", os.path.realpath(path)])
    return owner.stdout.split(":")[0] if owner.returncode == 0 else None


def package_names(relations):
    """The package names in a Depends-like field: every alternative, without versions."""
    return {alternative.split()[0] for part in relations.split(",") for alternative in
            part.split("|") if alternative.strip()}


def check_package(deb, scratch, app_id):
    fields = {}
    for line in run(["dpkg-deb", "-f", deb]).stdout.splitlines():
        if ": " in line:
            key, value = line.split(": ", 1)
            fields[key] = value
    check(fields.get("Package") == "protractor", f"package name {fields.get('Package')}")
    check(fields.get("Section") == "graphics", f"section {fields.get('Section')}")
    depends = fields.get("Depends", "")
    check("libqt6widgets6" in depends and "libmpfr6" in depends,
          f"dependencies from dpkg-shlibdeps: {depends}")
    names = package_names(depends)
    narrow = narrow_face_package()
    check(narrow in names, f"the readout's font ({narrow}) is a dependency: {depends}")
    # Recommended, not required: without it the program still runs, through XWayland.
    recommends = fields.get("Recommends", "")
    check("qt6-wayland" in package_names(recommends) and "qt6-wayland" not in names,
          f"Qt's Wayland plugin is recommended ({recommends}), not required ({depends})")
    check("<" in fields.get("Maintainer", ""), f"maintainer {fields.get('Maintainer')}")
    lintian = run(["lintian", "--allow-root", deb])
    complaints = [line for line in lintian.stdout.splitlines() if line[:2] in ("E:", "W:")]
    check(lintian.returncode == 0 and not complaints,
          f"lintian finds no error or warning: {complaints or lintian.stderr.strip()}")
    root = os.path.join(scratch, "deb-root")
    check(run(["dpkg-deb", "-x", deb, root]).returncode == 0, "package unpacks")
    check_tree(root, app_id, "package")
    return root


def c_runtime_marks_control_flow():
    """Whether the C library's start file carries the x86 control-flow marks (IBT, SHSTK).
    Without them (Debian 12) no program linked here can be marked, however it is built."""
    start = run(["gcc", "-print-file-name=Scrt1.o"]).stdout.strip()
    notes = run(["readelf", "-n", start]).stdout
    return "IBT, SHSTK" in notes


def check_hardening(program):
    options = [] if c_runtime_marks_control_flow() else ["--nocfprotection"]
    if options:
        print("the C runtime's start files carry no control-flow marks: not checked")
    # hardening-check 2.25 (Debian 13) asks every program for AArch64's branch protection
    # (BTI, PAC), which a program for any other machine cannot have.
    if platform.machine() != "aarch64" and "nobranchprotection" in run(
            ["hardening-check", "--help"]).stdout:
        options.append("--nobranchprotection")
        print(f"branch protection is AArch64's, and this is {platform.machine()}: not checked")
    result = run(["hardening-check", *options, program])
    print(result.stdout.strip())
    check(result.returncode == 0, "hardening-check passes on the packaged program")


def sha256(path):
    with open(path, "rb") as package:
        return hashlib.sha256(package.read()).hexdigest()


def set_packages(source, mode):
    """The packages `scripts/install-deps MODE` installs on a Debian 13 machine that has none
    of them: asked of the script itself, against the stand-in package tools."""
    code, calls, said = install_deps_test.run_case(source, mode, 1000, {"*"}, [], set(),
                                                   {install_deps_test.NARROW})
    installs = [call for call in calls if call[0] == "apt-get" and "install" in call]
    if code != 0 or len(installs) != 1:
        raise AssertionError(f"install-deps {mode} against stand-ins: exit {code}, {said}")
    return {word for word in installs[0][2:] if not word.startswith("-")} - {"install"}


def installed_relations():
    """Every installed package's dependencies (Pre-Depends and Depends, as groups of
    alternatives), what each provides, and which are Essential."""
    fields = "${Package}\t${Pre-Depends}, ${Depends}\t${Provides}\t${Essential}\t" \
        "${db:Status-Status}\n"
    relations, providers, essential = {}, {}, set()
    for line in run(["dpkg-query", "-W", "-f", fields]).stdout.splitlines():
        name, depends, provides, is_essential, status = line.split("\t")
        if status != "installed":
            continue
        relations[name] = [[alternative.split()[0].split(":")[0]
                            for alternative in group.split("|")]
                           for group in depends.split(",") if group.strip()]
        for virtual in provides.split(","):
            if virtual.strip():
                providers.setdefault(virtual.split()[0], []).append(name)
        if is_essential == "yes":
            essential.add(name)
    return relations, providers, essential


def closure(wanted):
    """The installed packages that wanted brings onto a minimal Debian (its Essential set and
    apt) with their dependencies: of each group of alternatives, the first one installed
    here, as apt takes the first it can."""
    relations, providers, essential = installed_relations()
    found, queue = set(), [*wanted, *essential, "apt"]
    while queue:
        name = queue.pop()
        for candidate in [name, *providers.get(name, [])]:
            if candidate in relations:
                break
        else:
            continue
        if candidate in found:
            continue
        found.add(candidate)
        for group in relations[candidate]:
            for alternative in group:
                if alternative in relations or alternative in providers:
                    queue.append(alternative)
                    break
    return found


# Programs the build runs where they are there and does without where not: git for the
# package's date (without it, the changelog's), pkg-config for libraries that Qt's CMake
# files look for on their own behalf. Neither changes what is built.
OPTIONAL = {"git", "pkgconf-bin"}


def owner(path):
    """The installed package that holds path (absolute), as dpkg knows it: on Debian 12 dpkg
    knows the merged folders' files by their old names (/bin/sh for /usr/bin/sh), and says
    which package diverts a file before it says which holds it."""
    real = os.path.realpath(path)
    names = [real, path] + [real.replace("/usr/" + top, "/" + top, 1)
                            for top in ("bin/", "sbin/", "lib/", "lib64/")
                            if real.startswith("/usr/" + top)]
    for name in names:
        found = run(["dpkg-query", "-S", name])
        for line in found.stdout.splitlines() if found.returncode == 0 else []:
            if not line.startswith("diversion by ") and line.endswith(": " + name):
                return line.split(":")[0].split(",")[0].strip()
    return None


def programs_run(trace):
    """The programs that an `strace -f -e trace=execve` log shows started."""
    started, pending = set(), {}
    for line in trace.splitlines():
        # strace pads a short process number to five places: "9624  execve(...".
        pid, _, call = line.partition(" ")
        call = call.lstrip()
        if call.startswith("execve(\""):
            path = call[len("execve(\""):].split("\"", 1)[0]
            if call.endswith("<unfinished ...>"):
                pending[pid] = path
            elif call.rstrip().endswith("= 0"):
                started.add(path)
        elif call.startswith("<... execve resumed>") and call.rstrip().endswith("= 0") and \
                pid in pending:
            started.add(pending.pop(pid))
    return started


def check_programs_installed_by(copy, trace, mode):
    """Every program the Install lines started, beyond what they built themselves, comes
    from a package that install-deps MODE brings onto a minimal Debian: the lines work
    where that set alone was installed."""
    wanted = closure(set_packages(copy, mode))
    strangers, packages = {}, set()
    for path in programs_run(trace):
        # A program started by a relative name is the tree's own: the lines run in it.
        path = os.path.realpath(os.path.join(copy, path))
        if path.startswith(os.path.realpath(copy) + os.sep):
            continue
        package = owner(path)
        packages.add(package)
        if package not in wanted | OPTIONAL:
            strangers.setdefault(package, set()).add(path)
    # An empty trace would pass the check below whatever the lines ran.
    check("cmake" in packages and "dpkg-dev" in packages,
          f"the trace shows CMake and dpkg-shlibdeps at work: {sorted(packages, key=str)}")
    check(not strangers, f"every program the Install lines run comes with install-deps "
          f"{mode}: {sorted(strangers.items(), key=str) if strangers else ''}")


def run_readme_install(copy, destdir, trace=None):
    """Each Install line as a user types it, with the root's part done into DESTDIR: the
    `cmake --install` runs as the user with DESTDIR set, and the package that `apt install`
    names is returned rather than installed on this machine. With trace (a file), every
    program the lines start is logged there by strace."""
    deb = None
    for line in readme_install_commands(copy):
        env = dict(os.environ)
        command = line
        if command.startswith("sudo apt install "):
            deb = os.path.join(copy, command.split()[-1])
            check(os.path.isfile(deb), f"the package the README installs exists: {line}")
            continue
        if command.startswith("sudo "):
            command = command[len("sudo "):]
        if "cmake --install" in command:
            env["DESTDIR"] = destdir
        tracer = ["strace", "-f", "-qq", "--seccomp-bpf", "-e", "trace=execve", "-e",
                  "signal=none", "-s", "4096", "-A", "-o", trace] if trace else []
        done = run([*tracer, "bash", "-c", command], cwd=copy, env=env)
        check(done.returncode == 0, f"README: {line}" + ("" if done.returncode == 0 else
                                                          "\n" + done.stdout + done.stderr))
        if done.returncode != 0:
            return None
    return deb if deb and os.path.isfile(deb) else None


def check_installed_window(program):
    """Inside the X session: the installed program's window shows the icon and class."""
    screen = Screen()
    with running(program) as process:
        window = wait_for("the window to be shown", screen.find_window)
        check(window.get_wm_class() == ("protractor", "Protractor"),
              f"window class {window.get_wm_class()}")
        icon = screen.property(window, "_NET_WM_ICON", "CARDINAL")
        check(icon is not None and list(icon[:2]) == [32, 32] and len(icon) == 2 + 32 * 32,
              "window icon is the 32 x 32 picture")
        colours = {pixel for pixel in icon[2:] if pixel >> 24}
        check(len(colours) <= 15, f"{len(colours)} opaque colours in the window icon")
        code = close_and_wait(screen, window, process)
        check(code == 0, f"exit code {code}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        check_installed_window(sys.argv[2])
        return 1 if failures else 0
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, app_id = os.path.abspath(sys.argv[1]), sys.argv[2]
    # Built with the umask a regular user has on Debian 13 (0002, user private groups), which
    # lets less through than root's: what the package holds must not depend on it.
    os.umask(0o002)
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "source")
        fresh_copy(source, copy)
        root = os.path.join(scratch, "install-root")
        trace = os.path.join(scratch, "programs.log")
        deb = run_readme_install(copy, root, trace)
        # The set the README's first line installs, or without one what scripts/run does.
        line = next((line.split() for line in readme_install_commands(copy)
                     if line.startswith("scripts/install-deps")), ["", "run"])
        with open(trace) as log:
            check_programs_installed_by(copy, log.read(), line[1] if len(line) > 1 else "run")
        check_tree(root, app_id, "install", prefix="usr/local")
        package_root = check_package(deb, scratch, app_id) if deb else None
        if package_root:
            program = os.path.join(package_root, "usr/bin/protractor")
            check_hardening(program)
            check(run_in_session(__file__, [program]) == 0, "installed program starts")
        # The same commit, built again elsewhere and later, gives the same package.
        with tempfile.TemporaryDirectory() as elsewhere:
            time.sleep(1.1)  # a second later: any time that leaks in would differ
            second = os.path.join(elsewhere, "another-source")
            fresh_copy(source, second)
            again = run_readme_install(second, os.path.join(elsewhere, "install-root"))
            if deb and again:
                sums = sha256(deb), sha256(again)
                print(f"SHA-256 of the two packages: {sums[0]}  {sums[1]}")
                check(sums[0] == sums[1], "two builds of the same tree give the same package")
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
