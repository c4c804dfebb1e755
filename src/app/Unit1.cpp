// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Unit1Description.h"
#include "forms/TApplication.h"
#include "measure/Angle.h"
#include "measure/Readout.h"

TForm1* Form1 = nullptr;
measure::TPoint Point1;
measure::TPoint Point2;
int Point1Pending = 0;
int Point2Pending = 0;

TForm1::TForm1(forms::TComponent* Owner) : forms::TForm(Owner)
{
    ReadDescription(*this);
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
    const bool degrees = RadioButton1->Checked();
    Label1->SetCaption(measure::ReadoutText(Point1, Point2,
                                            measure::LineAngle(Point1, Point2, degrees), degrees,
                                            forms::Application->DecimalSeparator()));
}
