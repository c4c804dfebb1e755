// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// What Qt's widgets lack for the window: the application's title, error box and decimal
// symbol, controls as its users expect them, and a drawing area exact to the device pixel.
// It knows nothing of angles.
namespace forms {

// An error with a message for the user (UTF-8), shown in the error box where it escapes.
struct Exception : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TApplication;
extern TApplication* Application; // while it exists

// Its title (TitleFromExecutable) joins window titles, as task bars show them; the toolkit
// speaks the session's language.
class TApplication : public QApplication {
public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    // Creates the main form; where its constructor throws, nothing changes.
    template <class T> void CreateForm(T*& Reference) {
        auto form = std::make_unique<T>();
        Reference = form.get();
        mainForm_ = std::move(form);
    }
    QWidget* MainForm() const { return mainForm_.get(); }
    void Run(); // shows the main form, and runs the message loop until it is closed
    // From a catch block: the message (WithFullStop) in a modal box with one OK button, under
    // the application's title.
    void HandleException();
    // The user's decimal symbol now (DecimalSeparatorFrom).
    static std::string DecimalSeparator();

private:
    QString title_;
    std::unique_ptr<QWidget> mainForm_;
};

// Handler with an error it raises shown in the error box, not unwound through the toolkit.
template <class... Args, class Handler> auto Guarded(Handler Run) {
    return [Run](Args... Arguments) {
        try {
            Run(Arguments...);
        } catch (...) {
            Application->HandleException();
        }
    };
}

// The executable's file name up to its first ".", lower case after the first character.
QString TitleFromExecutable(const QString& Path);
// Message with a "." added where its last byte's code is above that of ".".
std::string WithFullStop(std::string Message);
// The locale's decimal symbol where it is one character (UTF-8), else ".".
std::string DecimalSeparatorFrom(const QString& LocalePoint);

// A push button that Enter and Return click too, as Space does.
class TButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    void keyPressEvent(QKeyEvent* Event) override;
};

// A radio button of its parent's group that takes clicks across its whole box, shows its
// indicator on a dark face too, and is a tab stop only while checked.
class TRadioButton : public QRadioButton {
public:
    TRadioButton(const QString& Text, QWidget* Parent);
    void focusInEvent(QFocusEvent* Event) override;

private:
    void PutTheTabStopOnTheChecked() const;
};

// Plain text the mouse can select and copy, also from a menu on a right release over it.
// Selectable only once the mouse asks: selectable text draws slower.
class TLabel : public QLabel {
public:
    TLabel(const QString& Text, QWidget* Parent);
    void setText(const QString& Text);
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void AllowSelection();
};

// Marks and lines in logical pixels, drawn at any device pixel ratio: device pixel d is part
// of logical pixel floor(d / ratio), its tile. A mark is round(3 x ratio) device pixels square
// around its tile, a line round(ratio) across. Strokes ask Shown to repaint what they reach.
class TCanvas {
public:
    explicit TCanvas(QWidget* Shown = nullptr) : shown_(Shown) {}
    // The part (I, J) of the 3 x 3 mark on (X, Y), I and J each -1, 0 or 1.
    void SetMarkPixel(int X, int Y, int I, int J, QRgb Colour);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y); // black, end pixel excluded
    // Into Image, whose first pixel is the canvas's device pixel Corner.
    void Draw(QImage& Image, double Ratio, QPoint Corner) const;

private:
    friend class TPaintBox;
    struct Stroke {
        bool line;
        QPoint from, to; // a mark's point and part, or a line's ends
        QRgb colour;
    };
    static QRect Reach(const Stroke& Item); // the logical pixels it may touch
    void Add(const Stroke& Item);

    QWidget* shown_;
    QPoint pen_;
    std::vector<Stroke> strokes_;
    QRect asked_; // to be repainted, since the last paint
};

// A drawing area of Size logical pixels: face and raised bevel in the theme's colours (or a
// light face where the marks would not stand out), its canvas over them until Repaint. A
// release reaches mouseReleased: after a left press on the area, wherever it is let go; a
// right or middle one over the area, also pressed elsewhere (ReleaseOver); at the logical
// pixel of the device pixel under the pointer, in 16 bits. The widget reaches two pixels
// further, painted as its parent: by Qt's rounding, the last tile's pixels may be there.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    TPaintBox(QWidget* Parent, QSize Size);
    TCanvas* Canvas() { return &canvas_; }
    void Repaint(); // clears the canvas
    void ReleaseOver(const QMouseEvent& Event);

signals:
    void mouseReleased(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    QPoint PixelOf(const QMouseEvent& Event) const;
    bool Shows(QPoint Pixel) const; // the pixel is the area's, and not covered

    QSize size_;
    TCanvas canvas_{this};
    bool held_ = false; // by a left press on the area
};

} // namespace forms
