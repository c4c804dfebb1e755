// SPDX-License-Identifier: MIT
#include "ShellInput.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_aux.h>
#include <xcb/xcb_xrm.h>

namespace platform {

std::string ShownValue(std::string_view Value, std::size_t Limit)
{
    std::string shown;
    for (std::size_t i = 0; i < Value.size();) {
        if (shown.size() >= Limit)
            return shown + "...";
        const auto byte = [&](std::size_t k) {
            return k < Value.size() ? static_cast<unsigned char>(Value[k]) : 0u;
        };
        // A printable character passes whole: ASCII, or a well-formed UTF-8 sequence that is
        // not a C1 control (U+0080 to U+009F).
        const unsigned lead = byte(i);
        std::size_t length = lead >= 0x20 && lead < 0x7f && lead != '\\' ? 1
                             : lead >= 0xc2 && lead <= 0xf4              ? (lead < 0xe0   ? 2
                                                                            : lead < 0xf0 ? 3
                                                                                          : 4)
                                                                         : 0;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xc0) != 0x80 || (lead == 0xc2 && byte(i + 1) < 0xa0))
                length = 0;
        if (length == 0) {
            constexpr char Hex[] = "0123456789abcdef";
            shown += lead == '\\' ? std::string("\\\\")
                                  : std::string{'\\', 'x', Hex[lead >> 4], Hex[lead & 15]};
            length = 1;
        } else {
            shown.append(Value.substr(i, length));
        }
        i += length;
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

// The toolkit's options that take their value as the next argument, with one dash or two.
constexpr std::string_view OptionsWithValue =
    " display platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon "
    "qwindowtitle style stylesheet session title name visual geometry qwindowscreen ";

// The option's name without its dashes, or nothing where Argument is no such option.
std::string_view OptionWithValue(std::string_view Argument)
{
    if (!Argument.starts_with('-'))
        return {};
    const std::string_view name = Argument.substr(Argument.starts_with("--") ? 2 : 1);
    const bool known = !name.empty() && name.find(' ') == name.npos &&
                       OptionsWithValue.find(" " + std::string(name) + " ") != name.npos;
    return known ? name : std::string_view();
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
    name.remove_prefix(name.rfind('/') == name.npos ? 0 : name.rfind('/') + 1);
    return name.empty() ? std::string(OwnName) : ShownValue(name, 40);
}

CommandLineRequest ReadCommandLine(int Argc, const char* const* Argv)
{
    for (int i = 1; i < Argc; ++i) {
        const std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        if (argument == "--help" || argument == "-h")
            return CommandLineRequest::Help;
        if (argument == "--version")
            return CommandLineRequest::Version;
        i += OptionWithValue(argument).empty() ? 0 : 1;
    }
    return CommandLineRequest::Run;
}

std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name)
{
    std::string value;
    for (int i = 1; i + 1 < Argc; ++i)
        if (OptionWithValue(Argv[i] != nullptr ? Argv[i] : "") == Name && Argv[i + 1] != nullptr)
            value = Argv[++i];
    return value;
}

