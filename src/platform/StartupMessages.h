// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Prints the toolkit's messages on standard error as they come, in its own format, so whatever
// ends the process loses nothing, and a reader gone away ends nothing. Where the toolkit gives
// up during the start, or a start lacks files, memory or threads, the program's own checks name the
// cause in one line (ExplainFailedStart), not the advice to reinstall, and the process ends
// with exit code 1. Call before the toolkit starts; StartupDone once the window is built.
void WatchStartupMessages(const std::string& Program, int Argc, char** Argv);
void StartupDone();

// The platforms the toolkit tries, in order: those that -platform (Option), else
// QT_QPA_PLATFORM (Variable) lists, ';' between them, each in lower case without its
// ":options"; where neither names one, Wayland in a Wayland session, then X.
std::vector<std::string> AskedPlatforms(std::string_view Option, std::string_view Variable,
                                        bool WaylandSession);

// What the program found of its surroundings when its start failed.
struct StartFacts
{
    struct Platform
    {
        std::string name; // as AskedPlatforms gives it
        // The dynamic loader's words on the first plugin with the name among its keys: empty
        // where it loads, nothing where there is none.
        std::optional<std::string> loadError;
    };
    std::vector<Platform> platforms;
    std::string available; // every installed platform plugin's keys: "eglfs, xcb"
    // -display on the command line, DISPLAY and WAYLAND_DISPLAY; empty where not set.
    std::string displayOption, displayVariable, waylandVariable;
    bool xAnswers = false, compositorAnswers = false; // took the connection
    int missingScreen = -1; // the screen asked for, where the X server has no such screen
    std::string xRefusal;   // the X server's words where it refused the connection
    bool outOfFiles = false, tooLittleMemory = false, noThread = false;
    long fileLimit = 0, memoryLimitKiB = 0; // ulimit -n and -v
};

// The one line, without the program's name, that says why the start failed. Values from
// outside are shown escaped and cut.
std::string ExplainFailedStart(const StartFacts& Facts);

} // namespace platform
