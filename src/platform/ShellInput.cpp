// SPDX-License-Identifier: MIT
#include "ShellInput.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>

namespace platform {

namespace {

// The length of the well-formed UTF-8 character at the start of Text that is not a control
// character, or 0.
std::size_t PrintableCharacter(std::string_view Text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f)
        return 1;
    std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                         : lead >= 0xe0 && lead <= 0xef ? 3
                         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                        : 0;
    if (length == 0 || length > Text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
    if (lead == 0xc2 && byte(1) < 0xa0)
        return 0; // U+0080 to U+009F: control characters too
    return length;
}

} // namespace

std::string ShownValue(std::string_view Value, std::size_t Limit)
{
    constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    while (!Value.empty()) {
        if (shown.size() >= Limit) {
            shown += "...";
            break;
        }
        const std::size_t length = Value.front() == '\\' ? 0 : PrintableCharacter(Value);
        if (length > 0) {
            shown.append(Value.substr(0, length));
            Value.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(Value.front());
        shown += '\\';
        if (byte == '\\') {
            shown += '\\';
        } else {
            shown += 'x';
            shown += Hex[byte >> 4];
            shown += Hex[byte & 15];
        }
        Value.remove_prefix(1);
    }
    return shown;
}

void OpenClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is this one, since the ones below are open by now.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

namespace {

char OwnName[] = "protractor";
char* WithOwnName[] = {OwnName, nullptr};

} // namespace

void KeepAProgramName(int& Argc, char**& Argv)
{
    if (Argc < 1 || Argv == nullptr) {
        Argc = 1;
        Argv = WithOwnName;
    } else if (Argv[0] == nullptr || Argv[0][0] == '\0') {
        Argv[0] = OwnName;
    }
}

std::string ProgramName(const char* Argv0)
{
    std::string_view name = Argv0 != nullptr ? Argv0 : "";
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return name.empty() ? std::string(OwnName) : ShownValue(name, 40);
}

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

bool TakesValue(std::string_view Argument)
{
    if (Argument.size() < 2 || Argument[0] != '-')
        return false;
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

CommandLineRequest ReadCommandLine(int Argc, const char* const* Argv)
{
    for (int i = 1; i < Argc; ++i) {
        const std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        if (argument == "--help" || argument == "-h")
            return CommandLineRequest::Help;
        if (argument == "--version")
            return CommandLineRequest::Version;
        if (TakesValue(argument))
            ++i;
    }
    return CommandLineRequest::Run;
}

int Answer(CommandLineRequest Request, std::string_view Version, std::FILE* Out)
{
    std::string text;
    if (Request == CommandLineRequest::Help)
        text = Usage;
    else if (Request == CommandLineRequest::Version)
        text.append("protractor ").append(Version).append("\n");
    if (std::fwrite(text.data(), 1, text.size(), Out) == text.size() && std::fflush(Out) == 0)
        return 0;
    std::fprintf(stderr, "protractor: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

namespace {

// A quarter leaves the controls' text a few pixels high; twenty makes the window as wide
// as the widest screens made.
constexpr double SmallestScale = 0.25;
constexpr double LargestScale = 20.0;
constexpr long SmallestDpi = 24;
constexpr long LargestDpi = 96 * 20;

std::optional<double> Number(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size())
        return std::nullopt;
    return value;
}

// Why Value lies outside [Smallest, Largest], where it does.
std::optional<std::string> OutOfRange(double Value, double Smallest, double Largest)
{
    if (Value < Smallest)
        return "too small to read";
    if (Value > Largest)
        return "larger than any screen";
    return std::nullopt;
}

std::optional<std::string> FactorProblem(std::string_view Text)
{
    const auto value = Number(Text);
    if (!value || !std::isfinite(*value) || *value <= 0)
        return "not a finite positive number";
    return OutOfRange(*value, SmallestScale, LargestScale);
}

} // namespace

std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value)
{
    if (Name == "QT_SCALE_FACTOR")
        return FactorProblem(Value);
    if (Name == "QT_SCREEN_SCALE_FACTORS") {
        // "factor;factor;..." or "screen=factor;...", one for each screen.
        while (!Value.empty()) {
            const std::size_t end = Value.find(';');
            std::string_view entry = Value.substr(0, end);
            if (const std::size_t equals = entry.find('='); equals != std::string_view::npos)
                entry.remove_prefix(equals + 1);
            if (!entry.empty())
                if (auto problem = FactorProblem(entry))
                    return problem;
            Value = end == std::string_view::npos ? std::string_view() : Value.substr(end + 1);
        }
        return std::nullopt;
    }
    if (Name == "QT_FONT_DPI") {
        const auto value = Number(Value);
        if (!value || !std::isfinite(*value) || *value <= 0 || *value != std::floor(*value))
            return "not a whole positive number";
        return OutOfRange(*value, SmallestDpi, LargestDpi);
    }
    return std::nullopt;
}

void DropUnusableScaleSettings(const char* Program)
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
        const char* value = std::getenv(name);
        if (value == nullptr)
            continue;
        if (const auto problem = ScaleSettingProblem(name, value)) {
            std::fprintf(stderr, "%s: ignoring %s=%s: %s\n", Program, name,
                         ShownValue(value).c_str(), problem->c_str());
            unsetenv(name);
        }
    }
}

} // namespace platform
