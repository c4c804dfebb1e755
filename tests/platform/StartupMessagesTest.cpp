// SPDX-License-Identifier: MIT
// The one line a failed start prints, from what the program found of its surroundings, and
// the platforms it reckons the toolkit tried.
#include "CaseName.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::AskedPlatforms;
using platform::ExplainFailedStart;
using platform::StartFacts;

// Two tables drive two parameterised tests. In the first, Tried builds the facts of a failed
// start, With alters them where a case needs more, and the test compares the resulting line with
// the expected one, character for character. In the second, an option, a variable and a session
// flag go in and an ordered list of platform names must come out. The surroundings are plain data
// in each row, so a new situation is a new row. Descriptions also become test names through
// CaseName.
struct Case
{
    // Must stay distinct from the other rows once CaseName has turned punctuation and spaces into
    // underscores, since GoogleTest refuses duplicate names: "a b" and "a-b" would both become
    // a_b.
    const char* what;
    StartFacts facts;
    // A std::string because the row with the overlong DISPLAY assembles its expected text at run
    // time.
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
    // The whole line is compared, so any change of wording or punctuation in the message has to be
    // made in the table too.
    EXPECT_EQ(ExplainFailedStart(GetParam().facts), GetParam().line);
}

// A start that tried Platforms (each installed, and loading, unless changed after) with DISPLAY X
// and WAYLAND_DISPLAY Wayland, each empty where not set.
StartFacts Tried(std::vector<std::string> Platforms, std::string X, std::string Wayland = "")
{
    // Fields not assigned below keep the defaults of StartFacts; the rows rely on this for a
    // server or compositor that does not answer, and for limits that are not mentioned.
    StartFacts facts;
    // The loop takes a non-const reference so that each name can be moved out; Platforms is this
    // function's own copy. The empty second member is the load error: empty text means the plugin
    // loads, other text says why it did not, and a reset value means it is not installed.
    for (std::string& name : Platforms)
        facts.platforms.push_back({std::move(name), ""});
    facts.displayVariable = std::move(X);
    facts.waylandVariable = std::move(Wayland);
    // Shows up in an expected line only when a plugin is not installed.
    facts.available = "eglfs, wayland, xcb";
    return facts;
}

// Facts changed by Change.
template <typename Edit> StartFacts With(StartFacts Facts, Edit Change)
{
    // Change must take its argument by reference, as the lambdas do with auto&; by value, the edit
    // would be lost. Facts is a copy, so one row's edit cannot reach another.
    Change(Facts);
    return Facts;
}

