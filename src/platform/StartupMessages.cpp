// SPDX-License-Identifier: MIT
#include "StartupMessages.h"

#include "ShellInput.h"

#include <QLibraryInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// The address space a start is given at least: a start took 102 to 104 MiB under a limit.
constexpr long LeastMemoryKiB = 128 * 1024;

// What the toolkit's lines during a failed start tell, each read from one mark in them.
struct Said
{
    std::string missing;          // plugins asked for, not installed: "a", "b"
    std::set<std::string> failed; // installed, could not start
    std::string available;
    bool xTried = false, waylandTried = false, waylandBroke = false, outOfFiles = false,
         noThread = false;
};

// The text between the double quotes after Mark, where Line holds Mark.
std::optional<std::string> QuotedAfter(std::string_view Line, std::string_view Mark)
{
    const std::size_t open = Line.find('"', std::min(Line.find(Mark), Line.size()));
    const std::size_t close = open == Line.npos ? open : Line.find('"', open + 1);
    if (close == Line.npos)
        return std::nullopt;
    return std::string(Line.substr(open + 1, close - open - 1));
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
        const auto missing = QuotedAfter(line, "Could not find the Qt platform plugin");
        const auto failed = QuotedAfter(line, "Could not load the Qt platform plugin");
        if (missing)
            said.missing.append(said.missing.empty() ? "\"" : ", \"")
                .append(ShownValue(*missing))
                .append("\"");
        else if (failed)
            said.failed.insert(*failed);
        else if (const std::size_t at = line.find(Available); at != line.npos)
            said.available = ShownValue(line.substr(at + Available.size()), 200);
        for (const auto& [mark, flag] : marks)
            said.*flag = said.*flag || line.find(mark) != line.npos;
    }
    return said;
}

bool starting = true;
std::string programName;
StartFacts facts;
std::string messages; // what the start said, for the one line, up to 256 KiB

// The dynamic loader's own reason why an installed platform plugin could not be loaded.
void AskTheLoader(const std::set<std::string>& Failed)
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
    std::string said(512, '\0');
    said.resize(
        static_cast<std::size_t>(std::max(read(words[0], said.data(), said.size()), ssize_t{0})));
    for (const int fd : {standardError, words[0], words[1]})
        close(fd);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        facts.missingScreen = screen;
    else if (error != 0)
        facts.xRefusal = said.substr(0, said.find_last_not_of(" \n\r\t") + 1);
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
    if (starting && messages.size() < 256 * 1024)
        messages.append(text.constData(), static_cast<std::size_t>(text.size()));
    // The toolkit gives up here, for want of a display: the one way it ends on its own.
    if (Type == QtFatalMsg && starting)
        ExplainAndExit();
    SayOnStandardError({text.constData(), static_cast<std::size_t>(text.size())});
    // A thread the toolkit could not start is one it waits for forever (the session bus's,
    // under a tight memory limit).
    if (starting && Message.contains(QLatin1String("Thread creation error")))
        ExplainAndExit();
}

} // namespace

void WatchStartupMessages(const std::string& Program, int Argc, char** Argv)
{
    programName = Program;
    facts.displayOption = ToolkitOption(Argc, Argv, "display");
    facts.displayVariable = qEnvironmentVariable("DISPLAY").toStdString();
    facts.waylandVariable = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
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
    messages = std::string();
}

std::string ExplainFailedStart(std::string_view Messages, const StartFacts& Facts)
{
    const Said said = Read(Messages);
    const auto limit = [](long Value, const std::string& Before, const std::string& After) {
        return Value > 0 ? " (the " + Before + std::to_string(Value) + After + ")" : std::string();
    };
    if (Facts.tooLittleMemory)
        return "cannot start: the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
               " KiB, below the " + std::to_string(LeastMemoryKiB) +
               " KiB a start takes (see ulimit -v)";
    if (said.noThread)
        return "cannot start: no thread could be started" +
               limit(Facts.memoryLimitKiB, "memory limit is ", " KiB, see ulimit -v");
    if (said.outOfFiles || Facts.outOfFiles)
        return "cannot start: too many open files" +
               limit(Facts.fileLimit, "limit is ", ", see ulimit -n");

    std::string reasons;
    int count = 0;
    const auto add = [&](const std::string& Reason) {
        reasons.append(count++ == 0 ? "" : "; ").append(Reason);
    };
    if (!said.missing.empty()) {
        const std::string& shown = said.available;
        add("no Qt platform plugin " + said.missing + " is installed (available: " +
            shown.substr(0, shown.size() - shown.ends_with('.')) + ")");
    }
    for (const std::string& name : said.failed) {
        const auto error = Facts.pluginLoadErrors.find(name);
        if (error != Facts.pluginLoadErrors.end())
            add("the Qt platform plugin \"" + ShownValue(name) +
                "\" could not be loaded: " + ShownValue(error->second, 200));
        else if (name != "xcb" && !name.starts_with("wayland"))
            add("the Qt platform plugin \"" + ShownValue(name) + "\" could not start");
    }
    const std::string wayland = "WAYLAND_DISPLAY=" + ShownValue(Facts.waylandVariable);
    if (said.waylandBroke)
        add("the Wayland compositor at " + wayland + " closed the connection");
    else if (said.waylandTried)
        add(Facts.waylandVariable.empty() ? "no compositor answers, and WAYLAND_DISPLAY is not set"
                                          : "no compositor answers at " + wayland);
    const std::string x = Facts.displayOption.empty()
                              ? "DISPLAY=" + ShownValue(Facts.displayVariable)
                              : "-display " + ShownValue(Facts.displayOption);
    if (said.xTried)
        add(!Facts.xRefusal.empty() ? "the X server at " + x + " refused authorisation: \"" +
                                          ShownValue(Facts.xRefusal) + "\""
            : Facts.missingScreen >= 0
                ? "the X server at " + x + " has no screen " + std::to_string(Facts.missingScreen)
            : Facts.displayOption.empty() && Facts.displayVariable.empty()
                ? (said.waylandTried ? "DISPLAY is not set"
                                     : "neither DISPLAY nor WAYLAND_DISPLAY is set")
                : "no X server answers at " + x);
    if (reasons.empty())
        add("no platform plugin could start");
    return (!said.missing.empty() && count == 1 ? "cannot start: " : "cannot open a display: ") +
           reasons;
}

} // namespace platform
