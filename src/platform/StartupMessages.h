// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// The toolkit's messages during the start, printed on standard error as they come, in the
// toolkit's own format: nothing is held back, so whatever ends the process meanwhile loses
// nothing. Where the toolkit finds no display and gives up, its advice to reinstall is
// replaced by one line that names the cause (ExplainFailedStart), and the process ends with
// exit code 1; so it does at once where too few files can be opened for the toolkit to
// start. A reader that has gone away ends nothing.
//
// Call first in main, before the application object; StartupDone once the window is built
// (the toolkit starts its threads meanwhile).
void WatchStartupMessages(const std::string& Program, int Argc, char** Argv);
void StartupDone();

// Once the event loop runs, says in one line on standard error when fontconfig offers no
// font at all: every text would then be drawn as empty boxes. Names the package that gives
// the default face. The window opens all the same.
void SayWhenThereAreNoFonts(const char* Program);

// What the program knew of its surroundings when its start failed.
struct StartFacts
{
    // The X display named with -display on the command line, if any.
    std::string displayOption;
    // DISPLAY and WAYLAND_DISPLAY as the program found them; empty when not set.
    std::string displayVariable;
    std::string waylandVariable;
    // Why the loader refused a platform plugin that exists, by plugin name (the dynamic
    // loader's own words, naming the library it lacks).
    std::map<std::string, std::string> pluginLoadErrors;
    // The screen that the X display name asks for, where the server answers but has no
    // such screen (":0.7" on a server with one screen); otherwise -1.
    int missingScreen = -1;
    // The X server's own words where it answered and refused the connection.
    std::string xRefusal;
    // The process had used up its open files when the start failed.
    bool outOfFiles = false;
    long fileLimit = 0;
    // The limit on the process's memory (ulimit -v), where there is one.
    long memoryLimitKiB = 0;
};

// The one line that says why the start failed, without the program's name, from the
// toolkit's messages during the start, one a line, and Facts: no display, no server, a
// server that refused authorisation, no such plugin, a plugin that could not be loaded, too
// many open files, a Wayland compositor that is gone, a thread that could not be started. Values
// from outside (display names, plugin names, the server's words) are quoted escaped and cut to a
// sane length, so the line stays one line.
std::string ExplainFailedStart(std::string_view Messages, const StartFacts& Facts);

} // namespace platform
