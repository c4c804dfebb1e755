#include "TPanel.h"

namespace forms {

TPanel::TPanel(QWidget* Parent) : QFrame(Parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

} // namespace forms
