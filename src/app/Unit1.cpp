// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "forms/Forms.h"
#include "measure/Measure.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr qreal Spare = 2.0;       // pixels of background after the last ink
constexpr int NarrowestShare = 66; // below two thirds of its width a face blurs together
constexpr int SmallestPixelHeight = 9;

// The stretch at which a face is drawn as designed: 100 for a normal face, about 75 for a
// narrow one.
qreal NaturalStretch(QFont Font)
{
    const QString probe = QStringLiteral("0123456789 Degree Radian");
    Font.setStretch(QFont::AnyStretch);
    const qreal natural = QFontMetricsF(Font).horizontalAdvance(probe);
    Font.setStretch(QFont::Unstretched);
    const qreal normal = QFontMetricsF(Font).horizontalAdvance(probe);
    return normal > 0 ? 100.0 * natural / normal : 100.0;
}

// Where the longest of Lines ends in Font, '#' being its widest digit: the advance, or the
// ink where that reaches further, measured only near the longest advance.
qreal End(const QFont& Font, QStringList Lines)
{
    const QFontMetricsF metrics(Font);
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    std::vector<qreal> advances;
    for (QString& line : Lines)
        advances.push_back(metrics.horizontalAdvance(line.replace(QLatin1Char('#'), digit)));
    const qreal longest = *std::max_element(advances.begin(), advances.end());
    constexpr qreal InkReach = 3.0; // how far ink may stand out past the advance
    qreal end = longest;
    for (std::size_t i = 0; i < advances.size(); ++i)
        if (advances[i] > longest - InkReach)
            end = std::max(end, metrics.boundingRect(Lines[static_cast<qsizetype>(i)]).right());
    return end;
}

// The readout's font for a label Width pixels wide: the window's, in which every reading
// shows whole with Spare pixels after the last ink, or where it is too wide, squeezed down
// to two thirds of its width, then made smaller down to 9 pixels.
QFont ReadoutFont(const QFont& Window, int Width)
{
    QStringList lines;
    for (const std::string& line : measure::LongestReadoutLines())
        lines.append(QString::fromStdString(line));
    const qreal room = Width - Spare;
    const auto showsWhole = [&lines, room](const QFont& font) { return End(font, lines) <= room; };
    const qreal end = End(Window, lines);
    if (end <= room)
        return Window;
    // Widths shrink in step with the stretch, so the first try goes straight to where the
    // lines should fit. A stretch is a share of a normal face's width.
    QFont candidate = Window;
    const qreal own = NaturalStretch(Window);
    const auto squeeze = [own](int percent) {
        return std::max(1, static_cast<int>(std::lround(own * percent / 100.0)));
    };
    const qreal needed = room / std::max(end, 1.0);
    for (int percent = std::min(99, static_cast<int>(needed * 100)); percent >= NarrowestShare;
         --percent) {
        candidate.setStretch(squeeze(percent));
        if (showsWhole(candidate))
            return candidate;
    }
    candidate.setStretch(squeeze(NarrowestShare));
    for (int size = candidate.pixelSize() - 1; size >= SmallestPixelHeight; --size) {
        candidate.setPixelSize(size);
        if (showsWhole(candidate))
            return candidate;
    }
    return candidate;
}

} // namespace

TForm1* Form1 = nullptr;
measure::TPoint Point1;
measure::TPoint Point2;
int Point1Pending = 0;
int Point2Pending = 0;

// The window as designed, in logical pixels; creation order is tab order.
TForm1::TForm1(forms::TComponent* Owner) : forms::TForm(Owner)
{
    using namespace forms;
    QWidget* client = ClientArea();

    SetBounds(192, 114, 696, 480);
    SetCaption("Form1");
    SetFont("MS Sans Serif", 11);

    Label1 = new TLabel(client);
    Label1->SetBounds(520, 128, 137, 257);
    Label1->SetCaption("Label1");

    Button1 = new TButton(client);
    Button1->setGeometry(520, 8, 65, 25);
    Button1->SetCaption("1");
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);

    Button2 = new TButton(client);
    Button2->setGeometry(600, 8, 67, 25);
    Button2->SetCaption("2");
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);

    Panel1 = new TPanel(client);
    Panel1->SetBounds(0, 0, 505, 441);

    PaintBox1 = new TPaintBox(Panel1);
    PaintBox1->SetBounds(0, 0, 505, 441);
    PaintBox1->OnMouseUp = std::bind_front(&TForm1::PaintBox1MouseUp, this);

    RadioButton1 = new TRadioButton(client);
    RadioButton1->setGeometry(520, 48, 113, 17);
    RadioButton1->SetCaption("Degree");
    RadioButton1->SetChecked(true);

    RadioButton2 = new TRadioButton(client);
    RadioButton2->setGeometry(520, 72, 113, 17);
    RadioButton2->SetCaption("Radian");
}

void TForm1::Button1Click(forms::TObject* /*Sender*/)
{
    Point1Pending = 1;
}

void TForm1::Button2Click(forms::TObject* /*Sender*/)
{
    Point2Pending = 1;
}

void TForm1::PaintBox1MouseUp(forms::TObject* /*Sender*/, forms::TMouseButton /*Button*/,
                              forms::TShiftState /*Shift*/, int X, int Y)
{
    PaintBox1->Repaint();
    if (Point1Pending != 0) {
        Point1 = {X, Y};
        Point1Pending = 0;
    }
    if (Point2Pending != 0) {
        Point2 = {X, Y};
        Point2Pending = 0;
    }
    // Red before blue at each offset, so blue shows where they overlap; the line over both.
    forms::TCanvas& canvas = *PaintBox1->Canvas();
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            canvas.SetMarkPixel(Point1.X, Point1.Y, i, j, forms::clRed);
            canvas.SetMarkPixel(Point2.X, Point2.Y, i, j, forms::clBlue);
        }
    canvas.MoveTo(Point1.X, Point1.Y);
    canvas.LineTo(Point2.X, Point2.Y);
    // Fitted at the first reading, not while the window is built: measuring text loads the
    // fonts, which would hold the window back.
    if (!readoutFitted_) {
        Label1->setFont(ReadoutFont(font(), Label1->contentsRect().width()));
        readoutFitted_ = true;
    }
    const bool degrees = RadioButton1->Checked();
    Label1->SetCaption(measure::ReadoutText(Point1, Point2,
                                            measure::LineAngle(Point1, Point2, degrees), degrees,
                                            forms::Application->DecimalSeparator()));
}
