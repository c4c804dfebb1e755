// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "ApplicationText.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "ToolkitTranslations.h"

#include <QLocale>

namespace forms {

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    Application = this;
    title_ = TitleFromExecutable(applicationFilePath());
    // Window titles read "<caption> — <title>"; the task bar shows them.
    setApplicationDisplayName(title_);
    ReadDecimalSeparator();
    LoadToolkitTranslations(*this);
}

TApplication::~TApplication()
{
    // Forms go before the toolkit they live in, the last created first.
    while (!forms_.empty())
        forms_.pop_back();
    Application = nullptr;
}

void TApplication::AdoptForm(QWidget* Form)
{
    forms_.emplace_back(Form);
    // Closing the main form ends the loop, with no question asked (Qt quits when the last
    // window closes).
    if (mainForm_ == nullptr)
        mainForm_ = Form;
}

void TApplication::Run()
{
    if (mainForm_ == nullptr)
        return;
    mainForm_->show();
    exec();
}

void TApplication::ShowException(const Exception& E)
{
    ShowErrorBox(title_, E.Message(), activeWindow());
}

void TApplication::HandleException()
{
    ShowCurrentException(title_, activeWindow());
}

bool TApplication::notify(QObject* Receiver, QEvent* Event)
{
    // The loop goes on after an error; what the handler changed before it stays changed.
    // Handlers bound through this layer report their own errors (Fire.h); this catches
    // what is raised anywhere else.
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        HandleException();
    }
    return false;
}

bool TApplication::event(QEvent* Event)
{
    if (Event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    return QApplication::event(Event);
}

void TApplication::ReadDecimalSeparator()
{
    decimalSeparator_ = DecimalSeparatorFrom(QLocale().decimalPoint());
}

} // namespace forms