// Several rows set more than one cause, to fix which is named. With several platforms the clauses
// follow the order tried, joined by semicolons. The overlong DISPLAY is a colon and 100000
// letters; its first 80 bytes are shown, hence the colon, 79 letters and the dots.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedStart,
    testing::Values(
        Case{"no display at all", Tried({"xcb"}, ""),
             "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        Case{"only X tried, WAYLAND_DISPLAY set", Tried({"xcb"}, "", "wayland-0"),
             "cannot open a display: DISPLAY is not set"},
        Case{"no server answers", Tried({"xcb"}, ":987"),
             "cannot open a display: no X server answers at DISPLAY=:987"},
        Case{"-display names the server",
             With(Tried({"xcb"}, ":0"), [](auto& f) { f.displayOption = ":79"; }),
             "cannot open a display: no X server answers at -display :79"},
        Case{"the server refuses",
             With(Tried({"xcb"}, ":46"),
                  [](auto& f) {
                      f.xRefusal = "Authorization required, but no "
                                   "authorization protocol specified";
                  }),
             "cannot open a display: the X server at DISPLAY=:46 refused authorisation: "
             "\"Authorization required, but no authorization protocol specified\""},
        Case{"the server has no such screen",
             With(Tried({"xcb"}, ":0.7"),
                  [](auto& f) {
                      // The server has to answer for the screen to be the cause; the 7 below
                      // matches the screen in :0.7.
                      f.xAnswers = true;
                      f.missingScreen = 7;
                  }),
             "cannot open a display: the X server at DISPLAY=:0.7 has no screen 7"},
        Case{"the server answers, the plugin fails anyway",
             With(Tried({"xcb"}, ":0"), [](auto& f) { f.xAnswers = true; }),
             "cannot open a display: the X server at DISPLAY=:0 answers, but Qt could not start "
             "on it"},
        Case{"no such plugin",
             With(Tried({"nonexistent"}, ":0"), [](auto& f) { f.platforms[0].loadError.reset(); }),
             "cannot start: no Qt platform plugin \"nonexistent\" is installed (available: "
             "eglfs, wayland, xcb)"},
        Case{"two missing plugins, then no X server",
             With(Tried({"a", "b", "xcb"}, ":9"),
                  [](auto& f) {
                      // Both missing names share one clause. As xcb is still tried, the line opens
                      // with "cannot open a display", not the "cannot start" of a row where the
                      // only plugin is missing.
                      f.platforms[0].loadError.reset();
                      f.platforms[1].loadError.reset();
                  }),
             "cannot open a display: no Qt platform plugin \"a\", \"b\" is installed (available: "
             "eglfs, wayland, xcb); no X server answers at DISPLAY=:9"},
        Case{"the plugin lacks a library",
             With(Tried({"xcb"}, ":0"),
                  [](auto& f) {
                      // Even with a server that answers, the load error is what the line reports.
                      f.xAnswers = true;
                      f.platforms[0].loadError = "libxcb-cursor.so.0: cannot open shared "
                                                 "object file: No such file or directory";
                  }),
             "cannot open a display: the Qt platform plugin \"xcb\" could not be loaded: "
             "libxcb-cursor.so.0: cannot open shared object file: No such file or directory"},
        Case{"no compositor", Tried({"wayland"}, ":0", "wayland-1"),
             "cannot open a display: no compositor answers at WAYLAND_DISPLAY=wayland-1"},
        Case{"a compositor answers, the plugin fails anyway",
             With(Tried({"wayland-egl", "wayland"}, ":0", "/run/w"),
                  [](auto& f) { f.compositorAnswers = true; }),
             "cannot open a display: a compositor answers at WAYLAND_DISPLAY=/run/w, but Qt could "
             "not start on it"},
        Case{"a compositor answers at the usual socket",
             With(Tried({"wayland"}, ""), [](auto& f) { f.compositorAnswers = true; }),
             "cannot open a display: a compositor answers at wayland-0, but Qt could not start on "
             "it"},
        Case{"a Wayland session with neither variable set", Tried({"wayland", "xcb"}, ""),
             "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        Case{"no WAYLAND_DISPLAY, a dead DISPLAY", Tried({"wayland", "xcb"}, ":9"),
             "cannot open a display: no compositor answers, and WAYLAND_DISPLAY is not set; no X "
             "server answers at DISPLAY=:9"},
        Case{"a dead WAYLAND_DISPLAY, no DISPLAY", Tried({"wayland", "xcb"}, "", "w-1"),
             "cannot open a display: no compositor answers at WAYLAND_DISPLAY=w-1; DISPLAY is not "
             "set"},
        Case{"dead DISPLAY and dead WAYLAND_DISPLAY", Tried({"wayland", "xcb"}, ":987", "w-79"),
             "cannot open a display: no compositor answers at WAYLAND_DISPLAY=w-79; no X server "
             "answers at DISPLAY=:987"},
        Case{"another plugin that loads and fails", Tried({"eglfs", "xcb"}, ":9"),
             "cannot open a display: the Qt platform plugin \"eglfs\" could not start; no X "
             "server answers at DISPLAY=:9"},
        Case{"too many open files",
             With(Tried({"nonexistent"}, ":0"),
                  [](auto& f) {
                      // The plugin counts as not installed here, yet the expected line blames the
                      // open files alone.
                      f.platforms[0].loadError.reset();
                      f.outOfFiles = true;
                      // The next row leaves this unset, and the bracketed hint goes with it.
                      f.fileLimit = 5;
                  }),
             "cannot start: too many open files (the limit is 5, see ulimit -n)"},
        Case{"too many open files, no limit",
             With(Tried({"xcb"}, ":0"), [](auto& f) { f.outOfFiles = true; }),
             "cannot start: too many open files"},
        Case{"a memory limit below what a start takes",
             With(Tried({"xcb"}, ":0"),
                  [](auto& f) {
                      // Set together with the memory flag to show that too little memory is named
                      // first.
                      f.outOfFiles = true;
                      f.tooLittleMemory = true;
                      // Less than the 131072 KiB in the expected line.
                      f.memoryLimitKiB = 100000;
                  }),
             "cannot start: the memory limit is 100000 KiB, below the 131072 KiB a start "
             "takes (see ulimit -v)"},
        Case{"no thread starts, under a memory limit",
             With(Tried({"xcb"}, ":0"),
                  [](auto& f) {
                      f.noThread = true;
                      // Above 131072 KiB, so the memory flag stays unset and the limit appears
                      // only as a hint beside the thread failure.
                      f.memoryLimitKiB = 150000;
                  }),
             "cannot start: no thread could be started (the memory limit is 150000 KiB, see "
             "ulimit -v)"},
        Case{"no thread starts, no memory limit",
             With(Tried({"xcb"}, ":0"), [](auto& f) { f.noThread = true; }),
             "cannot start: no thread could be started"},
        Case{"control characters in DISPLAY are shown escaped", Tried({"xcb"}, ":9\n\x1b[31mred"),
             "cannot open a display: no X server answers at DISPLAY=:9\\x0a\\x1b[31mred"},
        Case{"control characters in the server's words are shown escaped",
             With(Tried({"xcb"}, ":46"), [](auto& f) { f.xRefusal = "no\n\x1b[2Jway"; }),
             "cannot open a display: the X server at DISPLAY=:46 refused authorisation: "
             "\"no\\x0a\\x1b[2Jway\""},
        Case{"a long DISPLAY is cut", Tried({"xcb"}, ":" + std::string(100000, 'x')),
             "cannot open a display: no X server answers at DISPLAY=:" + std::string(79, 'x') +
                 "..."},
        Case{"a plugin name with an escape character",
             With(Tried({"x\x1b]0;y"}, ":0"), [](auto& f) { f.platforms[0].loadError.reset(); }),
             "cannot start: no Qt platform plugin \"x\\x1b]0;y\" is installed (available: "
             "eglfs, wayland, xcb)"}),
    [](const testing::TestParamInfo<Case>& param) { return CaseName(param.param.what); });

