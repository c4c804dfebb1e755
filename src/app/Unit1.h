// SPDX-License-Identifier: MIT
#pragma once

#include "forms/Forms.h"
#include "measure/Measure.h"

// The main window: a drawing area on the left; on the right the buttons that arm point 1
// and point 2, the choice of unit, and the label with the readout.
class TForm1 : public forms::TForm
{
public:
    forms::TButton* Button1 = nullptr;
    forms::TLabel* Label1 = nullptr;
    forms::TButton* Button2 = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TPaintBox* PaintBox1 = nullptr;
    forms::TRadioButton* RadioButton1 = nullptr;
    forms::TRadioButton* RadioButton2 = nullptr;

    void Button1Click(forms::TObject* Sender);
    void PaintBox1MouseUp(forms::TObject* Sender, forms::TMouseButton Button,
                          forms::TShiftState Shift, int X, int Y);
    void Button2Click(forms::TObject* Sender);

    explicit TForm1(forms::TComponent* Owner);

private:
    bool readoutFitted_ = false; // the label has the readout's font
};

extern TForm1* Form1;

// The two points, and their capture flags: 1 while the next release on the drawing area is
// to set the point. Zero at start, never reset.
extern measure::TPoint Point1;
extern measure::TPoint Point2;
extern int Point1Pending;
extern int Point2Pending;
