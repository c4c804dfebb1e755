// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace forms {

using TObject = QObject;
using TComponent = QObject;

// A colour with red in the low byte, green in the next and blue in the third.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline QRgb ToRgb(TColor Colour)
{
    return qRgb(Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF);
}

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// The keys and buttons held during a mouse event. No handler here tells them apart, so none
// are gathered: the set is always empty.
struct TShiftState
{
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// An error with a message for the user (UTF-8). One that escapes an event handler is shown
// in the error box and the program goes on.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
};

class TApplication;

// The one application object, set while it exists.
extern TApplication* Application;

// The application object: its title, the forms it owns, the message loop, and the error box
// for exceptions that escape the handling of an event. It loads the toolkit's own
// translations for the session's language (menus, the error box's button), where there are
// any, and keeps the user's decimal symbol.
class TApplication : public QApplication
{
public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    // Creates a form of class T owned by the application and points Reference at it; where
    // the constructor throws, Reference stays as it was. The first form becomes the main
    // form.
    template <class T> void CreateForm(T*& Reference)
    {
        forms_.push_back(std::make_unique<T>(this));
        Reference = static_cast<T*>(forms_.back().get());
    }

    // Shows the main form and runs the message loop until it is closed.
    void Run();

    // Shows the exception being handled in the error box, and returns when it is closed: call
    // it from a catch block. The box holds the error's text (WithFullStop), or a plain message
    // where it has none, the application's title as its caption, the error icon and one OK
    // button, and is modal to the whole application.
    void HandleException();

    QString Title() const { return title_; }
    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // The user's decimal symbol (DecimalSeparatorFrom), read again when the locale changes.
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

protected:
    bool event(QEvent* Event) override;

private:
    QString title_;
    std::string decimalSeparator_ = ".";
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// Runs an event handler, if one is bound, and shows any error it raises right here. Errors
// are caught in our own frame so they never unwind through the toolkit's code, which is
// built without exception support and would leak what its frames hold.
template <class Handler, class... Args> void Fire(const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        Application->HandleException();
    }
}

// The title from the executable's path: the file name up to its first ".", with every
// character after the first in lower case. "/opt/ANGLE.V2.EXE" gives "Angle".
QString TitleFromExecutable(const QString& Path);

// The error box's text: a "." is added when the last byte's code is above that of "."
// (letters, digits, and every byte of a multi-byte UTF-8 character). Empty stays empty.
std::string WithFullStop(std::string Message);

// The decimal symbol numbers are written with, from the one the locale gives: that one
// where it is a single character (in UTF-8, which may take several bytes), else ".", since
// a reading must stay one number whatever the locale says.
std::string DecimalSeparatorFrom(const QString& LocalePoint);

} // namespace forms
