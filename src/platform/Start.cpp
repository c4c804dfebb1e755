// SPDX-License-Identifier: MIT
#include "Start.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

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

std::map<std::string, std::string> options; // the toolkit's, by name: the last of each given

// The platforms the toolkit tries, in order: those -platform, else QT_QPA_PLATFORM lists, in
// lower case without ":options"; where neither names one, Wayland in a Wayland session, then X.
QStringList AskedPlatforms()
{
    const std::string& option = options["platform"];
    QStringList names;
    for (const QString& entry :
         (option.empty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : QString::fromStdString(option))
             .toLower()
             .split(u';'))
        if (!entry.section(u':', 0, 0).isEmpty())
            names.append(entry.section(u':', 0, 0));
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
    return !names.empty() ? names : wayland ? QStringList{"wayland", "xcb"} : QStringList{"xcb"};
}

// The loader's error for Name's plugin, empty where it loads; nothing where no file has the
// toolkit's name for it (libqNAME.so, libqwayland-generic.so) in the folder asked, or Qt's own.
std::optional<std::string> LoadError(const QString& Name)
{
    for (const QString& folder : {qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"),
                                  QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms"})
        for (const char* end : {".so", "-generic.so"})
            if (const std::string path = (folder + "/libq" + Name + end).toStdString();
                !folder.isEmpty() && !Name.contains(u'/') && access(path.c_str(), F_OK) == 0)
                return dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL) != nullptr ? "" : dlerror();
    return std::nullopt;
}

// What becomes of a connection to the X server at Display, named X in the line. One that
// refuses has libxcb write its words: caught here, they tell only that it answered.
std::string XServer(const std::string& Display, const std::string& X)
{
    int words[2] = {-1, -1}, screen = 0;
    const int standardError = dup(STDERR_FILENO);
    if (pipe2(words, O_NONBLOCK) == 0)
        dup2(words[1], STDERR_FILENO);
    const int error = xcb_connection_has_error(xcb_connect(Display.c_str(), &screen));
    dup2(standardError, STDERR_FILENO);
    char byte = 0;
    return error == 0 ? "the X server at " + X + " answers, but Qt could not start on it"
           : error == XCB_CONN_CLOSED_INVALID_SCREEN
               ? "the X server at " + X + " has no screen " + std::to_string(screen)
           : read(words[0], &byte, 1) == 1 ? "the X server at " + X + " refused the connection"
                                           : "no X server answers at " + X;
}

// Passes each message on at once. A fatal one before a platform is up is the toolkit giving
// up for want of a display: only then do the program's own checks look for the cause.
void PassOn(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type != QtFatalMsg || !QGuiApplication::platformName().isEmpty()) {
        std::fputs(qPrintable(qFormatLogMessage(Type, Context, Message) + u'\n'), stderr);
        return;
    }
    const std::string& option = options["display"];
    const std::string x = option.empty() ? qEnvironmentVariable("DISPLAY").toStdString() : option;
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    std::string reasons;
    bool anyPlugin = false; // where none is installed, no display was tried
    for (const QString& name : AskedPlatforms()) {
        const std::optional<std::string> error = LoadError(name);
        const std::string plugin = "Qt platform plugin \"" + ShownValue(name.toStdString()) + "\"";
        const std::string reason =
            !error            ? "no " + plugin + " is installed"
            : !error->empty() ? "the " + plugin + " could not be loaded: " + ShownValue(*error, 200)
            : name.startsWith(u"wayland")
                ? "no compositor answers at " +
                      (wayland.empty() ? "wayland-0" : "WAYLAND_DISPLAY=" + ShownValue(wayland))
            : name != u"xcb" ? "the " + plugin + " could not start"
            : x.empty()      ? "DISPLAY is not set"
                        : XServer(x, (option.empty() ? "DISPLAY=" : "-display ") + ShownValue(x));
        anyPlugin = anyPlugin || error;
        if (reasons.find(reason) == std::string::npos) // Wayland's two plugins say the same
            reasons.append(reasons.empty() ? "" : "; ").append(reason);
    }
    std::fprintf(stderr, "protractor: cannot %s: %s\n", anyPlugin ? "open a display" : "start",
                 reasons.c_str());
    std::_Exit(1); // a start that failed says so in its exit status too
}

} // namespace

void Start(int Argc, const char* const* Argv, std::string_view Version)
{
    // Each takes its own number, the lowest free one, since the ones below are open by now.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    std::signal(SIGPIPE, SIG_IGN); // a write to a vanished reader just fails
    if (const auto status = ReadCommandLine(Argc, Argv, Version, stdout))
        std::exit(*status);
    // Where every platform asked needs a display and none is named, the toolkit would fail in
    // lines that mislead.
    if (options["display"].empty() && qEnvironmentVariable("DISPLAY").isEmpty() &&
        qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty() &&
        std::ranges::all_of(AskedPlatforms(), [](const QString& name) {
            return name == u"xcb" || name.startsWith(u"wayland");
        })) {
        std::fputs(
            "protractor: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
            stderr);
        std::exit(1);
    }
    qInstallMessageHandler(PassOn);
}

std::optional<int> ReadCommandLine(int Argc, const char* const* Argv, std::string_view Version,
                                   std::FILE* Out)
{
    constexpr std::string_view WithValues = " display platform platformpluginpath platformtheme "
                                            "plugin style stylesheet session title name visual "
                                            "geometry qwindowicon qwindowtitle qwindowgeometry "
                                            "qwindowscreen ";
    std::string text;
    for (int i = 1; i < Argc && text.empty(); ++i) {
        const std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        const std::string name(
            argument.substr(argument.starts_with("--") ? 2 : argument.starts_with('-')));
        if (argument == "--help" || argument == "-h")
            text = Usage;
        else if (argument == "--version")
            text.append("protractor ").append(Version).append("\n");
        else if (argument.starts_with('-') && WithValues.find(" " + name + " ") != WithValues.npos)
            options[name] = i + 1 < Argc && Argv[i + 1] != nullptr ? Argv[++i] : "";
    }
    if (text.empty())
        return std::nullopt;
    if (std::fwrite(text.data(), 1, text.size(), Out) == text.size() && std::fflush(Out) == 0)
        return 0;
    std::fprintf(stderr, "protractor: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

std::string ShownValue(std::string_view Value, std::size_t Limit)
{
    std::string shown;
    for (const unsigned char byte : Value.substr(0, Limit)) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, byte == '\\' ? "\\\\" : "\\x%02x", byte);
        shown += byte >= 0x20 && byte < 0x7f && byte != '\\' ? std::string(1, char(byte)) : escaped;
    }
    return Value.size() > Limit ? shown + "..." : shown;
}

} // namespace platform
