// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace forms {

// Wraps the Qt application with a title, a main form, error reporting and a few text rules. The
// constructor publishes the object through this pointer and the destructor clears it, so it is
// null outside that lifetime. The free functions below work only on their arguments.
TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(Argc, Argv), title_(TitleFromExecutable(applicationFilePath())) {
    Application = this;
    setApplicationDisplayName(title_);
    // Owned by the application, so it is freed even when no translation loads.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

TApplication::~TApplication() {
    mainForm_.reset(); // before the toolkit it lives in
    Application = nullptr;
}

void TApplication::Run() {
    // Needs a main form already in place, as the pointer is not checked.
    mainForm_->show();
    exec();
}

void TApplication::HandleException() {
    std::string message = "An unexpected error occurred";
    try {
        // Rethrows the exception being handled to learn its type, so call this only from inside a
        // catch block; elsewhere the bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(WithFullStop(message)),
                    QMessageBox::Ok, activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal); // all the application's windows wait
    box.exec();
}

std::string TApplication::DecimalSeparator() {
    return DecimalSeparatorFrom(QLocale().decimalPoint());
}

QString TitleFromExecutable(const QString& Path) {
    const QString stem = Path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    // The first character whole, also where it takes two UTF-16 units.
    const qsizetype first = stem.size() > 1 && stem.at(0).isHighSurrogate() ? 2 : 1;
    return stem.left(first) + stem.mid(first).toLower();
}

std::string WithFullStop(std::string Message) {
    // The cast keeps bytes above 127 positive where char is signed, so text ending in a non-ASCII
    // letter also gets its full stop.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return Message;
}

std::string DecimalSeparatorFrom(const QString& LocalePoint) {
    // Counts code points, not UTF-16 units, so a surrogate pair passes as one character; an empty
    // or longer separator gives ".".
    return LocalePoint.toUcs4().size() == 1 ? LocalePoint.toStdString() : std::string(".");
}

} // namespace forms
