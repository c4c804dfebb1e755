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

    // Creates a form of class T and points Reference at it; where the constructor throws,
    // Reference stays as it was. The first form is the main form, which the application
    // owns; a later one is a window the main form owns.
    template <class T> void CreateForm(T*& Reference)
    {
        auto form = std::make_unique<T>(this);
        Reference = form.get();
        if (mainForm_ == nullptr)
            mainForm_ = std::move(form);
        else
            form.release()->setParent(mainForm_.get(), Qt::Window);
    }

    // Shows the main form and runs the message loop until it is closed.
    void Run();

    // Shows the exception being handled in the error box, and returns when it is closed: call
    // it from a catch block. The box holds the error's text (WithFullStop), or a plain message
    // where it has none, the application's title as its caption, the error icon and one OK
    // button, and is modal to the whole application.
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

// A top-level window whose client area scrolls: controls keep their place and size, and
// scroll bars appear when the window is smaller than the controls' extent.
class TForm : public QWidget
{
public:
    explicit TForm(TComponent* Owner);

    // Where the controls go.
    QWidget* ClientArea() const { return client_; }

    // The designed outer position and size, frame and title bar included, as the window was
    // designed around a sizable window's usual frame (DesignedFrame): the client takes what
    // that frame leaves, and the frame's outer corner goes to Left, Top, so the controls keep
    // the room they were laid out in whatever frame the desktop draws.
    void SetBounds(int Left, int Top, int Width, int Height);
    static constexpr QMargins DesignedFrame{4, 30, 4, 4};
    // The room the controls need: to the right and bottom edges of the farthest.
    QSize ControlsExtent() const;
    void SetCaption(const std::string& Caption);
    // The window's font, PixelHeight pixels high (device-independent, so text scales with the
    // screen): for the narrow classic dialog face Name, the first narrow face installed at
    // its natural width, so the designed layout keeps its text inside its controls; where
    // none is, the desktop's sans-serif.
    void SetFont(const std::string& Name, int PixelHeight);

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QScrollArea* scroller_;
    QWidget* client_;
    bool shownBefore_ = false;
};

// A push button. A click with the mouse, or Space, Enter or Return while it has the focus,
// runs OnClick.
class TButton : public QPushButton
{
public:
    explicit TButton(QWidget* Parent);
    void SetCaption(const std::string& Caption) { setText(QString::fromStdString(Caption)); }
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

// A radio button. Those with the same parent form one group, of which only the checked one
// is a tab stop, whichever took the focus last. A click anywhere in its box checks it, and
// its indicator stands out from the face in light and dark themes alike.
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

// A fixed-size, opaque text: drawn from the top-left corner, one line per line feed, never
// wrapped. Assistive technology is told when the text changes. The mouse can select it and
// copy it, also from a menu (Copy, Select All) that opens where the right button is released
// over it; Copy with nothing selected copies all. Selectable text is laid out as a document,
// which costs several times a plain label's drawing, so the label becomes selectable only when
// the mouse asks, and plain again when its text changes.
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

// A plain face with a raised one-pixel bevel, light above and left, dark below and right,
// with its paint boxes' canvases over it. The face is the theme's, unless the marks and lines
// drawn over it (red, blue and black) would not stand out from it: then the light standard
// face. The pointer names every device pixel of a logical pixel's tile, but Qt lets a widget
// paint only those its size times the ratio rounds to, which at 1.25 leaves out the last
// tile's last column; so the widget reaches one logical pixel further right and down, and
// paints that reach as its parent's background.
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

// A run of device pixels along one axis: [Begin, End).
struct DeviceSpan
{
    long long Begin = 0;
    long long End = 0;
};

// Where logical pixels fall on device pixels, at a device pixel ratio that need not be whole.
// One mapping serves the pointer and the picture: device pixel d belongs to logical pixel
// floor(d / ratio), so logical pixel p owns the tile of every d with floor(d / ratio) = p.
// A 3 x 3 mark is a square of round(3 x ratio) device pixels centred on its point's tile (an
// odd spare pixel goes right or below); a line's stroke is round(ratio) device pixels across.
// Ratios below 1, or not numbers, count as 1, and above 64 as 64.
class DeviceGrid
{
public:
    explicit DeviceGrid(double Ratio);

    double Ratio() const { return ratio_; }
    bool Whole() const { return whole_ != 0; }
    // The logical pixel that holds the device pixel: floor(Device / ratio).
    long long Owner(long long Device) const;
    // The first device pixel of the logical pixel.
    long long Edge(long long Pixel) const;
    DeviceSpan Tile(long long Pixel) const { return {Edge(Pixel), Edge(Pixel + 1)}; }
    // The middle device pixel of the tile, the first of two middle ones.
    long long Centre(long long Pixel) const;
    // Across the stroke through that device pixel.
    DeviceSpan Stroke(long long Device) const;
    // Row or column Offset (-1, 0 or 1) of the mark on Pixel.
    DeviceSpan MarkPart(long long Pixel, int Offset) const;

private:
    double ratio_;
    int whole_; // the ratio where it is whole, else 0
    int thickness_;
    int markSide_;
};

// What a paint box shows: marks and lines in logical pixels, kept until it is repainted, and
// drawn at every paint in the device pixels of the ratio then. Positions are taken as the
// mouse gives them, signed 16-bit values; others are brought to the nearest of those.
class TCanvas
{
public:
    // One of the nine parts of a 3 x 3 square mark on (X, Y): the one on (X + I, Y + J),
    // I and J each -1, 0 or 1.
    void SetMarkPixel(int X, int Y, int I, int J, TColor Colour);
    // Sets the pen's position without drawing.
    void MoveTo(int X, int Y);
    // A black line one pixel wide from the pen's position to (X, Y): the start pixel is
    // drawn, the end pixel is not. The pen moves to (X, Y).
    void LineTo(int X, int Y);

    // Draws everything into Image, whose first pixel is the canvas's device pixel Corner,
    // at Grid's ratio. What falls outside Image is dropped.
    void Draw(QImage& Image, const DeviceGrid& Grid, QPoint Corner) const;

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

// A drawing area with no face and no window of its own: its panel paints the panel's face
// with the canvas over it, so what was drawn survives the window being covered, minimised or
// scrolled until Repaint clears it.
//
// Which mouse releases are its own, at which position:
// - a left press over the area holds the mouse, so its release counts wherever it happens,
//   at coordinates that may be negative or beyond the area;
// - a left press anywhere else in the window holds the mouse there: no release counts until
//   the left button is up again;
// - otherwise a right or middle release counts when it happens over the area.
// A position names the logical pixel whose tile holds the device pixel under the pointer's
// hot spot, as signed 16-bit values. Qt hands a release to whichever widget took the press,
// so the area watches its window's mouse events before Qt hands them on.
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
