// SPDX-License-Identifier: MIT
#include "StartupMessages.h"

#include "ShellInput.h"

#include <QFontDatabase>
#include <QLibraryInfo>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace platform {
namespace {

// What the toolkit's lines during a failed start tell, each read from one mark in them.
struct Said
{
    std::vector<std::string> missing; // plugins asked for, not installed
    std::vector<std::string> failed;  // installed, could not start
    std::string available;
    bool xTried = false, waylandTried = false, waylandBroke = false, outOfFiles = false,
         noThread = false;
};

// The text between the double quotes after Mark, where Line holds Mark.
bool QuotedAfter(std::string_view Line, std::string_view Mark, std::string& Quoted)
{
    const std::size_t at = Line.find(Mark);
    const std::size_t open = at == Line.npos ? at : Line.find('"', at + Mark.size());
    const std::size_t close = open == Line.npos ? open : Line.find('"', open + 1);
    if (close == Line.npos)
        return false;
    Quoted = Line.substr(open + 1, close - open - 1);
    return true;
}

Said Read(std::string_view Messages)
{
    Said said;
    const std::pair<std::string_view, bool Said::*> marks[] = {
        {"could not connect to display", &Said::xTried},
        {"Failed to create wl_display", &Said::waylandTried},
        {"The Wayland connection broke", &Said::waylandBroke},
        {"Too many open files", &Said::outOfFiles},
        {"Thread creation error", &Said::noThread}};
    constexpr std::string_view Available = "Available platform plugins are: ";
    for (std::string_view rest = Messages; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        std::string plugin;
        if (QuotedAfter(line, "Could not find the Qt platform plugin", plugin))
            said.missing.push_back(plugin);
        else if (QuotedAfter(line, "Could not load the Qt platform plugin", plugin) &&
                 std::find(said.failed.begin(), said.failed.end(), plugin) == said.failed.end())
            said.failed.push_back(plugin);
        else if (const std::size_t at = line.find(Available); at != line.npos)
            said.available = ShownValue(line.substr(at + Available.size()), 200);
        for (const auto& [mark, flag] : marks)
            said.*flag = said.*flag || line.find(mark) != line.npos;
    }
    return said;
}

std::string Joined(const std::vector<std::string>& Items)
{
    std::string text;
    for (const std::string& item : Items)
        text.append(text.empty() ? "" : "; ").append(item);
    return text;
}

QtMessageHandler previousHandler = nullptr;
std::string programName;
StartFacts facts;
std::string messages;                            // what the start said, for the one line
constexpr std::size_t MostMessages = 256 * 1024; // past that, the rest is only printed

// The dynamic loader's own reason why an installed platform plugin could not be loaded.
void AskTheLoader(const std::vector<std::string>& Failed)
{
    const std::string folder =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/";
    for (const std::string& name : Failed)
        for (const std::string& file : {"libq" + name + ".so", "libq" + name + "-generic.so"}) {
            const std::string path = folder + file;
            if (access(path.c_str(), F_OK) != 0)
                continue;
            if (void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL))
                dlclose(plugin);
            else if (const char* error = dlerror())
                // "path: library: cannot open shared object file: ..." names the library.
                facts.pluginLoadErrors[name] = std::string_view(error).starts_with(path + ": ")
                                                   ? error + path.size() + 2
                                                   : error;
            break;
        }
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
    close(standardError);
    close(words[1]);
    char said[512];
    const ssize_t got = read(words[0], said, sizeof said);
    close(words[0]);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        facts.missingScreen = screen;
    else if (error != 0 && got > 0)
        facts.xRefusal.assign(said, static_cast<std::size_t>(got));
    facts.xRefusal.erase(facts.xRefusal.find_last_not_of(" \n\r\t") + 1);
}

