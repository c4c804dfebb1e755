// SPDX-License-Identifier: MIT
// The baseline for start-up: plain Qt with the tool's seven controls at the same places, in
// the same font, and nothing else.
#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Builds the window by hand at fixed positions, shows it, and returns the event loop's exit code.
// Each control has the window or the panel as its parent, so the window deletes them all when it
// goes out of scope, before the application object declared ahead of it.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("Form1"));
    window.move(192, 114);
    window.resize(688, 446);

    auto* label = new QLabel(QStringLiteral("Label1"), &window);
    label->setGeometry(520, 128, 137, 257);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    (new QPushButton(QStringLiteral("1"), &window))->setGeometry(520, 8, 65, 25);
    (new QPushButton(QStringLiteral("2"), &window))->setGeometry(600, 8, 67, 25);
    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 505, 441);
    (new QWidget(panel))->setGeometry(0, 0, 505, 441);
    auto* degree = new QRadioButton(QStringLiteral("Degree"), &window);
    degree->setGeometry(520, 48, 113, 17);
    // Both radio buttons share the window as parent, so Qt's auto-exclusive grouping unchecks this
    // one when the other is chosen.
    degree->setChecked(true);
    (new QRadioButton(QStringLiteral("Radian"), &window))->setGeometry(520, 72, 113, 17);

    window.show();
    return application.exec();
}
