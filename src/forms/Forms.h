// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QScrollArea;

namespace forms {

class TPaintBox;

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
// The keys held during a mouse event: no handler here reads them, so the set stays empty.
struct TShiftState
{
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// An error with a message for the user (UTF-8), shown in the error box where it escapes a
// handler.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
};

class TApplication;

// The one application object, set while it exists.
extern TApplication* Application;

// The application: its title, its main form, the message loop, the error box, the toolkit's
// translations for the session's language, and the user's decimal symbol.
class TApplication : public QApplication
{
public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    // Creates the main form and points Reference at it; where the constructor throws,
    // Reference stays as it was.
    template <class T> void CreateForm(T*& Reference)
    {
        auto form = std::make_unique<T>(this);
        Reference = form.get();
        mainForm_ = std::move(form);
    }

    // Shows the main form and runs the message loop until it is closed.
    void Run();

    // From a catch block: shows the error (WithFullStop) in a modal box titled with the
    // application's title, with one OK button, and returns when it is closed.
    void HandleException();

    QString Title() const { return title_; }
    QWidget* MainForm() const { return mainForm_.get(); }

    // The user's decimal symbol (DecimalSeparatorFrom), read again when the locale changes.
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

protected:
    bool event(QEvent* Event) override;

private:
    QString title_;
    std::string decimalSeparator_ = ".";
    std::unique_ptr<QWidget> mainForm_;
};

// Runs a bound event handler and shows any error it raises, caught here so it never unwinds
// through the toolkit, which is built without exceptions.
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

// The executable's file name up to its first ".", lower case after the first character.
QString TitleFromExecutable(const QString& Path);

// Message with a "." added where its last byte's code is above that of ".".
std::string WithFullStop(std::string Message);

// The locale's decimal symbol where it is one character (UTF-8), else ".".
std::string DecimalSeparatorFrom(const QString& LocalePoint);

// A top-level window whose client area scrolls where the window is smaller than its controls.
class TForm : public QWidget
{
public:
    explicit TForm(TComponent* Owner);

    // Where the controls go.
    QWidget* ClientArea() const { return client_; }

    // The designed outer bounds, around a usual frame (DesignedFrame): the client keeps the
    // room the controls were laid out in, whatever frame the desktop draws.
    void SetBounds(int Left, int Top, int Width, int Height);
    static constexpr QMargins DesignedFrame{4, 30, 4, 4};
    // The room the controls need: to the right and bottom edges of the farthest.
    QSize ControlsExtent() const;
    void SetCaption(const std::string& Caption);
    // The window's font, PixelHeight logical pixels high; for the narrow classic dialog face,
    // the first narrow face installed, else the desktop's sans-serif.
    void SetFont(const std::string& Name, int PixelHeight);

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QScrollArea* scroller_;
    QWidget* client_;
    bool shownBefore_ = false;
};

// A push button: a click, or Space, Enter or Return with the focus, runs OnClick.
class TButton : public QPushButton
{
public:
    explicit TButton(QWidget* Parent);
    void SetCaption(const std::string& Caption) { setText(QString::fromStdString(Caption)); }
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

// A radio button, grouped with its siblings: only the checked one is a tab stop, a click
// anywhere in its box checks it, and its indicator shows on dark faces too.
class TRadioButton : public QRadioButton
{
public:
    explicit TRadioButton(QWidget* Parent);
    void SetCaption(const std::string& Caption) { setText(QString::fromStdString(Caption)); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool Checked) { setChecked(Checked); }

protected:
    void focusInEvent(QFocusEvent* Event) override;

private:
    void PutTheTabStopOnTheChecked() const;
};

// A fixed-size, opaque, unwrapped text. The mouse can select and copy it, also from a menu
// on a right release over it (Copy with nothing selected copies all). Selectable text costs
// several times a plain label's drawing, so it becomes selectable only when the mouse asks.
class TLabel : public QLabel
{
public:
    explicit TLabel(QWidget* Parent);
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void AllowSelection();
    void Copy();
};

// A face with a raised one-pixel bevel and its paint boxes' canvases over it: the theme's
// face, or the light standard one where red, blue and black would not stand out. Qt paints
// only size x ratio rounded, which can miss the last tile's last device pixels, so the widget
// reaches one logical pixel further and paints that reach as its parent's background.
class TPanel : public QWidget
{
public:
    explicit TPanel(QWidget* Parent);
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return {pos(), size() - QSize(1, 1)}; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ChooseFace();
};

// Marks and lines in logical pixels, kept until the box is repainted and drawn at each paint
// at the ratio then. Positions are held to signed 16 bits, as the mouse gives them.
class TCanvas
{
public:
    // The part (I, J) of the 3 x 3 mark on (X, Y), I and J each -1, 0 or 1.
    void SetMarkPixel(int X, int Y, int I, int J, TColor Colour);
    // Sets the pen's position without drawing.
    void MoveTo(int X, int Y);
    // A black line from the pen to (X, Y), end pixel excluded; the pen moves there.
    void LineTo(int X, int Y);

    // Draws into Image, whose first pixel is the canvas's device pixel Corner.
    void Draw(QImage& Image, double Ratio, QPoint Corner) const;

private:
    friend class TPaintBox;
    struct Stroke
    {
        bool isLine;
        QPoint from, to; // a mark's point and part, or a line's ends
        QRgb colour;
    };
    // The logical pixels whose tiles the stroke may reach.
    static QRect Touched(const Stroke& Item);
    void Add(const Stroke& Item);

    TPaintBox* box_ = nullptr; // shows the canvas, where there is one
    QPoint pen_;
    std::vector<Stroke> strokes_; // since the last repaint
};

// A drawing area with no window of its own: its panel paints the canvas, which survives
// covering and scrolling until Repaint clears it. Its mouse releases: after a left press on
// the area, wherever it is let go; after a left press elsewhere, none until it is let go;
// else a right or middle release over the area. The position is the logical pixel under the
// pointer's device pixel, in 16 bits. Qt hands a release to the widget that took the press,
// so the box watches its window's events first.
class TPaintBox : public QObject
{
public:
    explicit TPaintBox(TPanel* Parent);

    // The area's place in its panel, in logical pixels.
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return bounds_; }

    TCanvas* Canvas() { return &canvas_; }
    // Clears everything drawn.
    void Repaint();
    // Draws the canvas for the panel's paint of Dirty, at the panel's ratio.
    void Paint(QPainter& Painter, const QRect& Dirty);

    TMouseEvent OnMouseUp;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TCanvas;
    enum class LeftHold { None, OnArea, Elsewhere };

    void Changed(QRect Logical);
    bool IsUnder(QPoint WindowPixel) const;

    QWidget& panel_;
    QRect bounds_;
    QRect asked_; // the panel's part asked to be painted since its last paint
    TCanvas canvas_;
    LeftHold hold_ = LeftHold::None;
};

} // namespace forms
