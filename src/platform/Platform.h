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

// Where the process meets the shell and the desktop, all decided before the window shows. It
// knows no form and no measurement.
namespace platform {

// What the shell hands the process, made usable before anything else runs: the standard
// descriptors, the program's name, the command line and the scale settings.

// A value from outside as a message line may quote it: control characters and bytes that are
// not text as \xNN (a backslash as \\), so the line stays one line and nothing reaches the
// terminal raw; anything past Limit characters cut and marked with "...".
std::string ShownValue(std::string_view Value, std::size_t Limit = 80);

// Opens standard input, output and error on /dev/null where the process was started with them
// closed: else the next file opened takes their number, and a message lands in it. A write
// that fails for a reader gone away or for the file-size limit fails alone, and ends
// nothing; those signals sent from outside still end the process. Call first.
void OpenClosedStandardDescriptors();

// Gives the process a name where its argv[0] names no file (none, "", "/usr/bin/"):
// the toolkit takes the window's class from it, by which launchers match the window.
// Returns the name for messages: argv[0]'s file name, shown escaped, or "protractor".
std::string KeepAProgramName(int& Argc, char**& Argv);

// Answers --help, -h or --version on Out, with the exit status: 0, or 1 with a line on
// standard error where Out could not be written (a closed or full output); nothing where the
// command line asks neither. The toolkit's options take their values along (a display named
// "-h" is still a display); every other argument is left to the toolkit.
std::optional<int> AnswerCommandLine(int Argc, const char* const* Argv, std::string_view Version,
                                     std::FILE* Out);

// Writes Text to standard error, all of it where it can.
void SayOnStandardError(std::string_view Text);

// The value of the toolkit's option Name ("display", "platform"); empty where there is none.
std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name);

// Why Value is no usable Name, one of QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI
// and Xft.dpi (nothing for any other Name): not a finite positive number (QT_FONT_DPI: a whole
// one), or a device pixel ratio below 1, where some pixels could not be named by a pointer,
// or above 4, where the designed window (2784 x 1920 device pixels) would no longer fit a
// 3840 x 2160 screen. A resolution of 96 is a ratio of 1; QT_SCALE_FACTOR counts times each
// of Others.
std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value,
                                               std::initializer_list<double> Others = {1});

// Drops each unusable scale setting before the toolkit reads it, with one line on standard
// error naming it and its value, so the window opens as it would without it: a variable is
// removed, and an unusable Xft.dpi (read only where the toolkit will draw on X11) is
// overruled by QT_FONT_DPI=96. QT_SCALE_FACTOR counts times the others' ratios.
void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv);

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

// Room kept on the screen for the frame an X11 window manager draws, in logical pixels: the
// widest side borders (xfwm4 and IceWM, 5) and the tallest title bar (KWin with Breeze, 41)
// of the common managers. The real frame is never asked for: a manager tells it only once
// the window is mapped, and waiting for that is a race that a busy machine loses.
inline constexpr QMargins FrameAllowance(5, 41, 5, 5);

// Outer moved back just enough to lie within Available along each axis, and made as large as
// Available where it is larger, so its title bar and far edge can be reached. An empty area
// leaves Outer as it is.
QRect FitWithin(QRect Outer, QRect Available);

// At a device pixel ratio other than 1, Qt asks an X11 window manager to size the window in
// steps of round(Ratio) device pixels counted up from a base size, and the managers round the
// size they are asked for down to such a step. Qt scales a length L to round(L x Ratio)
// device pixels. The base, in logical pixels, that puts Size on a whole number of steps: the
// least one whose device length is at most Size's and a whole number of steps below it, so
// that the window may still be made smaller (managers take the base for the least size).
int StepBase(int Size, double Ratio);

// Call before Window is first shown, once its client size and its frame's outer corner are
// set. On X11, where that client with a frame of FrameAllowance would not all be on the
// screen's available area, the window is moved back and made smaller as FitWithin says, and
// its base size is set as StepBase says, so that a window manager keeps its size exact.
// Moved to a screen of another ratio later, the window keeps its size in logical pixels, on
// steps of that ratio. Wayland compositors place and scale windows themselves.
void KeepOnScreen(QWidget& Window);

} // namespace platform
