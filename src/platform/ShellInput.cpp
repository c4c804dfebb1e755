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
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_aux.h>
#include <xcb/xcb_xrm.h>

namespace platform {

std::string ShownValue(std::string_view Value, std::size_t Limit)
{
    const auto byte = [Value](std::size_t k) {
        return k < Value.size() ? static_cast<unsigned char>(Value[k]) : 0u;
    };
    std::string shown;
    std::size_t i = 0;
    while (i < Value.size() && shown.size() < Limit) {
        // A printable character passes whole: ASCII, or a well-formed UTF-8 sequence that is
        // not a C1 control (U+0080 to U+009F).
        const unsigned lead = byte(i);
        std::size_t length = lead >= 0x20 && lead < 0x7f && lead != '\\' ? 1
                             : lead >= 0xc2 && lead <= 0xf4 ? 2 + (lead >= 0xe0) + (lead >= 0xf0)
                                                            : 0;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xc0) != 0x80 || (lead == 0xc2 && byte(i + 1) < 0xa0))
                length = 0;
        constexpr char Hex[] = "0123456789abcdef";
        shown += length > 0     ? std::string(Value.substr(i, length))
                 : lead == '\\' ? std::string("\\\\")
                                : std::string{'\\', 'x', Hex[lead >> 4], Hex[lead & 15]};
        i += std::max<std::size_t>(length, 1);
    }
    return i < Value.size() ? shown + "..." : shown;
}

namespace {

// A write to a pipe whose reader has gone, or past the file-size limit (ulimit -f), raises
// its signal in the writer, from the writer itself: that write fails instead, as an ignored
// signal would have it. The same signal sent by another process ends this one as it would
// have.
void EndOnlyBySignalsFromOutside(int Signal, siginfo_t* Info, void* /*Context*/)
{
    if (Info->si_code == SI_USER && Info->si_pid == getpid())
        return;
    std::signal(Signal, SIG_DFL);
    raise(Signal); // delivered once this handler returns
}

} // namespace

void OpenClosedStandardDescriptors()
{
    // Each takes its own number, the lowest free one, since the ones below are open by now.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    struct sigaction failedWrite = {};
    failedWrite.sa_sigaction = EndOnlyBySignalsFromOutside;
    failedWrite.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&failedWrite.sa_mask);
    for (const int signal : {SIGPIPE, SIGXFSZ})
        sigaction(signal, &failedWrite, nullptr);
}

