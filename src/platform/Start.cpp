// SPDX-License-Identifier: MIT
#include "Start.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

constexpr std::string_view Usage =
    "Usage: protractor [OPTION]...\n"
    "Measure the angle of a line against the horizontal. Click \"1\" or \"2\", then release\n"
    "the mouse over the drawing area to place that point; the window shows both points'\n"
    "coordinates and the angle in degrees or radians.\n\n"
    "Options:\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "  -display DISPLAY     open the window on this X display (default: $DISPLAY)\n"
    "  -platform NAME       use this display system: xcb (X11) or wayland\n"
    "  -style NAME          draw the controls in this style, for example Fusion\n\n"
    "The manual: man protractor\n";

std::map<QString, QString> options; // the toolkit's, by name: the last of each given

[[noreturn]] void Fail(const std::string& Line) // with exit status 1, as a failed start
{
    std::fprintf(stderr, "protractor: %s\n", Line.c_str());
    std::_Exit(1);
}

// The platforms the toolkit tries, in order: those -platform, else QT_QPA_PLATFORM lists, in
// lower case without ":options"; where neither names one, Wayland in a Wayland session, then X.
QStringList AskedPlatforms() {
    const QString& option = options["platform"];
    const QStringList names = (option.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : option)
                                  .toLower()
                                  .split(QRegularExpression(":[^;]*|;"), Qt::SkipEmptyParts);
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
    return !names.empty() ? names : wayland ? QStringList{"wayland", "xcb"} : QStringList{"xcb"};
}

// The loader's error for Name's plugin, empty where it loads; nothing where Qt's plugin folder
// lacks the file the toolkit names it by (libqNAME.so, libqwayland-generic.so).
std::optional<std::string> LoadError(const QString& Name) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libq";
    for (const char* end : {".so", "-generic.so"})
        if (const std::string path = (folder + Name + end).toStdString();
            !Name.contains(u'/') && access(path.c_str(), F_OK) == 0)
            return dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL) != nullptr ? "" : dlerror();
    return std::nullopt;
}

// What becomes of a connection to the X server at Display, named X in the line. One that
// refuses has libxcb write its words: caught here, they tell only that it answered.
std::string XServer(const std::string& Display, const std::string& X) {
    int words[2] = {-1, -1}, screen = 0; // screen: the one the display name asks for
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

// Passes each message on at once; a fatal one before a platform is up ends a failed start.
void PassOn(QtMsgType Type, const QMessageLogContext& Where, const QString& Text) {
    if (Type != QtFatalMsg || !QGuiApplication::platformName().isEmpty())
        return void(std::fputs(qPrintable(qFormatLogMessage(Type, Where, Text) + '\n'), stderr));
    const QString& flag = options["display"];
    const std::string x = (flag.isEmpty() ? qEnvironmentVariable("DISPLAY") : flag).toStdString();
    const std::string named = (flag.isEmpty() ? "DISPLAY=" : "-display ") + ShownValue(x);
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    const std::string at = wayland.empty() ? "wayland-0" : "WAYLAND_DISPLAY=" + ShownValue(wayland);
    std::string reasons;
    for (const QString& name : AskedPlatforms()) {
        const std::optional<std::string> error = LoadError(name);
        const std::string plugin = "Qt platform plugin \"" + ShownValue(name.toStdString()) + "\"";
        reasons += (reasons.empty() ? "" : "; ") +
                   (!error ? "no " + plugin + " is installed"
                    : !error->empty()
                        ? "the " + plugin + " could not be loaded: " + ShownValue(*error, 200)
                    : name.startsWith(u"wayland") ? "no compositor answers at " + at
                    : name != u"xcb"              ? "the " + plugin + " could not start"
                    : x.empty()                   ? "DISPLAY is not set"
                                                  : XServer(x, named));
    }
    Fail("cannot open a display: " + reasons);
}

} // namespace

void Start(int Argc, const char* const* Argv, std::string_view Version) {
    // Each takes its own number, the lowest free one, since the ones below are open by now.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    std::signal(SIGPIPE, SIG_IGN); // a write to a vanished reader just fails
    // --help, -h or --version answered, no value of a toolkit option taken for one; values kept.
    const QRegularExpression withValue("^--?(display|platform|platformpluginpath|platformtheme|"
                                       "plugin|style|stylesheet|session|title|name|visual|"
                                       "geometry|qwindow(icon|title|geometry|screen))$");
    std::string text;
    for (int i = 1; i < Argc && text.empty(); ++i) {
        const std::string_view argument = Argv[i];
        if (argument == "--help" || argument == "-h")
            text = Usage;
        else if (argument == "--version")
            text.append("protractor ").append(Version).append("\n");
        else if (const auto match = withValue.match(Argv[i]); match.hasMatch())
            options[match.captured(1)] = i + 1 < Argc ? QString::fromLocal8Bit(Argv[++i]) : "";
    }
    if (!text.empty() && (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0))
        Fail("cannot write to standard output: " + qt_error_string(errno).toStdString());
    if (!text.empty())
        std::exit(0);
    // No display named, and each platform asked needs one: said before the toolkit misleads.
    if (options["display"].isEmpty() && qEnvironmentVariable("DISPLAY").isEmpty() &&
        qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty() &&
        AskedPlatforms().filter(QRegularExpression("^(?!xcb$|wayland)")).isEmpty())
        Fail("cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    qInstallMessageHandler(PassOn);
}

std::string ShownValue(std::string_view Value, std::size_t Limit) {
    std::string shown;
    for (const unsigned char byte : Value.substr(0, Limit)) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, byte == '\\' ? "\\\\" : "\\x%02x", byte);
        shown += byte >= 0x20 && byte < 0x7f && byte != '\\' ? std::string(1, char(byte)) : escaped;
    }
    return Value.size() > Limit ? shown + "..." : shown;
}

} // namespace platform
