// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The stretch at which Font is drawn as designed: 100 for a normal face, about 75 for a
// narrow one, which a stretch must be taken as a share of.
qreal NaturalStretch(QFont Font) {
    const QString probe = QStringLiteral("0123456789 Degree Radian");
    Font.setStretch(QFont::AnyStretch);
    const qreal natural = QFontMetricsF(Font).horizontalAdvance(probe);
    Font.setStretch(QFont::Unstretched);
    return 100.0 * natural / std::max(1.0, QFontMetricsF(Font).horizontalAdvance(probe));
}

// Where the longest readout line ends in Font, '#' being its widest digit: the advance, or
// the ink where that reaches further.
qreal LongestLineEnd(const QFont& Font) {
    const QFontMetricsF metrics(Font);
    QChar widest = QLatin1Char('0');
    for (const QChar digit : QStringLiteral("123456789"))
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    qreal end = 0;
    for (const std::string& line : measure::LongestReadoutLines()) {
        const QString text = QString::fromStdString(line).replace(QLatin1Char('#'), widest);
        end = std::max({end, metrics.horizontalAdvance(text), metrics.boundingRect(text).right()});
    }
    return end;
}

// The window's font, where every reading shows whole in a label Width pixels wide with two
// pixels after the last ink; else narrowed down to two thirds of its width, then made
// smaller down to 9 pixels. Narrower or smaller, a face blurs together.
QFont ReadoutFont(QFont Font, int Width) {
    const qreal room = Width - 2.0, end = LongestLineEnd(Font);
    if (end <= room)
        return Font;
    const qreal natural = NaturalStretch(Font);
    // Widths shrink in step with the stretch: the first try is where the lines should fit.
    for (int share = std::min(99, static_cast<int>(100 * room / end)); share >= 66; --share) {
        Font.setStretch(std::max(1, static_cast<int>(std::lround(natural * share / 100))));
        if (LongestLineEnd(Font) <= room)
            return Font;
    }
    for (int size = Font.pixelSize() - 1; size >= 9 && LongestLineEnd(Font) > room; --size)
        Font.setPixelSize(size);
    return Font;
}

} // namespace

TForm1* Form1 = nullptr;
measure::TPoint Point1;
measure::TPoint Point2;
int Point1Pending = 0;
int Point2Pending = 0;

TForm1::TForm1(QWidget* Parent) : QScrollArea(Parent) {
    using forms::Guarded;
    setWindowTitle("Form1");
    move(192, 114); // the designed outer bounds, 696 x 480, less a usual frame (4, 30, 4, 4)
    resize(688, 446);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    // Faces with the classic narrow dialog face's metrics first, then condensed faces.
    font.setFamilies({"Liberation Sans Narrow", "Arial Narrow", "Nimbus Sans Narrow",
                      "Nimbus Sans L Condensed", "DejaVu Sans Condensed", font.family()});
    setFont(font);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    auto* client = new QWidget;
    client->setMinimumSize(667, 441); // the right edge of Button2, the bottom of Panel1
    setWidget(client);

    // Created in tab order. By hand, not by a layout, which would load fonts to measure text.
    Label1 = new forms::TLabel("Label1", client);
    Label1->setGeometry(520, 128, 137, 257);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    Button1 = new forms::TButton("1", client);
    Button1->setGeometry(520, 8, 65, 25);
    connect(Button1, &QPushButton::clicked, this,
            Guarded(std::bind_front(&TForm1::Button1Click, this, Button1)));
    Button2 = new forms::TButton("2", client);
    Button2->setGeometry(600, 8, 67, 25);
    connect(Button2, &QPushButton::clicked, this,
            Guarded(std::bind_front(&TForm1::Button2Click, this, Button2)));
    Panel1 = new QWidget(client);
    Panel1->setGeometry(0, 0, 507, 443); // and the drawing area's reach
    PaintBox1 = new forms::TPaintBox(Panel1, QSize(505, 441));
    connect(PaintBox1, &forms::TPaintBox::mouseReleased, this,
            Guarded<Qt::MouseButton, Qt::KeyboardModifiers, int, int>(
                std::bind_front(&TForm1::PaintBox1MouseUp, this, PaintBox1)));
    RadioButton1 = new forms::TRadioButton("Degree", client);
    RadioButton1->setGeometry(520, 48, 113, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new forms::TRadioButton("Radian", client);
    RadioButton2->setGeometry(520, 72, 113, 17);
    Button1->setFocus(); // the first tab stop, once the window shows
}

void TForm1::mouseReleaseEvent(QMouseEvent* Event) { PaintBox1->ReleaseOver(*Event); }

void TForm1::Button1Click(QObject* /*Sender*/) { Point1Pending = 1; }

void TForm1::Button2Click(QObject* /*Sender*/) { Point2Pending = 1; }

void TForm1::PaintBox1MouseUp(QObject* /*Sender*/, Qt::MouseButton /*Button*/,
                              Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    PaintBox1->Repaint();
    if (std::exchange(Point1Pending, 0) != 0)
        Point1 = {X, Y};
    if (std::exchange(Point2Pending, 0) != 0)
        Point2 = {X, Y};
    // Red before blue at each offset, so blue shows where they overlap; the line over both.
    forms::TCanvas& canvas = *PaintBox1->Canvas();
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            canvas.SetMarkPixel(Point1.X, Point1.Y, i, j, qRgb(255, 0, 0));
            canvas.SetMarkPixel(Point2.X, Point2.Y, i, j, qRgb(0, 0, 255));
        }
    canvas.MoveTo(Point1.X, Point1.Y);
    canvas.LineTo(Point2.X, Point2.Y);
    // Fitted at the first reading, not while the window is built: measuring text loads fonts.
    if (!std::exchange(readoutFitted_, true))
        Label1->setFont(ReadoutFont(font(), Label1->contentsRect().width()));
    const bool degrees = RadioButton1->isChecked();
    Label1->setText(QString::fromStdString(
        measure::ReadoutText(Point1, Point2, measure::LineAngle(Point1, Point2, degrees), degrees,
                             forms::Application->DecimalSeparator())));
}
