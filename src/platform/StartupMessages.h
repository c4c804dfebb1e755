// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// Prints the toolkit's messages on standard error as they come, in its own format, so whatever
// ends the process loses nothing, and a reader gone away ends nothing. Where during the start
// the toolkit gives up for want of a display, or a start lacks files, threads or memory, one
// line names the cause in place of the advice to reinstall (ExplainFailedStart), and the
// process ends with exit code 1. Call before the toolkit starts; StartupDone once the window
// is built.
void WatchStartupMessages(const std::string& Program, int Argc, char** Argv);
void StartupDone();

// What the program knew of its surroundings when its start failed.
struct StartFacts
{
    std::string displayOption;   // -display on the command line
    std::string displayVariable; // DISPLAY and WAYLAND_DISPLAY, empty where not set
    std::string waylandVariable;
    // The dynamic loader's words on a platform plugin that exists but did not load, by name.
    std::map<std::string, std::string> pluginLoadErrors;
    int missingScreen = -1; // the screen asked for, where the X server has no such screen
    std::string xRefusal;   // the X server's words where it refused the connection
    bool outOfFiles = false;
    long fileLimit = 0; // ulimit -n
    bool tooLittleMemory = false;
    long memoryLimitKiB = 0; // ulimit -v
};

// The one line, without the program's name, that says why the start failed, from the
// toolkit's messages (one a line) and Facts. Values from outside are shown escaped and cut.
std::string ExplainFailedStart(std::string_view Messages, const StartFacts& Facts);

} // namespace platform
