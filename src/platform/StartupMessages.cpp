// SPDX-License-Identifier: MIT
#include "StartupMessages.h"

#include "ShellInput.h"

#include <QDir>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <ranges>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// The address space a start is given at least: a start took 102 to 104 MiB under a limit.
constexpr long LeastMemoryKiB = 128 * 1024;

// Whether Name is or begins with Prefix, whatever the case of its letters.
bool Names(const std::string& Name, const QString& Prefix, bool Whole = true)
{
    const QString name = QString::fromStdString(Name);
    return Whole ? name.compare(Prefix, Qt::CaseInsensitive) == 0
                 : name.startsWith(Prefix, Qt::CaseInsensitive);
}

bool starting = true;
std::string programName, pluginFolder; // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH
StartFacts facts;

// Each platform asked for: installed where a plugin in the toolkit's plugin folders has its
// name among the keys of its metadata, and the dynamic loader's own reason where that plugin
// does not load. The first plugin with the name is the one the toolkit loads.
void AskThePluginFolders()
{
    QStringList available;
    const QString folders[] = {QString::fromStdString(pluginFolder),
                               QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms"};
    for (const QString& folder : folders)
        for (const QFileInfo& file :
             folder.isEmpty() ? QFileInfoList() : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonArray keys =
                QPluginLoader(file.filePath()).metaData()[u"MetaData"][u"Keys"].toArray();
            for (const auto& key : keys)
                for (StartFacts::Platform& platform : facts.platforms)
                    if (!platform.installed && Names(platform.name, key.toString())) {
                        platform.installed = true;
                        const std::string path = file.filePath().toStdString();
                        if (void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL))
                            dlclose(plugin);
                        else if (const char* error = dlerror())
                            // "path: library: cannot open shared object file: ..."
                            platform.loadError = std::string_view(error).starts_with(path + ": ")
                                                     ? error + path.size() + 2
                                                     : error;
                    }
            for (const auto& key : keys)
                available.append(key.toString());
        }
    available.removeDuplicates();
    facts.available = ShownValue(available.join(", ").toStdString(), 200);
}

// Connects to the X display once more: a server that answers but lacks the screen asked
// for, or refuses the connection in words of its own, which libxcb writes to standard error
// and which are caught here for the one line.
void AskTheXServer()
{
    const std::string& name =
        facts.displayOption.empty() ? facts.displayVariable : facts.displayOption;
    int words[2];
    if (name.empty() || pipe2(words, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    const int standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    dup2(words[1], STDERR_FILENO);
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    dup2(standardError, STDERR_FILENO);
    std::string said(512, '\0');
    said.resize(
        static_cast<std::size_t>(std::max(read(words[0], said.data(), said.size()), ssize_t{0})));
    for (const int fd : {standardError, words[0], words[1]})
        close(fd);
    facts.xAnswers = error == 0;
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        facts.missingScreen = screen;
    else if (error != 0)
        facts.xRefusal = said.substr(0, said.find_last_not_of(" \n\r\t") + 1);
}

// Whether a compositor takes a connection to the socket that WAYLAND_DISPLAY names: a path,
// or a name in XDG_RUNTIME_DIR ("wayland-0" where it is not set).
bool CompositorAnswers()
{
    const std::string& name = facts.waylandVariable.empty() ? "wayland-0" : facts.waylandVariable;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = name.starts_with('/') ? name
                             : runtime != nullptr  ? std::string(runtime) + "/" + name
                                                   : std::string();
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return answers;
}

// The process's limit on Resource, in Units; 0 where there is none.
long Limit(int Resource, rlim_t Unit)
{
    rlimit value{};
    return getrlimit(Resource, &value) == 0 && value.rlim_cur != RLIM_INFINITY
               ? static_cast<long>(value.rlim_cur / Unit)
               : 0L;
}

// Whether fewer than Needed more files can be opened.
bool OutOfFiles(int Needed)
{
    if (Needed == 0)
        return false;
    const int file = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno == EMFILE || errno == ENFILE;
    const bool out = OutOfFiles(Needed - 1);
    close(file);
    return out;
}

[[noreturn]] void ExplainAndExit()
{
    facts.outOfFiles = facts.outOfFiles || OutOfFiles(1);
    facts.fileLimit = Limit(RLIMIT_NOFILE, 1);
    if (!facts.outOfFiles && !facts.tooLittleMemory) {
        AskThePluginFolders();
        for (const StartFacts::Platform& platform : facts.platforms)
            if (Names(platform.name, "xcb"))
                AskTheXServer();
            else if (Names(platform.name, "wayland", false))
                facts.compositorAnswers = CompositorAnswers();
    }
    SayOnStandardError(programName + ": " + ExplainFailedStart(facts) + "\n");
    std::_Exit(1);
}

void Handler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    // The toolkit gives up here, for want of a display: the one way it ends on its own.
    if (Type == QtFatalMsg && starting)
        ExplainAndExit();
    const QByteArray text = (qFormatLogMessage(Type, Context, Message) + u'\n').toLocal8Bit();
    SayOnStandardError({text.constData(), static_cast<std::size_t>(text.size())});
}

} // namespace

