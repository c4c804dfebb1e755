// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The toolkit's options that take their value as the next argument. The toolkit accepts
// them with one dash or two.
constexpr std::array<std::string_view, 16> OptionsWithValue = {
    "display",       "platform",     "platformpluginpath",
    "platformtheme", "plugin",       "qwindowgeometry",
    "qwindowicon",   "qwindowtitle", "style",
    "stylesheet",    "session",      "title",
    "name",          "visual",       "geometry",
    "qwindowscreen"};

// Strips the dashes and compares the whole remainder with the table, so "-display" and "--display"
// match, while "-display=:1" does not and leaves the next argument to be examined.
bool TakesValue(std::string_view Argument)
{
    // The size test comes first because an empty argument has no character to index.
    if (Argument.size() < 2 || Argument[0] != '-')
        return false;
    // A bare "--" becomes empty here and matches no entry.
    Argument.remove_prefix(Argument.starts_with("--") ? 2 : 1);
    return std::find(OptionsWithValue.begin(), OptionsWithValue.end(), Argument) !=
           OptionsWithValue.end();
}

constexpr std::string_view Usage =
    "Usage: protractor [OPTION]...\n"
    "Measure the angle of a line against the horizontal. Click \"1\" or \"2\", then release\n"
    "the mouse over the drawing area to place that point; the window shows both points'\n"
    "coordinates and the angle in degrees or radians.\n"
    "\n"
    "Options:\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "  -display DISPLAY     open the window on this X display (default: $DISPLAY)\n"
    "  -platform NAME       use this display system: xcb (X11) or wayland\n"
    "  -style NAME          draw the controls in this style, for example Fusion\n"
    "\n"
    "The manual: man protractor\n";

} // namespace

// The first match decides: "--version --help" asks for the version.
CommandLineRequest ReadCommandLine(int Argc, const char* const* Argv)
{
    // Starts past the program name; with no arguments the loop never runs and the result is Run.
    for (int i = 1; i < Argc; ++i) {
        // A string_view must not be built from a null pointer, so a null entry counts as an empty
        // argument.
        const std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        if (argument == "--help" || argument == "-h")
            return CommandLineRequest::Help;
        if (argument == "--version")
            return CommandLineRequest::Version;
        // Together with the loop's own step this passes over the value: in "-display -h" the "-h"
        // is never compared. Where the option comes last, the index passes Argc and the loop ends.
        if (TakesValue(argument))
            ++i;
    }
    return CommandLineRequest::Run;
}

int Answer(CommandLineRequest Request, std::string_view Version, std::FILE* Out)
{
    // Stays empty for Run, which then writes nothing.
    std::string text;
    if (Request == CommandLineRequest::Help)
        text = Usage;
    else if (Request == CommandLineRequest::Version)
        text.append("protractor ").append(Version).append("\n");
    // Output may sit in the stream's buffer, so a full disk can show only at the flush. After a
    // short write the flush is skipped, which leaves errno as the write set it.
    if (std::fwrite(text.data(), 1, text.size(), Out) == text.size() && std::fflush(Out) == 0)
        return 0;
    std::fprintf(stderr, "protractor: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

} // namespace platform
