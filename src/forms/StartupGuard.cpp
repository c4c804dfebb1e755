/*
 * Swaps in a Qt message handler that turns a fatal message into one line on standard error and
 * exit code 1. The constructor keeps the program name and the displaced handler in file-level
 * variables, since the handler is a plain function with no object to reach; Release puts the
 * displaced one back.
 */
#include "StartupGuard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace forms {
namespace {

QtMessageHandler previousHandler = nullptr;
QByteArray programName = "protractor";

void ExplainAndExit()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray reason;
    // Unset and empty read the same here; with both variables set, DISPLAY is the one named.
    if (display.isEmpty() && wayland.isEmpty())
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    else if (!display.isEmpty())
        reason = "no X server answers at DISPLAY=" + display;
    else
        reason = "no compositor answers at WAYLAND_DISPLAY=" + wayland;
    std::fprintf(stderr, "%s: cannot open a display: %s\n", programName.constData(),
                 reason.constData());
    std::fflush(stderr);
    // Skips static destructors and exit handlers, as Qt is still in the middle of reporting its
    // message.
    std::_Exit(1);
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message)
{
    if (type == QtFatalMsg)
        ExplainAndExit();
    // The platform plugins' own complaints lead up to that abort; the one line says it all.
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0)
        return;
    if (message.startsWith(QLatin1String("Could not load the Qt platform plugin")))
        return;
    previousHandler(type, context, message);
}

} // namespace

StartupGuard::StartupGuard(const char* ProgramPath)
{
    if (ProgramPath != nullptr && *ProgramPath != '\0') {
        const char* slash = std::strrchr(ProgramPath, '/');
        // "/opt/bin/tool" gives "tool"; a path without a slash is kept whole.
        programName = slash != nullptr ? slash + 1 : ProgramPath;
    }
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
}

void StartupGuard::Release()
{
    qInstallMessageHandler(previousHandler);
}

} // namespace forms
