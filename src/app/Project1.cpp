// SPDX-License-Identifier: MIT
// The entry point: what the program needs of the shell and the desktop, then the main window.
#include "MAINICON.xpm"
#include "Unit1.h"
#include "platform/Start.h"
#include "platform/WindowPlace.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QPixmap>

int main(int argc, char* argv[]) {
    platform::Start(argc, argv, PROTRACTOR_VERSION);
    // The window class and desktop id, by which desktops match the window to its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("Protractor"));
    QGuiApplication::setDesktopFileName(QStringLiteral(PROTRACTOR_APP_ID));
    // The accessibility bridge's warnings tell a user nothing to mend; QT_LOGGING_RULES
    // still shows them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
    forms::TApplication application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap(MAINICON)));
    try {
        forms::Application->CreateForm(Form1);
        platform::KeepOnScreen(*Form1);
        forms::Application->Run();
    } catch (...) {
        forms::Application->HandleException();
        return 1; // a start that failed says so in its exit code too
    }
    return 0;
}
