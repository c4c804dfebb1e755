// SPDX-License-Identifier: MIT
#include "Unit1Description.h"

#include "ReadoutFont.h"
#include "Unit1.h"
#include "measure/Readout.h"

// The window as designed: positions and sizes in device-independent pixels, controls in
// creation order, which is also their tab order.
void ReadDescription(TForm1& Form)
{
    using namespace forms;
    QWidget* client = Form.ClientArea();

    Form.SetBounds(192, 114, 696, 480);
    Form.SetCaption("Form1");
    Form.SetFont("MS Sans Serif", 11);

    Form.Label1 = new TLabel(client);
    Form.Label1->SetBounds(520, 128, 137, 257);
    Form.Label1->SetCaption("Label1");
    // Every reading a release can give shows whole, also from a drag far beyond the window.
    Form.Label1->SetFontChoice(ReadoutFontChoice(measure::LongestReadoutLines()));

    Form.Button1 = new TButton(client);
    Form.Button1->setGeometry(520, 8, 65, 25);
    Form.Button1->SetCaption("1");
    Form.Button1->OnClick = [&Form](TObject* sender) { Form.Button1Click(sender); };

    Form.Button2 = new TButton(client);
    Form.Button2->setGeometry(600, 8, 67, 25);
    Form.Button2->SetCaption("2");
    Form.Button2->OnClick = [&Form](TObject* sender) { Form.Button2Click(sender); };

    Form.Panel1 = new TPanel(client);
    Form.Panel1->setGeometry(0, 0, 505, 441);
    // The marks and the line drawn over the area must stand out from its face.
    Form.Panel1->SetInkColours({clRed, clBlue, clBlack});

    Form.PaintBox1 = new TPaintBox(Form.Panel1);
    Form.PaintBox1->setGeometry(0, 0, 505, 441);
    Form.PaintBox1->OnMouseUp = [&Form](TObject* sender, TMouseButton button, TShiftState shift,
                                        int x, int y) {
        Form.PaintBox1MouseUp(sender, button, shift, x, y);
    };

    Form.RadioButton1 = new TRadioButton(client);
    Form.RadioButton1->setGeometry(520, 48, 113, 17);
    Form.RadioButton1->SetCaption("Degree");
    Form.RadioButton1->SetChecked(true);

    Form.RadioButton2 = new TRadioButton(client);
    Form.RadioButton2->setGeometry(520, 72, 113, 17);
    Form.RadioButton2->SetCaption("Radian");
}
