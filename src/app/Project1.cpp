// SPDX-License-Identifier: MIT
// The entry point: creates the main window, runs the message loop until it is closed, and
// shows any error that reaches this far. What the program needs of the desktop is arranged
// here, around the form: a start that explains itself, and a window all on the screen.
#include "MAINICON.xpm"
#include "Unit1.h"
#include "forms/TApplication.h"
#include "platform/ShellInput.h"
#include "platform/StartupMessages.h"
#include "platform/WindowPlace.h"

#include <QIcon>
#include <QPixmap>
#include <string>

int main(int argc, char* argv[])
{
    // What the shell handed over, made whole before anything opens a file.
    platform::OpenClosedStandardDescriptors();
    platform::KeepAProgramName(argc, argv);
    const std::string program = platform::ProgramName(argv[0]);
    // --help and --version are answered at once: no display, no toolkit.
    if (const auto request = platform::ReadCommandLine(argc, argv);
        request != platform::CommandLineRequest::Run)
        return platform::Answer(request, PROTRACTOR_VERSION, stdout);
    // The class half of the window class (protractor/Protractor), by which desktops match
    // the window to its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("Protractor"));
    // Ties the window to its launcher and icons where the desktop asks by id (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(PROTRACTOR_APP_ID));
    platform::DropUnusableScaleSettings(program.c_str(), argc, argv);
    // From before the toolkit looks for a display until the window is built.
    platform::WatchStartupMessages(program, argc, argv);
    forms::TApplication application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap(MAINICON)));
    try {
        forms::Application->CreateForm(Form1);
        platform::SayWhenThereAreNoFonts(program.c_str());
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