void WatchStartupMessages(const std::string& Program, int Argc, char** Argv)
{
    programName = Program;
    facts.displayOption = ToolkitOption(Argc, Argv, "display");
    facts.displayVariable = qEnvironmentVariable("DISPLAY").toStdString();
    facts.waylandVariable = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    pluginFolder = ToolkitOption(Argc, Argv, "platformpluginpath");
    if (pluginFolder.empty())
        pluginFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").toStdString();
    for (const std::string& name : AskedPlatforms(ToolkitOption(Argc, Argv, "platform"),
                                                  qgetenv("QT_QPA_PLATFORM").toStdString(),
                                                  qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                                      qgetenv("XDG_SESSION_TYPE") == "wayland"))
        facts.platforms.push_back({name, false, ""});
    qInstallMessageHandler(Handler);
    // A start takes a dozen descriptors; with fewer left, a library the toolkit starts would
    // end the process with a trap and no word of use.
    facts.outOfFiles = OutOfFiles(16);
    // With less memory than a start takes, the toolkit fails part-way, and then waits forever
    // for some of what failed (a thread, a keymap).
    facts.memoryLimitKiB = Limit(RLIMIT_AS, 1024);
    facts.tooLittleMemory = facts.memoryLimitKiB > 0 && facts.memoryLimitKiB < LeastMemoryKiB;
    if (facts.outOfFiles || facts.tooLittleMemory)
        ExplainAndExit();
}

void StartupDone()
{
    starting = false;
}

std::vector<std::string> AskedPlatforms(std::string_view Option, std::string_view Variable,
                                        bool WaylandSession)
{
    std::vector<std::string> names;
    for (const auto entry : std::views::split(Option.empty() ? Variable : Option, ';'))
        if (const std::string_view name(entry.begin(), entry.end());
            !name.empty() && name[0] != ':')
            names.emplace_back(name.substr(0, name.find(':')));
    if (names.empty() && WaylandSession)
        names = {"wayland", "xcb"};
    else if (names.empty())
        names = {"xcb"};
    return names;
}

std::string ExplainFailedStart(const StartFacts& Facts)
{
    if (Facts.tooLittleMemory)
        return "cannot start: the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
               " KiB, below the " + std::to_string(LeastMemoryKiB) +
               " KiB a start takes (see ulimit -v)";
    if (Facts.outOfFiles)
        return "cannot start: too many open files" +
               (Facts.fileLimit > 0
                    ? " (the limit is " + std::to_string(Facts.fileLimit) + ", see ulimit -n)"
                    : std::string());

    std::string missing, reasons;
    const auto add = [&](const std::string& Reason) {
        reasons.append(reasons.empty() ? "" : "; ").append(Reason);
    };
    const bool waylandAsked = std::ranges::any_of(
        Facts.platforms, [](const auto& P) { return Names(P.name, "wayland", false); });
    bool xSaid = false, waylandSaid = false; // each display system's reason once
    for (const auto& [name, installed, loadError] : Facts.platforms) {
        const std::string plugin = "the Qt platform plugin \"" + ShownValue(name) + "\"";
        if (!installed)
            missing.append(missing.empty() ? "\"" : ", \"").append(ShownValue(name)).append("\"");
        else if (!loadError.empty())
            add(plugin + " could not be loaded: " + ShownValue(loadError, 200));
        else if (Names(name, "wayland", false)) {
            const std::string at = Facts.waylandVariable.empty()
                                       ? "wayland-0"
                                       : "WAYLAND_DISPLAY=" + ShownValue(Facts.waylandVariable);
            if (!std::exchange(waylandSaid, true))
                add(Facts.compositorAnswers
                        ? "a compositor answers at " + at + ", but " + plugin + " could not start"
                    : Facts.waylandVariable.empty()
                        ? "no compositor answers, and WAYLAND_DISPLAY is not set"
                        : "no compositor answers at " + at);
        } else if (!Names(name, "xcb"))
            add(plugin + " could not start");
        else if (!std::exchange(xSaid, true)) {
            const std::string x = Facts.displayOption.empty()
                                      ? "DISPLAY=" + ShownValue(Facts.displayVariable)
                                      : "-display " + ShownValue(Facts.displayOption);
            add(!Facts.xRefusal.empty() ? "the X server at " + x + " refused authorisation: \"" +
                                              ShownValue(Facts.xRefusal) + "\""
                : Facts.missingScreen >= 0 ? "the X server at " + x + " has no screen " +
                                                 std::to_string(Facts.missingScreen)
                : Facts.xAnswers
                    ? "the X server at " + x + " answers, but " + plugin + " could not start"
                : !Facts.displayOption.empty() || !Facts.displayVariable.empty()
                    ? "no X server answers at " + x
                : Facts.waylandVariable.empty() && !waylandAsked
                    ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                    : "DISPLAY is not set");
        }
    }
    if (!missing.empty())
        missing = "no Qt platform plugin " + missing +
                  " is installed (available: " + Facts.available + ")";
    // Only a plugin that is not there: no display was tried.
    if (reasons.empty() && !missing.empty())
        return "cannot start: " + missing;
    return "cannot open a display: " + (reasons.empty()   ? "no platform plugin could start"
                                        : missing.empty() ? reasons
                                                          : missing + "; " + reasons);
}

} // namespace platform
