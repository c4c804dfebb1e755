// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Holds back standard error while the toolkit looks for a display, so that a start that
// finds none ends with one line that names the cause, and exit code 1: not a core dump, and
// not advice to reinstall. The toolkit's messages go into the same held stream as raw
// writes, formatted as the toolkit prints them, so their order is kept.
//
// Nothing held back is lost: however the start ends, what was held is passed on, in the
// order it was written, before the process ends: after a good start (Release), at exit()
// from a library, at abort(), a fatal signal or a sanitizer's report (then the signal is
// raised again, so the exit status and core dumps stay as they were). Where the cause of a
// failure is not known, or QT_DEBUG_PLUGINS is set, the held output follows the line.
//
// One guard a process, made before the toolkit's application object.
class StartupGuard
{
public:
    StartupGuard(int Argc, char** Argv);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // The start succeeded: passes on what was held and ends the guard. Safe to call twice.
    void Release();
};

} // namespace platform
