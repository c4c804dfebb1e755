#include "TRadioButton.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace forms {
namespace {

// Qt's radio buttons take clicks only on their indicator and caption, and tell assistive
// technology that smaller box; this style makes the whole control both.
class WholeBoxClickStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement Element, const QStyleOption* Option,
                         const QWidget* Widget) const override
    {
        if (Element == SE_RadioButtonClickRect)
            return Option->rect;
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }
};

QStyle* SharedWholeBoxClickStyle()
{
    // One for all radio buttons, gone with the application object, after the windows.
    static QPointer<WholeBoxClickStyle> style;
    if (style.isNull()) {
        style = new WholeBoxClickStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TRadioButton::TRadioButton(QWidget* Parent) : QRadioButton(Parent)
{
    setStyle(SharedWholeBoxClickStyle());
}

void TRadioButton::SetCaption(const std::string& Caption)
{
    setText(QString::fromStdString(Caption));
}

} // namespace forms