int Answer(CommandLineRequest Request, std::string_view Version, std::FILE* Out)
{
    const std::string text = Request == CommandLineRequest::Help
                                 ? std::string(Usage)
                                 : "protractor " + std::string(Version) + "\n";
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

namespace {

std::optional<double> Number(std::string_view Text)
{
    const std::size_t first = Text.find_first_not_of(" \t\n");
    Text = first == std::string_view::npos ? "" : Text.substr(first);
    Text = Text.substr(0, Text.find_last_not_of(" \t\n") + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() ||
        !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// The device pixel ratios that Value of the setting Name gives on its own: one, or for
// QT_SCREEN_SCALE_FACTORS ("factor;..." or "screen=factor;...") one a screen; nothing where
// Value is malformed. A font resolution of 96 is a ratio of 1.
std::optional<std::vector<double>> Ratios(std::string_view Name, std::string_view Value)
{
    const bool perScreen = Name == "QT_SCREEN_SCALE_FACTORS";
    std::vector<double> ratios;
    for (std::string_view rest = Value;;) {
        const std::size_t end = perScreen ? rest.find(';') : std::string_view::npos;
        std::string_view entry = rest.substr(0, end);
        if (perScreen)
            entry.remove_prefix(entry.find('=') == entry.npos ? 0 : entry.find('=') + 1);
        if (!perScreen || !entry.empty()) {
            const auto value = Number(entry);
            if (!value || (Name == "QT_FONT_DPI" && *value != std::floor(*value)))
                return std::nullopt;
            ratios.push_back(Name.ends_with("DPI") || Name.ends_with("dpi") ? *value / 96 : *value);
        }
        if (end == std::string_view::npos)
            return ratios;
        rest.remove_prefix(end + 1);
    }
}

// Xft.dpi from the resources of the X server that the toolkit is about to open (DISPLAY or
// -display), where the toolkit reads it: the root window of the screen named.
std::optional<std::string> XftDpi(const std::string& Display)
{
    int number = 0;
    xcb_connection_t* connection =
        xcb_connect(Display.empty() ? nullptr : Display.c_str(), &number);
    xcb_xrm_database_t* resources = xcb_connection_has_error(connection) != 0
                                        ? nullptr
                                        : xcb_xrm_database_from_resource_manager(
                                              connection, xcb_aux_get_screen(connection, number));
    char* value = nullptr;
    std::optional<std::string> dpi;
    if (resources != nullptr &&
        xcb_xrm_resource_get_string(resources, "Xft.dpi", nullptr, &value) == 0)
        dpi = value;
    std::free(value);
    xcb_xrm_database_free(resources);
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
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return platform.empty() ? session == nullptr || std::string_view(session) != "wayland"
                            : platform.starts_with("xcb");
}

} // namespace

std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value,
                                               std::initializer_list<double> Others)
{
    if (Name != "QT_SCALE_FACTOR" && Name != "QT_SCREEN_SCALE_FACTORS" && Name != "QT_FONT_DPI" &&
        Name != "Xft.dpi")
        return std::nullopt;
    const auto ratios = Ratios(Name, Value);
    if (!ratios)
        return Name == "QT_FONT_DPI" ? "not a whole positive number"
                                     : "not a finite positive number";
    const std::vector<double> others =
        Name == "QT_SCALE_FACTOR" ? std::vector<double>(Others) : std::vector<double>{1};
    for (const double ratio : *ratios)
        for (const double other : others) {
            char total[64];
            std::snprintf(total, sizeof total, "a device pixel ratio of %.3g", ratio * other);
            if (ratio * other < SmallestRatio)
                return std::string(total) +
                       " leaves pixels that no pointer can reach (the least is 1)";
            if (ratio * other > LargestRatio)
                return std::string(total) +
                       " makes the window larger than a screen can hold (the most is 4)";
        }
    return std::nullopt;
}

void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv)
{
    // Each unusable setting is named, and dropped; the usable ones bound QT_SCALE_FACTOR.
    const auto usable = [Program](const char* Name, const std::optional<std::string>& Value,
                                  std::initializer_list<double> Others = {1}) {
        const auto problem = Value ? ScaleSettingProblem(Name, *Value, Others) : std::nullopt;
        if (problem)
            SayOnStandardError(std::string(Program) + ": ignoring " + Name + "=" +
                               ShownValue(*Value) + ": " + *problem + "\n");
        return Value && !problem;
    };
    const auto variable = [](const char* Name) -> std::optional<std::string> {
        const char* value = std::getenv(Name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    // The font resolution: QT_FONT_DPI, or the desktop's, which an unusable one overrules.
    std::vector<double> ratios{1};
    if (const auto dpi = variable("QT_FONT_DPI"); usable("QT_FONT_DPI", dpi)) {
        ratios = *Ratios("QT_FONT_DPI", *dpi);
    } else {
        if (dpi)
            unsetenv("QT_FONT_DPI");
        const auto xft =
            OnX11(Argc, Argv) ? XftDpi(ToolkitOption(Argc, Argv, "display")) : std::nullopt;
        if (usable("Xft.dpi", xft))
            ratios = *Ratios("Xft.dpi", *xft);
        else if (xft)
            setenv("QT_FONT_DPI", "96", 1);
    }
    // A screen's own factor stands in for the font resolution's ratio on that screen.
    if (const auto screens = variable("QT_SCREEN_SCALE_FACTORS");
        usable("QT_SCREEN_SCALE_FACTORS", screens)) {
        const auto factors = *Ratios("QT_SCREEN_SCALE_FACTORS", *screens);
        ratios.insert(ratios.end(), factors.begin(), factors.end());
    } else if (screens) {
        unsetenv("QT_SCREEN_SCALE_FACTORS");
    }
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    if (const auto scale = variable("QT_SCALE_FACTOR");
        scale && !usable("QT_SCALE_FACTOR", scale, {*least, *most}))
        unsetenv("QT_SCALE_FACTOR");
}

} // namespace platform
