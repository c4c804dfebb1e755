// SPDX-License-Identifier: MIT
#include "StartupMessages.h"

#include "ShellInput.h"

#include <QDir>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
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

bool starting = true;
std::string programName;
QString pluginFolder; // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH
StartFacts facts;

// Finds each platform asked for by the keys in the metadata of the plugins in the toolkit's
// folders (the first that has it is the one the toolkit loads), and asks the dynamic loader
// why it does not load.
void AskThePluginFolders()
{
    QStringList available;
    for (const QString& folder :
         {pluginFolder, QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms"})
        for (const QFileInfo& file :
             folder.isEmpty() ? QFileInfoList() : QDir(folder).entryInfoList(QDir::Files))
            for (const auto& key :
                 QPluginLoader(file.filePath()).metaData()[u"MetaData"][u"Keys"].toArray()) {
                available.append(key.toString());
                for (StartFacts::Platform& platform : facts.platforms)
                    if (!platform.loadError &&
                        key.toString().toLower().toStdString() == platform.name) {
                        const std::string path = file.filePath().toStdString();
                        void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
                        // "path: library: cannot open shared object file: ..." names the library.
                        const std::string error = plugin ? dlclose(plugin), "" : dlerror();
                        platform.loadError =
                            error.substr(error.starts_with(path + ": ") ? path.size() + 2 : 0);
                    }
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

// Whether a compositor takes a connection at the socket that WAYLAND_DISPLAY names: a path,
// or a name in XDG_RUNTIME_DIR ("wayland-0" where it is not set).
bool CompositorAnswers()
{
    const std::string name = facts.waylandVariable.empty() ? "wayland-0" : facts.waylandVariable;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = name.starts_with('/') || !runtime ? name : runtime + ("/" + name);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    if (!path.starts_with('/') || path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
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
    const int file = Needed > 0 ? open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    if (file < 0)
        return Needed > 0 && (errno == EMFILE || errno == ENFILE);
    const bool out = OutOfFiles(Needed - 1);
    close(file);
    return out;
}

// Whether a thread starts now, as the toolkit starts one: with the default stack.
bool AThreadStarts()
{
    pthread_t thread{};
    if (pthread_create(
            &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
        return false;
    pthread_join(thread, nullptr);
    return true;
}

[[noreturn]] void ExplainAndExit()
{
    facts.outOfFiles = facts.outOfFiles || OutOfFiles(1);
    facts.fileLimit = Limit(RLIMIT_NOFILE, 1);
    if (!facts.outOfFiles && !facts.tooLittleMemory && !facts.noThread) {
        AskThePluginFolders();
        // Only where the toolkit asked it: a server that never answers would hold the start.
        if (std::ranges::any_of(facts.platforms, [](auto& p) { return p.name == "xcb"; }))
            AskTheXServer();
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
    // A warning may tell of a thread that could not start, which the toolkit would then wait
    // for forever (the session bus's, under a tight memory limit): asked, not read.
    if (starting && Type != QtDebugMsg && Type != QtInfoMsg && !AThreadStarts()) {
        facts.noThread = true;
        ExplainAndExit();
    }
}

} // namespace

void WatchStartupMessages(const std::string& Program, int Argc, char** Argv)
{
    programName = Program;
    facts.displayOption = ToolkitOption(Argc, Argv, "display");
    facts.displayVariable = qEnvironmentVariable("DISPLAY").toStdString();
    facts.waylandVariable = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    const std::string folder = ToolkitOption(Argc, Argv, "platformpluginpath");
    pluginFolder = folder.empty() ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                  : QString::fromStdString(folder);
    for (const std::string& name : AskedPlatforms(ToolkitOption(Argc, Argv, "platform"),
                                                  qgetenv("QT_QPA_PLATFORM").toStdString(),
                                                  qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                                      qgetenv("XDG_SESSION_TYPE") == "wayland"))
        facts.platforms.push_back({name, std::nullopt});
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
        if (const std::string name(entry.begin(), std::ranges::find(entry, ':')); !name.empty())
            names.push_back(QString::fromStdString(name).toLower().toStdString());
    using Names = std::vector<std::string>;
    return !names.empty() ? names : WaylandSession ? Names{"wayland", "xcb"} : Names{"xcb"};
}

std::string ExplainFailedStart(const StartFacts& Facts)
{
    if (Facts.tooLittleMemory)
        return "cannot start: the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
               " KiB, below the " + std::to_string(LeastMemoryKiB) +
               " KiB a start takes (see ulimit -v)";
    if (Facts.noThread)
        return "cannot start: no thread could be started" +
               (Facts.memoryLimitKiB > 0
                    ? " (the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
                          " KiB, see ulimit -v)"
                    : "");
    if (Facts.outOfFiles)
        return "cannot start: too many open files" +
               (Facts.fileLimit > 0
                    ? " (the limit is " + std::to_string(Facts.fileLimit) + ", see ulimit -n)"
                    : "");
    const std::string x = Facts.displayOption.empty()
                              ? "DISPLAY=" + ShownValue(Facts.displayVariable)
                              : "-display " + ShownValue(Facts.displayOption);
    const std::string server = "the X server at " + x;
    const bool noX = Facts.displayOption.empty() && Facts.displayVariable.empty(),
               noWayland = Facts.waylandVariable.empty();
    const std::string wayland =
        noWayland ? "wayland-0" : "WAYLAND_DISPLAY=" + ShownValue(Facts.waylandVariable);
    std::string missing, reasons;
    const auto add = [&](const std::string& reason) { // each once: wayland-egl's is wayland's
        if (("; " + reasons + "; ").find("; " + reason + "; ") == std::string::npos)
            reasons.append(reasons.empty() ? "" : "; ").append(reason);
    };
    for (const auto& [name, loadError] : Facts.platforms)
        if (!loadError)
            missing.append(missing.empty() ? "\"" : ", \"").append(ShownValue(name)).append("\"");
        else if (!loadError->empty())
            add("the Qt platform plugin \"" + ShownValue(name) +
                "\" could not be loaded: " + ShownValue(*loadError, 200));
        else if (name.starts_with("wayland"))
            add(Facts.compositorAnswers
                    ? "a compositor answers at " + wayland + ", but Qt could not start on it"
                : !noWayland ? "no compositor answers at " + wayland
                : noX        ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                             : "no compositor answers, and WAYLAND_DISPLAY is not set");
        else if (name != "xcb")
            add("the Qt platform plugin \"" + ShownValue(name) + "\" could not start");
        else
            add(!Facts.xRefusal.empty()
                    ? server + " refused authorisation: \"" + ShownValue(Facts.xRefusal) + "\""
                : Facts.missingScreen >= 0
                    ? server + " has no screen " + std::to_string(Facts.missingScreen)
                : Facts.xAnswers ? server + " answers, but Qt could not start on it"
                : !noX           ? "no X server answers at " + x
                : noWayland      ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                 : "DISPLAY is not set");
    if (!missing.empty())
        missing = "no Qt platform plugin " + missing +
                  " is installed (available: " + Facts.available + ")";
    // Only plugins that are not there: no display was tried.
    return (reasons.empty() ? "cannot start: " : "cannot open a display: ") +
           (missing.empty() || reasons.empty() ? missing + reasons : missing + "; " + reasons);
}

} // namespace platform
