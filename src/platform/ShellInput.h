// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// What the shell hands the process, made usable before anything else runs: the standard
// descriptors, the program's name, the command line and the scale settings.
namespace platform {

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

} // namespace platform