// Whether fewer than Needed more files can be opened.
bool OutOfFiles(int Needed)
{
    std::array<int, 16> opened{};
    int count = 0;
    while (count < Needed &&
           (opened[static_cast<std::size_t>(count)] = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0)
        ++count;
    const bool out = count < Needed && (errno == EMFILE || errno == ENFILE);
    for (int i = 0; i < count; ++i)
        close(opened[static_cast<std::size_t>(i)]);
    return out;
}

[[noreturn]] void ExplainAndExit()
{
    facts.outOfFiles = facts.outOfFiles || OutOfFiles(1);
    if (rlimit limit{}; getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.fileLimit = static_cast<long>(limit.rlim_cur);
    if (rlimit limit{}; getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.memoryLimitKiB = static_cast<long>(limit.rlim_cur / 1024);
    const Said said = Read(messages);
    AskTheLoader(said.failed);
    if (said.xTried)
        AskTheXServer();
    SayOnStandardError(programName + ": " + ExplainFailedStart(messages, facts) + "\n");
    std::_Exit(1);
}

void Handler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    const QByteArray text = (qFormatLogMessage(Type, Context, Message) + u'\n').toLocal8Bit();
    if (messages.size() < MostMessages)
        messages.append(text.constData(), static_cast<std::size_t>(text.size()));
    // The toolkit gives up here, for want of a display: the one way it ends on its own.
    if (Type == QtFatalMsg)
        ExplainAndExit();
    SayOnStandardError({text.constData(), static_cast<std::size_t>(text.size())});
    // A thread the toolkit could not start is one it waits for forever (the session bus's,
    // under a tight memory limit).
    if (Message.contains(QLatin1String("Thread creation error")))
        ExplainAndExit();
}

} // namespace

void WatchStartupMessages(const std::string& Program, int Argc, char** Argv)
{
    programName = Program;
    facts.displayOption = ToolkitOption(Argc, Argv, "display");
    facts.displayVariable = qEnvironmentVariable("DISPLAY").toStdString();
    facts.waylandVariable = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    previousHandler = qInstallMessageHandler(Handler);
    // The toolkit's start takes a dozen descriptors (the display connection, wake-up
    // pipes, the session bus); where the limit leaves fewer, a library it starts would end
    // the process with a trap and no word of use.
    facts.outOfFiles = OutOfFiles(16);
    // Under a memory limit below what a start takes (about 100 MiB of address space), the
    // toolkit fails part-way, and waits forever for some of what failed (a thread, a keymap).
    rlimit memory{};
    facts.tooLittleMemory = getrlimit(RLIMIT_AS, &memory) == 0 && memory.rlim_cur < LeastMemory;
    if (facts.outOfFiles || facts.tooLittleMemory)
        ExplainAndExit();
}

void StartupDone()
{
    qInstallMessageHandler(previousHandler);
    messages = std::string();
}

std::string ExplainFailedStart(std::string_view Messages, const StartFacts& Facts)
{
    Said said = Read(Messages);
    if (Facts.tooLittleMemory)
        return "cannot start: the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
               " KiB, below the " + std::to_string(LeastMemory / 1024) +
               " KiB a start takes (see ulimit -v)";
    if (said.noThread)
        return "cannot start: no thread could be started" +
               (Facts.memoryLimitKiB > 0
                    ? " (the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
                          " KiB, see ulimit -v)"
                    : std::string());
    if (said.outOfFiles || Facts.outOfFiles)
        return "cannot start: too many open files" +
               (Facts.fileLimit > 0
                    ? " (the limit is " + std::to_string(Facts.fileLimit) + ", see ulimit -n)"
                    : std::string());

    std::vector<std::string> reasons;
    if (!said.missing.empty()) {
        std::string names;
        for (const std::string& name : said.missing)
            names.append(names.empty() ? "" : ", ").append('"' + ShownValue(name) + '"');
        if (said.available.ends_with('.'))
            said.available.pop_back();
        reasons.push_back("no Qt platform plugin " + names +
                          " is installed (available: " + said.available + ")");
    }
    for (const std::string& name : said.failed) {
        const auto error = Facts.pluginLoadErrors.find(name);
        if (error != Facts.pluginLoadErrors.end())
            reasons.push_back("the Qt platform plugin \"" + ShownValue(name) +
                              "\" could not be loaded: " + ShownValue(error->second, 200));
        else if (name != "xcb" && !name.starts_with("wayland"))
            reasons.push_back("the Qt platform plugin \"" + ShownValue(name) +
                              "\" could not start");
    }
    const std::string wayland = "WAYLAND_DISPLAY=" + ShownValue(Facts.waylandVariable);
    if (said.waylandBroke)
        reasons.push_back("the Wayland compositor at " + wayland + " closed the connection");
    else if (said.waylandTried)
        reasons.push_back(Facts.waylandVariable.empty()
                              ? "no compositor answers, and WAYLAND_DISPLAY is not set"
                              : "no compositor answers at " + wayland);
    const std::string x = Facts.displayOption.empty()
                              ? "DISPLAY=" + ShownValue(Facts.displayVariable)
                              : "-display " + ShownValue(Facts.displayOption);
    if (said.xTried) {
        if (!Facts.xRefusal.empty())
            reasons.push_back("the X server at " + x + " refused authorisation: \"" +
                              ShownValue(Facts.xRefusal) + "\"");
        else if (Facts.missingScreen >= 0)
            reasons.push_back("the X server at " + x + " has no screen " +
                              std::to_string(Facts.missingScreen));
        else if (!Facts.displayOption.empty() || !Facts.displayVariable.empty())
            reasons.push_back("no X server answers at " + x);
        else
            reasons.push_back(said.waylandTried ? "DISPLAY is not set"
                                                : "neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (reasons.empty())
        reasons.push_back("no platform plugin could start");
    const bool pluginMissing = !said.missing.empty() && reasons.size() == 1;
    return (pluginMissing ? "cannot start: " : "cannot open a display: ") + Joined(reasons);
}

void SayWhenThereAreNoFonts(const char* Program)
{
    // After the window is shown: its first paint reads the fonts anyway, so asking then
    // costs the start nothing.
    QTimer::singleShot(0, [Program] {
        // With no font, the toolkit still lists its own generic names, and nothing else.
        // Asking for the list loads no font, which resolving one would.
        const QStringList families = QFontDatabase::families();
        if (std::all_of(families.begin(), families.end(), [](const QString& family) {
                return family == QLatin1String("Sans Serif") || family == QLatin1String("Serif") ||
                       family == QLatin1String("Monospace");
            }))
            SayOnStandardError(std::string(Program) +
                               ": no fonts were found, so no text can be shown; install "
                               "fonts-dejavu-core, which gives the default face\n");
    });
}

} // namespace platform
