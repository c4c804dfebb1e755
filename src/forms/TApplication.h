// SPDX-License-Identifier: MIT
#pragma once

#include "Exception.h"
#include "Types.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace forms {

class TApplication;

// The one application object, set while it exists.
extern TApplication* Application;

// The application object: its title, the forms it owns, the message loop, and
// the error box for exceptions that escape the handling of an event.
class TApplication : public QApplication
{
public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // A hook point before the forms are created; nothing is installed on it.
    void Initialize() {}

    // Creates a form of class T owned by the application. Reference points at the new form
    // before its constructor runs, so code reached from the constructor can use it; it is
    // reset to null if the constructor throws. The first form becomes the main form.
    template <class T> void CreateForm(T*& Reference);

    // Shows the main form and runs the message loop until it is closed.
    void Run();

    // Shows the exception being handled, as the loop does (ShowCurrentException): call it
    // from a catch block.
    void HandleException();

    // The error box (ShowErrorBox) with the application's title as caption.
    void ShowException(const Exception& E);

    QString Title() const { return title_; }
    QWidget* MainForm() const { return mainForm_; }

    // The user's decimal symbol (DecimalSeparatorFrom), read again when the locale changes.
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    bool notify(QObject* Receiver, QEvent* Event) override;

protected:
    bool event(QEvent* Event) override;

private:
    void AdoptForm(QWidget* Form);
    void ReadDecimalSeparator();

    QString title_;
    std::string decimalSeparator_ = ".";
    QWidget* mainForm_ = nullptr;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

template <class T> void TApplication::CreateForm(T*& Reference)
{
    void* memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(memory);
    try {
        new (memory) T(this);
    } catch (...) {
        Reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    AdoptForm(Reference);
}

} // namespace forms
