#include "StartupGuard.h"

#include "StartupFailure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A message of the toolkit's, kept with its context until it can be shown.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

struct GuardState
{
    QByteArray programName = "protractor";
    QtMessageHandler previousHandler = nullptr;
    int realStderr = -1; // standard error while the held-back copy stands in for it
    int heldStderr = -1;
    std::vector<HeldMessage> held;
    StartupFailure failure;
};

GuardState& State()
{
    static GuardState state;
    return state;
}

void HoldBackStandardError()
{
    GuardState& state = State();
    std::fflush(stderr);
    state.heldStderr = memfd_create("protractor-startup-stderr", MFD_CLOEXEC);
    state.realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (state.heldStderr < 0 || state.realStderr < 0 || dup2(state.heldStderr, STDERR_FILENO) < 0) {
        // Without a place to hold it, standard error just stays as it is.
        if (state.heldStderr >= 0)
            close(state.heldStderr);
        if (state.realStderr >= 0)
            close(state.realStderr);
        state.heldStderr = state.realStderr = -1;
    }
}

// Puts the real standard error back; returns the held-back copy, to read or close.
int RestoreStandardError()
{
    GuardState& state = State();
    std::fflush(stderr);
    if (state.realStderr >= 0) {
        dup2(state.realStderr, STDERR_FILENO);
        close(state.realStderr);
        state.realStderr = -1;
    }
    const int held = state.heldStderr;
    state.heldStderr = -1;
    return held;
}

void PassOn(int Held)
{
    if (Held < 0)
        return;
    char buffer[4096];
    lseek(Held, 0, SEEK_SET);
    for (ssize_t got; (got = read(Held, buffer, sizeof buffer)) > 0;)
        if (write(STDERR_FILENO, buffer, static_cast<std::size_t>(got)) != got)
            break;
    close(Held);
}

[[noreturn]] void ExplainAndExit()
{
    GuardState& state = State();
    const int held = RestoreStandardError();
    if (held >= 0)
        close(held);
    std::fprintf(stderr, "%s: %s\n", state.programName.constData(),
                 state.failure.Explain().c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message)
{
    GuardState& state = State();
    state.failure.Observe(message.toStdString());
    if (type == QtFatalMsg)
        ExplainAndExit();
    state.held.push_back(
        {type, context.category, context.file, context.function, context.line, message});
}

std::string Variable(const char* Name)
{
    const char* value = std::getenv(Name);
    return value != nullptr ? value : "";
}

} // namespace

StartupGuard::StartupGuard(int Argc, char** Argv)
{
    GuardState& state = State();
    if (Argc > 0 && Argv[0] != nullptr && *Argv[0] != '\0') {
        const char* slash = std::strrchr(Argv[0], '/');
        state.programName = slash != nullptr ? slash + 1 : Argv[0];
    }
    for (int i = 1; i + 1 < Argc; ++i)
        if (std::strcmp(Argv[i], "-display") == 0 || std::strcmp(Argv[i], "--display") == 0)
            state.failure.displayOption = Argv[i + 1];
    state.failure.displayVariable = Variable("DISPLAY");
    state.failure.waylandVariable = Variable("WAYLAND_DISPLAY");
    HoldBackStandardError();
    state.previousHandler = qInstallMessageHandler(StartupMessageHandler);
}

StartupGuard::~StartupGuard()
{
    Release(); // where the toolkit's start threw instead of aborting
}

void StartupGuard::Release()
{
    GuardState& state = State();
    if (state.previousHandler == nullptr)
        return; // released already
    qInstallMessageHandler(state.previousHandler);
    state.previousHandler = nullptr;
    const int held = RestoreStandardError();
    for (const HeldMessage& m : state.held) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    state.held.clear();
    PassOn(held);
}

} // namespace platform
