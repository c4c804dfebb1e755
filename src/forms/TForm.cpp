// SPDX-License-Identifier: MIT
#include "TForm.h"

#include "TPanel.h"

#include <QFontDatabase>
#include <QScrollArea>

namespace forms {

TForm::TForm(TComponent* /*Owner*/) : scroller_(new QScrollArea(this)), client_(new QWidget)
{
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(client_);
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    // The scrolling area fills the window. Placed by hand rather than by a layout, which
    // would measure text to size the window before showing it, and so resolve the font
    // before the window is even asked for.
    scroller_->setGeometry(rect());
    QWidget::resizeEvent(Event);
}

void TForm::SetBounds(int Left, int Top, int Width, int Height)
{
    // Before the native window exists, move() places the frame's outer corner.
    move(Left, Top);
    resize(QSize(Width, Height).shrunkBy(DesignedFrame));
}

QSize TForm::ControlsExtent() const
{
    // A panel counts by its own bounds, not by the pixel it reaches beyond them.
    QRect extent;
    for (const QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        const auto* panel = dynamic_cast<const TPanel*>(child);
        extent |= panel != nullptr ? panel->BoundsRect() : child->geometry();
    }
    return {extent.right() + 1, extent.bottom() + 1};
}

void TForm::SetCaption(const std::string& Caption)
{
    setWindowTitle(QString::fromStdString(Caption));
}

void TForm::SetFont(const std::string& Name, int PixelHeight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(PixelHeight);
    // The classic 8-point dialog face is narrow, narrower than the sans-serifs desktops
    // default to. The first of the real narrow sans-serif faces that is installed is taken:
    // Liberation Sans Narrow (fonts-liberation), the faces fontconfig gives its metrics, then
    // a condensed face of another design; else the desktop's own. Qt picks when the font is
    // first used.
    if (Name == "MS Sans Serif")
        font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                          QStringLiteral("Nimbus Sans Narrow"),
                          QStringLiteral("Nimbus Sans L Condensed"),
                          QStringLiteral("DejaVu Sans Condensed"), font.family()});
    setFont(font);
}

void TForm::showEvent(QShowEvent* Event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        // The scroll range reaches the right and bottom edges of the farthest controls.
        client_->setMinimumSize(ControlsExtent());
        // The first tab stop has the focus when the window first opens.
        if (focusWidget() == nullptr)
            focusNextChild();
    }
    QWidget::showEvent(Event);
}

} // namespace forms
