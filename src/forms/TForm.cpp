#include "TForm.h"

#include "FontSubstitute.h"
#include "TLabel.h"

#include <QFontMetricsF>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace forms {

TForm::TForm(TComponent* /*Owner*/) : scroller_(new QScrollArea(this)), client_(new QWidget)
{
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(client_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
}

void TForm::SetBounds(int Left, int Top, int Width, int Height)
{
    bounds_ = QRect(Left, Top, Width, Height);
    move(bounds_.topLeft());
    resize(bounds_.size());
}

QSize TForm::ControlsExtent() const
{
    const QRect extent = client_->childrenRect();
    return {extent.right() + 1, extent.bottom() + 1};
}

void TForm::SetCaption(const std::string& Caption)
{
    setWindowTitle(QString::fromStdString(Caption));
}

void TForm::SetFont(const std::string& Name, int PixelHeight)
{
    setFont(SubstituteFont(Name, PixelHeight));
    if (shownBefore_)
        FitFontToLabels();
}

void TForm::FitFontToLabels()
{
    const QList<TLabel*> labels = client_->findChildren<TLabel*>();
    // The least share of its widest line that a label has room for: 1 or more where all fit.
    const auto room = [&labels](const QFont& candidate) {
        const QFontMetricsF metrics(candidate);
        qreal least = 1.0;
        for (const TLabel* label : labels)
            for (const QString& line : label->WidestLines())
                least = std::min(least, label->contentsRect().width() /
                                            std::max(metrics.horizontalAdvance(line), 1.0));
        return least;
    };
    QFont candidate = font();
    // Condensing keeps the designed height; below two thirds of the width the letters get
    // hard to read, so from there on the font gets smaller instead. Widths shrink about in
    // step with the stretch, so each step goes straight to where the lines should fit.
    constexpr int NarrowestStretch = 66;
    constexpr int SmallestPixelHeight = 6;
    int stretch = candidate.stretch() == QFont::AnyStretch ? 100 : candidate.stretch();
    for (qreal share = room(candidate); share < 1.0; share = room(candidate)) {
        if (stretch > NarrowestStretch) {
            stretch = std::max(NarrowestStretch,
                               std::min(stretch - 1, static_cast<int>(stretch * share)));
            candidate.setStretch(stretch);
        } else if (candidate.pixelSize() > SmallestPixelHeight) {
            candidate.setPixelSize(candidate.pixelSize() - 1);
        } else {
            break;
        }
    }
    if (candidate != font())
        setFont(candidate);
}

void TForm::showEvent(QShowEvent* Event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        FitFontToLabels();
        // The scroll range reaches the right and bottom edges of the farthest controls.
        client_->setMinimumSize(ControlsExtent());
        // The first tab stop has the focus when the window first opens.
        if (focusWidget() == nullptr)
            focusNextChild();
    }
    QWidget::showEvent(Event);
}

} // namespace forms
