// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QPalette>

// Gives the application a palette for the guard's lifetime and puts the one before back
// when it ends, also when the test fails early.
class PaletteGuard {
public:
    explicit PaletteGuard(const QPalette& Palette) { QApplication::setPalette(Palette); }
    ~PaletteGuard() { QApplication::setPalette(original_); }
    PaletteGuard(const PaletteGuard&) = delete;
    PaletteGuard& operator=(const PaletteGuard&) = delete;

    const QPalette& Original() const { return original_; }

    // The standard palette with a dark window face and light text.
    static QPalette Dark() {
        QPalette dark = QApplication::palette();
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            dark.setColor(role, QColor(0x32, 0x32, 0x32));
        dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        return dark;
    }

private:
    QPalette original_ = QApplication::palette();
};

// Makes a locale the default and tells the application, as a change of the session's
// locale does; the one before comes back, and is told, when the guard ends.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& Locale) { Become(Locale); }
    ~LocaleGuard() { Become(original_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    static void Become(const QLocale& Locale) {
        QLocale::setDefault(Locale);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    QLocale original_;
};
