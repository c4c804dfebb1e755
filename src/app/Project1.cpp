// SPDX-License-Identifier: MIT
// The entry point: creates the main window, runs the message loop until it is closed, and
// shows any error that reaches this far. What the program needs of the desktop is arranged
// here, around the form: a start that explains itself, and a window all on the screen.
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

// Once the window is shown, says in one line when fontconfig offers no font at all (every
// text would be empty boxes), naming the package of the default face. The window stays.
void SayWhenThereAreNoFonts(const std::string& Program)
{
    // The window's first paint reads the fonts anyway, so asking after it costs the start
    // nothing. With no font, the toolkit lists only its own generic names; asking for the
    // list loads no font, which resolving one would.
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
    // What the shell handed over, made whole before anything opens a file.
    platform::OpenClosedStandardDescriptors();
    const std::string program = platform::KeepAProgramName(argc, argv);
    // --help and --version are answered at once: no display, no toolkit.
    if (const auto status = platform::AnswerCommandLine(argc, argv, PROTRACTOR_VERSION, stdout))
        return *status;
    // The class half of the window class (protractor/Protractor), by which desktops match
    // the window to its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("Protractor"));
    // Ties the window to its launcher and icons where the desktop asks by id (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(PROTRACTOR_APP_ID));
    platform::DropUnusableScaleSettings(program.c_str(), argc, argv);
    // From before the toolkit looks for a display until the window is built.
    platform::WatchStartupMessages(program, argc, argv);
    // The accessibility bridge's warnings tell a user nothing to mend: Qt 6.11's, for one,
    // warns each time at-spi2-core 2.62 asks it for a method it lacks. QT_LOGGING_RULES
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
        // A start-up that failed says so in its exit code too.
        forms::Application->HandleException();
        return 1;
    }
    return 0;
}
