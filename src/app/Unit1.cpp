// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "ReadoutFont.h"
#include "forms/TApplication.h"
#include "measure/Angle.h"
#include "measure/Readout.h"

TForm1* Form1 = nullptr;
measure::TPoint Point1;
measure::TPoint Point2;
int Point1Pending = 0;
int Point2Pending = 0;

// The window as designed: positions and sizes in device-independent pixels, controls in
// creation order, which is also their tab order.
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
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    Button2 = new TButton(client);
    Button2->setGeometry(600, 8, 67, 25);
    Button2->SetCaption("2");
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };

    Panel1 = new TPanel(client);
    Panel1->SetBounds(0, 0, 505, 441);
    // The marks and the line drawn over the area must stand out from its face.
    Panel1->SetInkColours({clRed, clBlue, clBlack});

    PaintBox1 = new TPaintBox(Panel1);
    PaintBox1->SetBounds(0, 0, 505, 441);
    PaintBox1->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                  int y) { PaintBox1MouseUp(sender, button, shift, x, y); };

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
    // Red before blue at each offset, so where the squares overlap the later write shows;
    // the line goes over both.
    forms::TCanvas& canvas = *PaintBox1->Canvas();
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            canvas.SetMarkPixel(Point1.X, Point1.Y, i, j, forms::clRed);
            canvas.SetMarkPixel(Point2.X, Point2.Y, i, j, forms::clBlue);
        }
    canvas.MoveTo(Point1.X, Point1.Y);
    canvas.LineTo(Point2.X, Point2.Y);
    // Every reading a release can give shows whole, also from a drag far beyond the window.
    // The font is fitted before the first reading rather than where the window is built:
    // fitting measures text, which loads the fonts, and done before the window shows it would
    // hold the window back by that much; the caption shown until then is short.
    if (!readoutFitted_) {
        Label1->setFont(ReadoutFont(font(), Label1->contentsRect().width()));
        readoutFitted_ = true;
    }
    const bool degrees = RadioButton1->Checked();
    Label1->SetCaption(measure::ReadoutText(Point1, Point2,
                                            measure::LineAngle(Point1, Point2, degrees), degrees,
                                            forms::Application->DecimalSeparator()));
}
