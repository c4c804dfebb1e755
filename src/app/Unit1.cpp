// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "PaintBoxSurface.h"
#include "Unit1Description.h"
#include "forms/TApplication.h"

TForm1* Form1 = nullptr;
measure::PointPicker Measurement;

TForm1::TForm1(forms::TComponent* Owner) : forms::TForm(Owner)
{
    ReadDescription(*this);
}

void TForm1::Button1Click(forms::TObject* /*Sender*/)
{
    Measurement.ArmPoint1();
}

void TForm1::Button2Click(forms::TObject* /*Sender*/)
{
    Measurement.ArmPoint2();
}

void TForm1::PaintBox1MouseUp(forms::TObject* /*Sender*/, forms::TMouseButton /*Button*/,
                              forms::TShiftState /*Shift*/, int X, int Y)
{
    PaintBoxSurface surface(*PaintBox1);
    Label1->SetCaption(Measurement.Release(surface, {X, Y}, RadioButton1->Checked(),
                                           forms::Application->DecimalSeparator()));
}
