// SPDX-License-Identifier: MIT
// The one line a failed start prints, from what Qt really said while it failed (copied from
// Qt 6.4 on Debian 12) and what the program learnt of its surroundings.
#include "platform/StartupMessages.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using platform::ExplainFailedStart;
using platform::StartFacts;

constexpr const char* NoPluginCouldStart =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "wayland-egl, minimal, xcb, wayland.\n";

struct Case
{
    const char* what;
    std::string messages;
    StartFacts facts;
    std::string line;
};

// Cases print as their description.
void PrintTo(const Case& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class FailedStart : public testing::TestWithParam<Case>
{
};

TEST_P(FailedStart, NamesItsCause)
{
    const Case& c = GetParam();
    EXPECT_EQ(ExplainFailedStart(c.messages, c.facts), c.line) << c.what;
}

StartFacts Display(std::string x, std::string wayland = "")
{
    StartFacts facts;
    facts.displayVariable = std::move(x);
    facts.waylandVariable = std::move(wayland);
    return facts;
}

StartFacts PluginLacksLibrary()
{
    StartFacts facts = Display(":0");
    facts.pluginLoadErrors["xcb"] =
        "libxcb-cursor.so.0: cannot open shared object file: No such file or directory";
    return facts;
}

StartFacts OutOfFiles()
{
    StartFacts facts = Display(":0");
    facts.outOfFiles = true;
    facts.fileLimit = 5;
    return facts;
}

StartFacts Refused()
{
    StartFacts facts = Display(":46");
    facts.xRefusal = "Authorization required, but no authorization protocol specified";
    return facts;
}

StartFacts TightMemory()
{
    StartFacts facts = Display(":0");
    facts.tooLittleMemory = true;
    facts.memoryLimitKiB = 100000;
    return facts;
}

StartFacts MissingScreen()
{
    StartFacts facts = Display(":0.7");
    facts.missingScreen = 7;
    return facts;
}

const std::string XcbFailed =
    "qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\" in \"\" even though it was "
    "found.\n";

INSTANTIATE_TEST_SUITE_P(
    Table, FailedStart,
    testing::Values(
        Case{"no display at all",
             "qt.qpa.xcb: could not connect to display \n" + XcbFailed + NoPluginCouldStart,
             Display(""), "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        Case{"no server answers",
             "qt.qpa.xcb: could not connect to display :987\n" + XcbFailed + NoPluginCouldStart,
             Display(":987"), "cannot open a display: no X server answers at DISPLAY=:987"},
        Case{"the server refuses authorisation",
             "qt.qpa.xcb: could not connect to display :46\n" + XcbFailed + NoPluginCouldStart,
             Refused(),
             "cannot open a display: the X server at DISPLAY=:46 refused authorisation: "
             "\"Authorization required, but no authorization protocol specified\""},
        Case{"no such plugin",
             "qt.qpa.plugin: Could not find the Qt platform plugin \"nonexistent\" in \"\"\n" +
                 std::string(NoPluginCouldStart),
             Display(":0"),
             "cannot start: no Qt platform plugin \"nonexistent\" is installed (available: "
             "wayland-egl, minimal, xcb, wayland)"},
        Case{"the plugin lacks a library", XcbFailed + NoPluginCouldStart, PluginLacksLibrary(),
             "cannot open a display: the Qt platform plugin \"xcb\" could not be loaded: "
             "libxcb-cursor.so.0: cannot open shared object file: No such file or directory"},
        Case{"too many open files, as Qt misreads it",
             "qt.qpa.plugin: Could not find the Qt platform plugin \"xcb\" in \"\"\n" +
                 std::string(NoPluginCouldStart),
             OutOfFiles(), "cannot start: too many open files (the limit is 5, see ulimit -n)"},
        Case{"too many open files, as GLib says it",
             "(process:13187): GLib-ERROR **: Creating pipes for GWakeup: Too many open files\n",
             Display(":0"), "cannot start: too many open files"},
        Case{"no compositor",
             "Failed to create wl_display (No such file or directory)\n"
             "qt.qpa.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even "
             "though it was found.\n" +
                 std::string(NoPluginCouldStart),
             Display("", "wayland-1"),
             "cannot open a display: no compositor answers at WAYLAND_DISPLAY=wayland-1"},
        Case{"a compositor that went away",
             "The Wayland connection broke. Did the Wayland compositor die?\n",
             Display("", "wayland-1"),
             "cannot open a display: the Wayland compositor at WAYLAND_DISPLAY=wayland-1 "
             "closed the connection"},
        Case{"the server has no such screen",
             "qt.qpa.xcb: could not connect to display :0.7\n" + XcbFailed + NoPluginCouldStart,
             MissingScreen(),
             "cannot open a display: the X server at DISPLAY=:0.7 has no screen 7"},
        Case{"control characters in DISPLAY are shown escaped",
             "qt.qpa.xcb: could not connect to display :9\n" + XcbFailed + NoPluginCouldStart,
             Display(":9\n\x1b[31mred"),
             "cannot open a display: no X server answers at DISPLAY=:9\\x0a\\x1b[31mred"},
        Case{"a long DISPLAY is cut",
             "qt.qpa.xcb: could not connect to display x\n" + XcbFailed + NoPluginCouldStart,
             Display(":" + std::string(100000, 'x')),
             "cannot open a display: no X server answers at DISPLAY=:" + std::string(79, 'x') +
                 "..."},
        Case{"a plugin name with an escape character",
             "qt.qpa.plugin: Could not find the Qt platform plugin \"x\x1b]0;y\" in \"\"\n" +
                 std::string(NoPluginCouldStart),
             Display(":0"),
             "cannot start: no Qt platform plugin \"x\\x1b]0;y\" is installed (available: "
             "wayland-egl, minimal, xcb, wayland)"},
        Case{"a cause not known",
             "qt.qpa.egl: something new went wrong\n" + std::string(NoPluginCouldStart),
             Display(":0"), "cannot open a display: no platform plugin could start"},
        Case{"a memory limit below what a start takes", "", TightMemory(),
             "cannot start: the memory limit is 100000 KiB, below the 131072 KiB a start "
             "takes (see ulimit -v)"},
        Case{"a thread the toolkit could not start",
             "QThread::start: Thread creation error (Resource temporarily unavailable)\n",
             [] {
                 StartFacts facts = Display(":0");
                 facts.memoryLimitKiB = 150000;
                 return facts;
             }(),
             "cannot start: no thread could be started (the memory limit is 150000 KiB, see "
             "ulimit -v)"}),
    [](const testing::TestParamInfo<Case>& param) { return CaseName(param.param.what); });

} // namespace
