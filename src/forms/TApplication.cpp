// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace forms {

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    Application = this;
    title_ = TitleFromExecutable(applicationFilePath());
    // Window titles read "<caption> — <title>"; the task bar shows them.
    setApplicationDisplayName(title_);
    decimalSeparator_ = DecimalSeparatorFrom(QLocale().decimalPoint());
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

TApplication::~TApplication()
{
    // Forms go before the toolkit they live in, the last created first.
    while (!forms_.empty())
        forms_.pop_back();
    Application = nullptr;
}

void TApplication::Run()
{
    // Closing the main form ends the loop, with no question asked: Qt quits when the last
    // window closes.
    if (MainForm() != nullptr) {
        MainForm()->show();
        exec();
    }
}

void TApplication::HandleException()
{
    std::string message = "An unexpected error occurred";
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(WithFullStop(message)),
                    QMessageBox::Ok, activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool TApplication::event(QEvent* Event)
{
    if (Event->type() == QEvent::LocaleChange)
        decimalSeparator_ = DecimalSeparatorFrom(QLocale().decimalPoint());
    return QApplication::event(Event);
}

QString TitleFromExecutable(const QString& Path)
{
    const QString fileName = Path.section(QLatin1Char('/'), -1);
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return stem;
    // Keep the first character whole, also when it takes two UTF-16 units.
    const qsizetype firstLength = stem.at(0).isHighSurrogate() && stem.size() > 1 ? 2 : 1;
    return stem.left(firstLength) + stem.mid(firstLength).toLower();
}

std::string WithFullStop(std::string Message)
{
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return Message;
}

std::string DecimalSeparatorFrom(const QString& LocalePoint)
{
    return LocalePoint.toUcs4().size() == 1 ? LocalePoint.toStdString() : std::string(".");
}

} // namespace forms
