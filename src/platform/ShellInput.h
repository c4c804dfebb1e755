// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// What the shell hands the process, made usable before anything else runs: the standard
// descriptors, the program's name, the command line and the scale settings in the
// environment; and how such values are quoted in a message.
namespace platform {

// A value from outside (a program name, an environment variable) as a message line may quote
// it: control characters and bytes that are not text shown as \xNN escapes, so the line stays
// one line and nothing reaches the terminal raw, and anything past Limit characters cut and
// marked with "...".
std::string ShownValue(std::string_view Value, std::size_t Limit = 80);

// Opens standard input, output and error on /dev/null where the process was started with
// them closed, as some launchers and services do. Otherwise the next file or connection
// the process opens would take their numbers, and a message meant for standard error would
// be written into it. Call it first, before anything opens a file.
void OpenClosedStandardDescriptors();

// Gives the process a name where it was started without one (an empty argv[0], or none at
// all): the toolkit takes the window's class from it, by which launchers match the window.
void KeepAProgramName(int& Argc, char**& Argv);

// The program's name for its messages: Argv0 without its folder, with control characters
// escaped, or "protractor" where there is none.
std::string ProgramName(const char* Argv0);

// What the command line asks for before any window: the usage, the version, or the tool.
enum class CommandLineRequest { Run, Help, Version };

// Finds --help, -h or --version among the arguments. Values of the toolkit's own options
// (such as "-display :1") are skipped, so a display named "-h" is still a display. Every
// other argument is left for the toolkit, as it always was.
CommandLineRequest ReadCommandLine(int Argc, const char* const* Argv);

// Prints the answer to Help or Version on Out; returns the exit status: 0, or 1 with a line
// on standard error where the answer could not be written (a closed or full output).
int Answer(CommandLineRequest Request, std::string_view Version, std::FILE* Out);

// Writes Text to standard error as it is. A reader that has gone away ends nothing: the
// write's own SIGPIPE is taken, where one sent from outside still arrives.
void SayOnStandardError(std::string_view Text);

// The value of the toolkit's option Name ("display", "platform") on the command line, given
// as "-Name VALUE" or "--Name VALUE"; empty where it is not there.
std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name);

// The device pixel ratios a window may have: at least one device pixel for each pixel, so
// that a release can name every pixel of the drawing area; at most 4, at which the designed
// window (2784 x 1920 device pixels) still fits on a 3840 x 2160 screen.
inline constexpr double SmallestRatio = 1;
inline constexpr double LargestRatio = 4;

// The scale settings: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI from the
// environment, and the desktop's Xft.dpi from the X server's resources. The font
// resolutions and the screen factors each give a device pixel ratio of their own (a
// resolution of 96 is a ratio of 1), and QT_SCALE_FACTOR multiplies them.
//
// Why Value is not usable for the setting Name, or nothing where it is (or where Name is
// none of those settings): not a finite positive number (QT_FONT_DPI: a whole one), or a
// ratio outside SmallestRatio to LargestRatio; for QT_SCALE_FACTOR, times any of the ratios
// in Others.
std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value,
                                               std::initializer_list<double> Others = {1});

// Checks the scale settings before the toolkit reads them. Each unusable one is dropped,
// with one line on standard error that names it and its value, so that the window opens as
// it would without it: an environment variable is removed, and an unusable Xft.dpi is
// overruled by QT_FONT_DPI=96. Xft.dpi is read only where the toolkit will draw on X11.
void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv);

} // namespace platform
