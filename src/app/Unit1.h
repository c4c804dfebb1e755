// SPDX-License-Identifier: MIT
#pragma once

#include "forms/Forms.h"
#include "measure/Measure.h"

#include <QScrollArea>

// The main window: a drawing area on the left; on the right the buttons that arm point 1 and
// point 2, the choice of unit, and the readout. It scrolls where it is smaller than those.
class TForm1 : public QScrollArea {
public:
    forms::TButton* Button1;
    forms::TLabel* Label1;
    forms::TButton* Button2;
    QWidget* Panel1;
    forms::TPaintBox* PaintBox1;
    forms::TRadioButton* RadioButton1;
    forms::TRadioButton* RadioButton2;

    void Button1Click(QObject* Sender);
    void PaintBox1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                          int X, int Y);
    void Button2Click(QObject* Sender);

    explicit TForm1(QWidget* Parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override; // one no control took

private:
    bool readoutFitted_ = false; // the label has the readout's font
};

extern TForm1* Form1;

// The points, and their capture flags: 1 while the next release on the drawing area is to set
// the point. Zero at start, never reset.
extern measure::TPoint Point1;
extern measure::TPoint Point2;
extern int Point1Pending;
extern int Point2Pending;
