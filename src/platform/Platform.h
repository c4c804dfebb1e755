// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Where the process meets the shell and the desktop, decided before the window shows. It
// knows no form and no measurement.
namespace platform {

// Value as one message line may quote it: bytes that are not printable text as \xNN, a
// backslash as \\, anything past Limit characters cut and marked "...".
std::string ShownValue(std::string_view Value, std::size_t Limit = 80);

// Opens closed standard descriptors on /dev/null, so no file opened later takes their
// number. A write to a vanished reader or past the file-size limit fails without ending the
// process; the same signals sent from outside still end it. Call first.
void OpenClosedStandardDescriptors();

// Names the process "protractor" where argv[0] names no file, as the window's class comes
// from it. Returns the name for messages.
std::string KeepAProgramName(int& Argc, char**& Argv);

// Answers --help, -h or --version on Out with the exit status (1 where Out cannot be
// written); nothing where neither is asked. The toolkit's options keep their values.
std::optional<int> AnswerCommandLine(int Argc, const char* const* Argv, std::string_view Version,
                                     std::FILE* Out);

// Writes Text to standard error, all of it where it can.
void SayOnStandardError(std::string_view Text);

// The value of the toolkit's option Name ("display", "platform"); empty where there is none.
std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name);

// Why Value is no usable QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI or Xft.dpi:
// not a positive number, or a device pixel ratio below 1 (pixels no pointer can name) or
// above 4 (the window outgrows a 3840 x 2160 screen). 96 dpi is a ratio of 1;
// QT_SCALE_FACTOR counts times each of Others.
std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value,
                                               std::initializer_list<double> Others = {1});

// Drops each unusable scale setting before the toolkit reads it, with one line naming it:
// a variable is removed, an unusable Xft.dpi overruled by QT_FONT_DPI=96.
void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv);

// Passes the toolkit's messages to standard error as they come. Where the start fails, or
// lacks files, memory or threads, the program's own checks name the cause in one line
// (ExplainFailedStart) and it exits 1. Call before the toolkit starts; StartupDone after.
void WatchStartupMessages(const std::string& Program, int Argc, char** Argv);
void StartupDone();

// The platforms the toolkit tries, in order: those -platform, else QT_QPA_PLATFORM lists,
// lower case without ":options"; where neither names one, Wayland in a Wayland session, then X.
std::vector<std::string> AskedPlatforms(std::string_view Option, std::string_view Variable,
                                        bool WaylandSession);

// What the program found of its surroundings when its start failed.
struct StartFacts
{
    struct Platform
    {
        std::string name; // as AskedPlatforms gives it
        // The loader's error for the plugin with that key: empty where it loads, none where
        // no plugin has the key.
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

// The one line, without the program's name, that says why the start failed.
std::string ExplainFailedStart(const StartFacts& Facts);

// Room kept on the screen for an X11 manager's frame, in logical pixels: the widest borders
// (xfwm4, IceWM) and tallest title bar (KWin) of the common managers. The real frame is
// known only once the window is mapped, and waiting for it is a race.
inline constexpr QMargins FrameAllowance(5, 41, 5, 5);

// Outer moved just enough to lie within Available, and cut to its size where larger. An
// empty area leaves Outer as it is.
QRect FitWithin(QRect Outer, QRect Available);

// Qt asks X11 managers to size a scaled window in steps of round(Ratio) device pixels up
// from a base, and managers round sizes down to a step. The least base, in logical pixels,
// that puts Size on a whole step (the least, as managers take it for the least size).
int StepBase(int Size, double Ratio);

// Call before Window first shows. On X11 it fits the window and FrameAllowance on the
// screen's work area (FitWithin) and sets its base size (StepBase); moved to a screen of
// another ratio, the window keeps its logical size. Compositors place windows themselves.
void KeepOnScreen(QWidget& Window);

} // namespace platform