// One call of AskedPlatforms and the list it must return. An empty option or variable stands for
// one that names nothing.
struct Asked
{
    const char* what;
    const char* option;
    const char* variable;
    // Changes the outcome only where neither text names a platform: wayland is then put before
    // xcb.
    bool waylandSession;
    std::vector<std::string> platforms;
};

// Has to stay in the namespace of Asked, where GoogleTest finds it by argument-dependent lookup;
// otherwise a failure would print the row's raw bytes.
void PrintTo(const Asked& Case, std::ostream* Out)
{
    *Out << Case.what;
}

// A fixture of its own, so that this table can be called Table as well without its test names
// clashing with the first.
class PlatformsAsked : public testing::TestWithParam<Asked>
{
};

TEST_P(PlatformsAsked, InTheOrderTried)
{
    const Asked& c = GetParam();
    // Vectors compare element by element, so the right names in the wrong order fail.
    EXPECT_EQ(AskedPlatforms(c.option, c.variable, c.waylandSession), c.platforms);
}

// Entries are split at semicolons and cut at their first colon: "xcb:foo=1;minimal:" gives xcb and
// minimal. In ";:x" both entries come out empty, so the session's default list applies. An option
// that names a platform replaces the variable's list and is not merged with it.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatformsAsked,
    testing::Values(
        Asked{"none named", "", "", false, {"xcb"}},
        Asked{"none named in a Wayland session", "", "", true, {"wayland", "xcb"}},
        Asked{"the variable's list", "", "wayland;xcb", false, {"wayland", "xcb"}},
        Asked{"the option before the variable", "offscreen", "wayland", true, {"offscreen"}},
        Asked{
            "options after the name dropped", "xcb:foo=1;minimal:", "", false, {"xcb", "minimal"}},
        Asked{"names in any case", "XCB;Wayland-EGL", "", false, {"xcb", "wayland-egl"}},
        Asked{"empty entries skipped", "", ";;eglfs;", false, {"eglfs"}},
        Asked{"a list of nothing names none", "", ";:x", true, {"wayland", "xcb"}}),
    [](const testing::TestParamInfo<Asked>& param) { return CaseName(param.param.what); });

} // namespace
