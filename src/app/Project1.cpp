// SPDX-License-Identifier: MIT
// The entry point: what the program needs of the desktop, then the main window.
#include "MAINICON.xpm"
#include "Unit1.h"
#include "forms/Forms.h"
#include "platform/Platform.h"

#include <QFontDatabase>
#include <QIcon>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <string>

namespace {

// Once the window shows, says in one line where fontconfig offers no font at all.
void SayWhenThereAreNoFonts(const std::string& Program)
{
    // With no font, the toolkit lists only its generic names; listing loads no font.
    QTimer::singleShot(0, [Program] {
        const QStringList families = QFontDatabase::families();
        const QStringList generic{QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                  QStringLiteral("Monospace")};
        if (std::all_of(families.begin(), families.end(),
                        [&generic](const QString& family) { return generic.contains(family); }))
            platform::SayOnStandardError(Program +
                                         ": no fonts were found, so no text can be shown; "
                                         "install fonts-dejavu-core, which gives the default "
                                         "face\n");
    });
}

} // namespace

int main(int argc, char* argv[])
{
    platform::OpenClosedStandardDescriptors();
    const std::string program = platform::KeepAProgramName(argc, argv);
    if (const auto status = platform::AnswerCommandLine(argc, argv, PROTRACTOR_VERSION, stdout))
        return *status;
    // The window class and desktop id, by which desktops match the window to its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("Protractor"));
    QGuiApplication::setDesktopFileName(QStringLiteral(PROTRACTOR_APP_ID));
    platform::DropUnusableScaleSettings(program.c_str(), argc, argv);
    platform::WatchStartupMessages(program, argc, argv);
    // The accessibility bridge's warnings tell a user nothing to mend; QT_LOGGING_RULES
    // still shows them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
    forms::TApplication application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap(MAINICON)));
    try {
        forms::Application->CreateForm(Form1);
        SayWhenThereAreNoFonts(program);
        platform::KeepOnScreen(*Form1);
        platform::StartupDone();
        forms::Application->Run();
    } catch (...) {
        forms::Application->HandleException();
        return 1; // a start that failed says so in its exit code too
    }
    return 0;
}
