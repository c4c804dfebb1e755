// SPDX-License-Identifier: MIT
#include "StartupGuard.h"

#include "ProgramName.h"
#include "ShownValue.h"
#include "StartupFailure.h"
#include "X11Screens.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

// Sanitizers call this back before they end the process; absent from other builds.
extern "C" void __sanitizer_set_death_callback(void (*Callback)()) __attribute__((weak));

namespace platform {
namespace {

// The signals whose default action ends the process; each passes on what was held, then
// ends it as before. One the process ignores (SIGHUP under nohup) stays ignored.
constexpr std::array<int, 15> FatalSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGABRT,
                                           SIGBUS,  SIGFPE,  SIGSEGV, SIGPIPE, SIGALRM,
                                           SIGTERM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

// Plain data, read from signal handlers: no allocation, no locks.
struct GuardState
{
    volatile sig_atomic_t holding = 0; // standard error is the held stream
    int realStderr = -1;               // standard error as it was
    int held = -1;                     // the held stream, a memory file
    struct sigaction previous[std::size(FatalSignals)] = {};
    bool handled[std::size(FatalSignals)] = {};
    char programName[64] = "protractor";
};

GuardState state;
QtMessageHandler previousHandler = nullptr;
bool guarding = false;
StartFacts facts;

// Writes all of Size bytes, or as much as the descriptor takes; says whether all went.
// Async-signal-safe.
bool WriteAll(int Fd, const char* Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t wrote = write(Fd, Data, Size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false; // closed, full, no reader, or past a file-size limit
        Data += wrote;
        Size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// The fatal signals, as a set to block while the held text is passed on.
sigset_t FatalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : FatalSignals)
        sigaddset(&set, signal);
    return set;
}

// Copies the held stream to standard error. Async-signal-safe; a pipe without a reader
// does not end the process meanwhile.
void CopyHeld(int Held, int To)
{
    struct sigaction ignore = {}, pipe = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &pipe);
    char buffer[4096];
    lseek(Held, 0, SEEK_SET);
    for (ssize_t got; (got = read(Held, buffer, sizeof buffer)) > 0;)
        WriteAll(To, buffer, static_cast<std::size_t>(got));
    sigaction(SIGPIPE, &pipe, nullptr);
}

// Puts standard error back and passes on what was held. Async-signal-safe, and safe to
// call again: only the first call does anything.
void StopHolding()
{
    if (!state.holding)
        return;
    state.holding = 0;
    dup2(state.realStderr, STDERR_FILENO);
    CopyHeld(state.held, STDERR_FILENO);
}

void RestoreSignals()
{
    for (std::size_t i = 0; i < FatalSignals.size(); ++i)
        if (state.handled[i]) {
            state.handled[i] = false;
            sigaction(FatalSignals[i], &state.previous[i], nullptr);
        }
}

void OnFatalSignal(int Signal, siginfo_t* Info, void* /*Context*/)
{
    const int saved = errno;
    // The held stream is a file, so a file-size limit stops it: the kernel says so with
    // SIGXFSZ from the process itself. Holding ends there, and the start goes on.
    if (Signal == SIGXFSZ && state.holding && Info != nullptr && Info->si_code == SI_USER &&
        Info->si_pid == getpid()) {
        StopHolding();
        errno = saved;
        return;
    }
    StopHolding();
    RestoreSignals();
    errno = saved;
    // Delivered again once this handler returns, as it would have been without the guard.
    raise(Signal);
}

void OnExitOrDeath()
{
    StopHolding();
}

std::string HeldText()
{
    std::string text;
    if (state.held < 0)
        return text;
    char buffer[4096];
    lseek(state.held, 0, SEEK_SET);
    for (ssize_t got; (got = read(state.held, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// The dynamic loader's own reason why an installed platform plugin could not be loaded,
// for each plugin the toolkit says it found but could not load.
void AskTheLoader(const std::string& Held)
{
    const std::string folder =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/";
    constexpr std::string_view Mark = "Could not load the Qt platform plugin \"";
    for (std::size_t at = Held.find(Mark); at != std::string::npos; at = Held.find(Mark, at + 1)) {
        const std::size_t start = at + Mark.size();
        const std::string name = Held.substr(start, Held.find('"', start) - start);
        for (const std::string& file : {"libq" + name + ".so", "libq" + name + "-generic.so"}) {
            const std::string path = folder + file;
            if (access(path.c_str(), F_OK) != 0)
                continue;
            if (void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
                dlclose(plugin);
            } else if (const char* error = dlerror()) {
                std::string reason = error;
                // "path: library: cannot open shared object file: ..." names the library.
                if (reason.starts_with(path + ": "))
                    reason.erase(0, path.size() + 2);
                facts.pluginLoadErrors[name] = reason;
            }
            break;
        }
    }
}

bool OutOfFiles()
{
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe >= 0) {
        close(probe);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

[[noreturn]] void ExplainAndExit()
{
    facts.outOfFiles = OutOfFiles();
    if (rlimit limit{}; getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.fileLimit = static_cast<long>(limit.rlim_cur);
    const std::string held = HeldText();
    AskTheLoader(held);
    facts.missingScreen =
        MissingX11Screen(facts.displayOption.empty() ? facts.displayVariable : facts.displayOption);
    const Explanation why = ExplainFailedStart(held, facts);
    const bool showHeld = !why.causeKnown || qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");

    // Standard error as it was, then the line, then what was held where it is wanted.
    const sigset_t fatal = FatalSet();
    sigprocmask(SIG_BLOCK, &fatal, nullptr);
    state.holding = 0;
    if (state.realStderr >= 0)
        dup2(state.realStderr, STDERR_FILENO);
    std::signal(SIGPIPE, SIG_IGN); // a reader that went away: the exit code still says it
    std::fprintf(stderr, "%s: %s\n", state.programName, why.line.c_str());
    std::fflush(stderr);
    if (showHeld && state.held >= 0)
        CopyHeld(state.held, STDERR_FILENO);
    std::_Exit(1);
}

void HeldMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    // Into the same stream as raw writes, as the toolkit's own handler would print it.
    const QByteArray text = (qFormatLogMessage(Type, Context, Message) + u'\n').toLocal8Bit();
    std::fflush(stderr);
    const auto size = static_cast<std::size_t>(text.size());
    const bool holding = state.holding;
    if (!WriteAll(STDERR_FILENO, text.constData(), size) && holding) {
        // Holding cannot go on (a file-size limit, a full memory file): what was held is
        // passed on, then this message, in order.
        StopHolding();
        WriteAll(STDERR_FILENO, text.constData(), size);
    }
    if (Type == QtFatalMsg)
        ExplainAndExit(); // the toolkit found no display: the one way it aborts on its own
}

std::string Variable(const char* Name)
{
    const char* value = std::getenv(Name);
    return value != nullptr ? value : "";
}

void HoldStandardError()
{
    // A closed standard error stays closed: there is nothing to hold back for.
    if (fcntl(STDERR_FILENO, F_GETFD) < 0)
        return;
    std::fflush(stderr);
    state.held = memfd_create("protractor-startup-stderr", MFD_CLOEXEC);
    state.realStderr = state.held >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (state.realStderr < 0 || dup2(state.held, STDERR_FILENO) < 0) {
        if (state.held >= 0)
            close(state.held);
        if (state.realStderr >= 0)
            close(state.realStderr);
        state.held = state.realStderr = -1;
        return;
    }
    state.holding = 1;

    // While a handler passes on the held text, the other fatal signals wait.
    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    action.sa_mask = FatalSet();
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) {
        if (sigaction(FatalSignals[i], nullptr, &state.previous[i]) != 0 ||
            state.previous[i].sa_handler == SIG_IGN)
            continue;
        state.handled[i] = sigaction(FatalSignals[i], &action, nullptr) == 0;
    }
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(OnExitOrDeath); // exit() from a library during the start
        if (__sanitizer_set_death_callback != nullptr)
            __sanitizer_set_death_callback(OnExitOrDeath);
    }
}

} // namespace

StartupGuard::StartupGuard(int Argc, char** Argv)
{
    std::snprintf(state.programName, sizeof state.programName, "%s",
                  ProgramName(Argc > 0 ? Argv[0] : nullptr).c_str());
    for (int i = 1; i + 1 < Argc; ++i)
        if (std::strcmp(Argv[i], "-display") == 0 || std::strcmp(Argv[i], "--display") == 0)
            facts.displayOption = Argv[i + 1];
    facts.displayVariable = Variable("DISPLAY");
    facts.waylandVariable = Variable("WAYLAND_DISPLAY");
    HoldStandardError();
    previousHandler = qInstallMessageHandler(HeldMessageHandler);
    guarding = true;
}

StartupGuard::~StartupGuard()
{
    Release(); // where the toolkit's start threw instead of aborting
}

void StartupGuard::Release()
{
    if (!guarding)
        return;
    guarding = false;
    qInstallMessageHandler(previousHandler);
    std::fflush(stderr);
    // A signal now waits until the held text is passed on, then acts as it would have.
    const sigset_t fatal = FatalSet();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &fatal, &before);
    StopHolding();
    RestoreSignals();
    if (state.held >= 0)
        close(state.held);
    if (state.realStderr >= 0)
        close(state.realStderr);
    state.held = state.realStderr = -1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

} // namespace platform
