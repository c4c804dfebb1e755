// SPDX-License-Identifier: MIT
#include "ShellInput.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_xrm.h>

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

void SayOnStandardError(std::string_view Text)
{
    sigset_t pipe, before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    bool broken = false;
    while (!Text.empty()) {
        const ssize_t wrote = write(STDERR_FILENO, Text.data(), Text.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            broken = errno == EPIPE;
            break;
        }
        Text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    if (broken && sigismember(&before, SIGPIPE) == 0) {
        const timespec none{};
        sigtimedwait(&pipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name)
{
    std::string value;
    for (int i = 1; i + 1 < Argc; ++i) {
        std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.starts_with('-') && argument.substr(1) == Name && Argv[i + 1] != nullptr)
            value = Argv[i + 1];
    }
    return value;
}

namespace {

constexpr double DefaultDpi = 96;

std::optional<double> Number(std::string_view Text)
{
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
        Text.remove_prefix(1);
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
        Text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() ||
        !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// The device pixel ratios that Value of the setting Name gives on its own, one for each
// screen it names; nothing where Value is malformed.
std::optional<std::vector<double>> Ratios(std::string_view Name, std::string_view Value)
{
    if (Name == "QT_SCREEN_SCALE_FACTORS") {
        // "factor;factor;..." or "screen=factor;...", one for each screen.
        std::vector<double> ratios;
        while (!Value.empty()) {
            const std::size_t end = Value.find(';');
            std::string_view entry = Value.substr(0, end);
            if (const std::size_t equals = entry.find('='); equals != std::string_view::npos)
                entry.remove_prefix(equals + 1);
            if (!entry.empty()) {
                const auto factor = Number(entry);
                if (!factor)
                    return std::nullopt;
                ratios.push_back(*factor);
            }
            Value = end == std::string_view::npos ? std::string_view() : Value.substr(end + 1);
        }
        return ratios;
    }
    const auto value = Number(Value);
    if (!value || (Name == "QT_FONT_DPI" && *value != std::floor(*value)))
        return std::nullopt;
    return std::vector{Name == "QT_SCALE_FACTOR" ? *value : *value / DefaultDpi};
}

std::string Shown(double Ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", Ratio);
    return text;
}

// The screen of that number on the server, or its first.
xcb_screen_t* ScreenOf(xcb_connection_t* Connection, int Number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(Connection));
    xcb_screen_t* const first = screens.data;
    for (; screens.rem > 0; xcb_screen_next(&screens), --Number)
        if (Number == 0)
            return screens.data;
    return first;
}

// Xft.dpi from the resources of the X server that the toolkit is about to open (DISPLAY
// or -display), as the toolkit reads it: from the root window of the screen named;
// nothing where it is not set or no server answers.
std::optional<std::string> XftDpi(const std::string& Display)
{
    int number = 0;
    xcb_connection_t* connection =
        xcb_connect(Display.empty() ? nullptr : Display.c_str(), &number);
    std::optional<std::string> dpi;
    if (xcb_connection_has_error(connection) == 0)
        if (xcb_xrm_database_t* resources =
                xcb_xrm_database_from_resource_manager(connection, ScreenOf(connection, number))) {
            char* value = nullptr;
            if (xcb_xrm_resource_get_string(resources, "Xft.dpi", nullptr, &value) == 0 &&
                value != nullptr)
                dpi = value;
            std::free(value);
            xcb_xrm_database_free(resources);
        }
    xcb_disconnect(connection);
    return dpi;
}

// Whether the toolkit will draw on X11: the platform that -platform or QT_QPA_PLATFORM
// names, or where none is named, outside a Wayland session.
bool OnX11(int Argc, const char* const* Argv)
{
    std::string platform = ToolkitOption(Argc, Argv, "platform");
    if (const char* named = std::getenv("QT_QPA_PLATFORM"); platform.empty() && named != nullptr)
        platform = named;
    if (!platform.empty())
        return platform.starts_with("xcb");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return session == nullptr || std::string_view(session) != "wayland";
}

} // namespace

std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value,
                                               std::initializer_list<double> Others)
{
    const bool factor = Name == "QT_SCALE_FACTOR" || Name == "QT_SCREEN_SCALE_FACTORS";
    if (!factor && Name != "QT_FONT_DPI" && Name != "Xft.dpi")
        return std::nullopt;
    const auto ratios = Ratios(Name, Value);
    if (!ratios)
        return Name == "QT_FONT_DPI" ? "not a whole positive number"
                                     : "not a finite positive number";
    const std::vector<double> others =
        Name == "QT_SCALE_FACTOR" ? std::vector<double>(Others) : std::vector<double>{1};
    for (const double ratio : *ratios)
        for (const double other : others) {
            const double total = ratio * other;
            if (total < SmallestRatio)
                return "a device pixel ratio of " + Shown(total) +
                       " leaves pixels that no pointer can reach (the least is 1)";
            if (total > LargestRatio)
                return "a device pixel ratio of " + Shown(total) +
                       " makes the window larger than a screen can hold (the most is 4)";
        }
    return std::nullopt;
}

void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv)
{
    const auto say = [Program](const char* Name, std::string_view Value, const std::string& Why) {
        SayOnStandardError(std::string(Program) + ": ignoring " + Name + "=" + ShownValue(Value) +
                           ": " + Why + "\n");
    };
    const auto drop = [&](const char* Name) -> const char* {
        const char* value = std::getenv(Name);
        if (value != nullptr)
            if (const auto problem = ScaleSettingProblem(Name, value)) {
                say(Name, value, *problem);
                unsetenv(Name);
                return nullptr;
            }
        return value;
    };
    // The desktop's font resolution, or the one that overrules it.
    double dpiRatio = 1;
    if (const char* dpi = drop("QT_FONT_DPI")) {
        dpiRatio = Ratios("QT_FONT_DPI", dpi)->front();
    } else if (OnX11(Argc, Argv)) {
        if (const auto xft = XftDpi(ToolkitOption(Argc, Argv, "display"))) {
            if (const auto problem = ScaleSettingProblem("Xft.dpi", *xft)) {
                say("Xft.dpi", *xft, *problem);
                setenv("QT_FONT_DPI", "96", 1);
            } else {
                dpiRatio = Ratios("Xft.dpi", *xft)->front();
            }
        }
    }
    // A screen's own factor stands in for the font resolution's ratio on that screen.
    double least = dpiRatio, most = dpiRatio;
    if (const char* screens = drop("QT_SCREEN_SCALE_FACTORS")) {
        const std::vector<double> ratios = *Ratios("QT_SCREEN_SCALE_FACTORS", screens);
        if (!ratios.empty()) {
            least = std::min(least, *std::min_element(ratios.begin(), ratios.end()));
            most = std::max(most, *std::max_element(ratios.begin(), ratios.end()));
        }
    }
    if (const char* scale = std::getenv("QT_SCALE_FACTOR"))
        if (const auto problem = ScaleSettingProblem("QT_SCALE_FACTOR", scale, {least, most})) {
            say("QT_SCALE_FACTOR", scale, *problem);
            unsetenv("QT_SCALE_FACTOR");
        }
}

} // namespace platform
