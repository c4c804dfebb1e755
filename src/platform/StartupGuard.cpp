// SPDX-License-Identifier: MIT
#include "StartupGuard.h"

#include "HeldStandardError.h"
#include "ProgramName.h"
#include "StartupFacts.h"
#include "StartupFailure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

QtMessageHandler previousHandler = nullptr;
bool guarding = false;
std::string programName = "protractor";
StartFacts facts;

[[noreturn]] void ExplainAndExit()
{
    const std::string held = held_stderr::Text();
    GatherFailedStartFacts(facts, held);
    const Explanation why = ExplainFailedStart(held, facts);
    // Where the cause is not known, the user needs what was held after the line.
    const bool showHeld = !why.causeKnown || qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
    held_stderr::ExitWith(programName + ": " + why.line, showHeld);
}

void HeldMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    // Into the same stream as raw writes, as the toolkit's own handler would print it.
    const QByteArray text = (qFormatLogMessage(Type, Context, Message) + u'\n').toLocal8Bit();
    held_stderr::Write(text.constData(), static_cast<std::size_t>(text.size()));
    if (Type == QtFatalMsg)
        ExplainAndExit(); // the toolkit found no display: the one way it aborts on its own
}

std::string Variable(const char* Name)
{
    const char* value = std::getenv(Name);
    return value != nullptr ? value : "";
}

} // namespace

StartupGuard::StartupGuard(int Argc, char** Argv)
{
    programName = ProgramName(Argc > 0 ? Argv[0] : nullptr);
    for (int i = 1; i + 1 < Argc; ++i)
        if (std::strcmp(Argv[i], "-display") == 0 || std::strcmp(Argv[i], "--display") == 0)
            facts.displayOption = Argv[i + 1];
    facts.displayVariable = Variable("DISPLAY");
    facts.waylandVariable = Variable("WAYLAND_DISPLAY");
    held_stderr::Hold();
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
    held_stderr::End();
}

} // namespace platform
