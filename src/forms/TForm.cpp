#include "TForm.h"

#include <QFontDatabase>
#include <QMargins>
#include <QScrollArea>
#include <QVBoxLayout>

namespace forms {
namespace {

// Until the window manager has framed the window its frame is unknown; this is the
// usual one of a sizable window with a title bar.
const QMargins AssumedFrame(4, 30, 4, 4);

} // namespace

TForm::TForm(TComponent* /*Owner*/) : scroller_(new QScrollArea(this)), client_(new QWidget)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);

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
    move(Left, Top);
    resize(Width - AssumedFrame.left() - AssumedFrame.right(),
           Height - AssumedFrame.top() - AssumedFrame.bottom());
}

void TForm::SetCaption(const std::string& Caption)
{
    setWindowTitle(QString::fromStdString(Caption));
}

void TForm::showEvent(QShowEvent* Event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        // The scroll range reaches the right and bottom edges of the farthest controls.
        const QRect extent = client_->childrenRect();
        client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
        // The first tab stop has the focus when the window first opens.
        if (focusWidget() == nullptr)
            focusNextChild();
    }
    QWidget::showEvent(Event);
}

} // namespace forms