namespace {

char OwnName[] = "protractor";
char* WithOwnName[] = {OwnName, nullptr};

// The option's name without its dashes, where Argument is one of the toolkit's options that
// take their value as the next argument, with one dash or two; else nothing.
std::string_view OptionWithValue(std::string_view Argument)
{
    const std::size_t dashes = Argument.starts_with("--") ? 2 : Argument.starts_with('-');
    const std::string_view name = Argument.substr(dashes);
    for (const std::string_view option :
         {"display", "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "style", "stylesheet", "session", "title", "name",
          "visual", "geometry", "qwindowscreen"})
        if (dashes > 0 && name == option)
            return name;
    return {};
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

// The device pixel ratios that Value of the setting Name gives on its own: one, or for
// QT_SCREEN_SCALE_FACTORS ("factor;..." or "screen=factor;...") one a screen; nothing where
// Value is malformed. A font resolution of 96 is a ratio of 1.
std::optional<std::vector<double>> Ratios(std::string_view Name, std::string_view Value)
{
    const bool perScreen = Name == "QT_SCREEN_SCALE_FACTORS";
    const double unit = Name.ends_with("DPI") || Name.ends_with("dpi") ? 96 : 1;
    std::vector<double> ratios;
    for (std::size_t begin = 0, end = 0; end != Value.npos; begin = end + 1) {
        end = perScreen ? Value.find(';', begin) : Value.npos;
        std::string_view entry = Value.substr(begin, end == Value.npos ? end : end - begin);
        if (perScreen && entry.find('=') != entry.npos)
            entry.remove_prefix(entry.find('=') + 1);
        if (perScreen && entry.empty())
            continue;
        entry.remove_prefix(std::min(entry.find_first_not_of(" \t\n"), entry.size()));
        entry.remove_suffix(entry.size() - (entry.find_last_not_of(" \t\n") + 1));
        double value = 0;
        const auto [at, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        if (entry.empty() || error != std::errc() || at != entry.data() + entry.size() ||
            !std::isfinite(value) || value <= 0 ||
            (Name == "QT_FONT_DPI" && value != std::floor(value)))
            return std::nullopt;
        ratios.push_back(value / unit);
    }
    return ratios;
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
    char* value = nullptr; // stays null where there is no such resource
    if (resources != nullptr)
        xcb_xrm_resource_get_string(resources, "Xft.dpi", nullptr, &value);
    const auto dpi = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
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

std::string KeepAProgramName(int& Argc, char**& Argv)
{
    if (Argc < 1 || Argv == nullptr) {
        Argc = 1;
        Argv = WithOwnName;
    }
    std::string_view name = Argv[0] != nullptr ? Argv[0] : "";
    name.remove_prefix(name.rfind('/') == name.npos ? 0 : name.rfind('/') + 1);
    // The toolkit names the window's class by that file name: with none ("", "/usr/bin/"),
    // the window would have no class at all.
    if (name.empty()) {
        Argv[0] = OwnName;
        return OwnName;
    }
    return ShownValue(name, 40);
}

std::optional<int> AnswerCommandLine(int Argc, const char* const* Argv, std::string_view Version,
                                     std::FILE* Out)
{
    std::string text;
    for (int i = 1; i < Argc && text.empty(); ++i) {
        const std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        if (argument == "--help" || argument == "-h")
            text = Usage;
        else if (argument == "--version")
            text.append("protractor ").append(Version).append("\n");
        i += OptionWithValue(argument).empty() ? 0 : 1;
    }
    if (text.empty())
        return std::nullopt;
    if (std::fwrite(text.data(), 1, text.size(), Out) == text.size() && std::fflush(Out) == 0)
        return 0;
    std::fprintf(stderr, "protractor: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name)
{
    std::string value;
    for (int i = 1; i + 1 < Argc; ++i)
        if (OptionWithValue(Argv[i] != nullptr ? Argv[i] : "") == Name && Argv[i + 1] != nullptr)
            value = Argv[++i];
    return value;
}

void SayOnStandardError(std::string_view Text)
{
    while (!Text.empty()) {
        const ssize_t wrote = write(STDERR_FILENO, Text.data(), Text.size());
        if (wrote <= 0 && errno != EINTR)
            break;
        Text.remove_prefix(static_cast<std::size_t>(std::max(wrote, ssize_t{0})));
    }
}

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
        for (const double other : others)
            if (const double total = ratio * other; total < 1 || total > 4) {
                char problem[128];
                std::snprintf(problem, sizeof problem, "a device pixel ratio of %.3g %s", total,
                              total < 1 ? "leaves pixels that no pointer can reach (the least is 1)"
                                        : "makes the window larger than a screen can hold (the "
                                          "most is 4)");
                return problem;
            }
    return std::nullopt;
}

void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv)
{
    // The ratios of a usable setting; an unusable one is named, and dropped as Drop says.
    const auto read = [Program](const char* Name, const char* Value,
                                std::initializer_list<double> Others, auto Drop) {
        const auto problem = Value ? ScaleSettingProblem(Name, Value, Others) : std::nullopt;
        if (problem) {
            SayOnStandardError(std::string(Program) + ": ignoring " + Name + "=" +
                               ShownValue(Value) + ": " + *problem + "\n");
            Drop();
        }
        return Value && !problem ? Ratios(Name, Value) : std::nullopt;
    };
    const auto unset = [](const char* Name) { return [Name] { unsetenv(Name); }; };
    // The font resolution: QT_FONT_DPI, or else the desktop's, which an unusable one
    // overrules.
    auto ratios = read("QT_FONT_DPI", std::getenv("QT_FONT_DPI"), {1}, unset("QT_FONT_DPI"));
    if (!ratios && OnX11(Argc, Argv)) {
        const auto xft = XftDpi(ToolkitOption(Argc, Argv, "display"));
        ratios = read("Xft.dpi", xft ? xft->c_str() : nullptr, {1},
                      [] { setenv("QT_FONT_DPI", "96", 1); });
    }
    std::vector<double> all = ratios.value_or(std::vector<double>{1});
    // A screen's own factor stands in for the font resolution's ratio on that screen.
    const auto screens = read("QT_SCREEN_SCALE_FACTORS", std::getenv("QT_SCREEN_SCALE_FACTORS"),
                              {1}, unset("QT_SCREEN_SCALE_FACTORS"));
    if (screens)
        all.insert(all.end(), screens->begin(), screens->end());
    const auto [least, most] = std::minmax_element(all.begin(), all.end());
    read("QT_SCALE_FACTOR", std::getenv("QT_SCALE_FACTOR"), {*least, *most},
         unset("QT_SCALE_FACTOR"));
}

} // namespace platform
