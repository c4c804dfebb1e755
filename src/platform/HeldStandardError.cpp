// SPDX-License-Identifier: MIT
#include "HeldStandardError.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Sanitizers call this back before they end the process; absent from other builds.
extern "C" void __sanitizer_set_death_callback(void (*Callback)()) __attribute__((weak));

namespace platform::held_stderr {
namespace {

// The signals whose default action ends the process.
constexpr std::array<int, 15> FatalSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGABRT,
                                           SIGBUS,  SIGFPE,  SIGSEGV, SIGPIPE, SIGALRM,
                                           SIGTERM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

// Plain data, read from signal handlers: no allocation, no locks.
struct State
{
    volatile sig_atomic_t holding = 0; // standard error is the held stream
    int realStderr = -1;               // standard error as it was
    int held = -1;                     // the held stream, a memory file
    struct sigaction previous[std::size(FatalSignals)] = {};
    bool handled[std::size(FatalSignals)] = {};
};

State state;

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

// Copies the held stream to To. Async-signal-safe; a pipe without a reader does not end
// the process meanwhile.
void CopyHeld(int To)
{
    struct sigaction ignore = {}, pipe = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &pipe);
    char buffer[4096];
    lseek(state.held, 0, SEEK_SET);
    for (ssize_t got; (got = read(state.held, buffer, sizeof buffer)) > 0;)
        WriteAll(To, buffer, static_cast<std::size_t>(got));
    sigaction(SIGPIPE, &pipe, nullptr);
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
    // SIGXFSZ from the process itself. Holding ends there, and the process goes on.
    if (Signal == SIGXFSZ && state.holding && Info != nullptr && Info->si_code == SI_USER &&
        Info->si_pid == getpid()) {
        PassOn();
        errno = saved;
        return;
    }
    PassOn();
    RestoreSignals();
    errno = saved;
    // Delivered again once this handler returns, as it would have been without holding.
    raise(Signal);
}

void OnExitOrDeath()
{
    PassOn();
}

} // namespace

void Hold()
{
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
        std::atexit(OnExitOrDeath);
        if (__sanitizer_set_death_callback != nullptr)
            __sanitizer_set_death_callback(OnExitOrDeath);
    }
}

void PassOn()
{
    if (!state.holding)
        return;
    state.holding = 0;
    dup2(state.realStderr, STDERR_FILENO);
    CopyHeld(STDERR_FILENO);
}

void End()
{
    std::fflush(stderr);
    // A signal now waits until the held text is passed on, then acts as it would have.
    const sigset_t fatal = FatalSet();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &fatal, &before);
    PassOn();
    RestoreSignals();
    if (state.held >= 0)
        close(state.held);
    if (state.realStderr >= 0)
        close(state.realStderr);
    state.held = state.realStderr = -1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void Write(const char* Data, std::size_t Size)
{
    std::fflush(stderr);
    const bool holding = state.holding;
    if (!WriteAll(STDERR_FILENO, Data, Size) && holding) {
        PassOn();
        WriteAll(STDERR_FILENO, Data, Size);
    }
}

std::string Text()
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

void ExitWith(const std::string& Line, bool ThenHeld)
{
    const sigset_t fatal = FatalSet();
    sigprocmask(SIG_BLOCK, &fatal, nullptr);
    state.holding = 0;
    if (state.realStderr >= 0)
        dup2(state.realStderr, STDERR_FILENO);
    std::signal(SIGPIPE, SIG_IGN); // a reader that went away: the exit code still says it
    std::fprintf(stderr, "%s\n", Line.c_str());
    std::fflush(stderr);
    if (ThenHeld && state.held >= 0)
        CopyHeld(STDERR_FILENO);
    std::_Exit(1);
}

} // namespace platform::held_stderr
