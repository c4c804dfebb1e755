// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleOption>
#include <QTranslator>
#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// The contrast ratio of two colours' relative luminances, from 1 (alike) to 21.
double Contrast(const QColor& A, const QColor& B)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A face on which white stands out more than black.
bool IsDark(const QColor& Face)
{
    return Contrast(Face, Qt::white) > Contrast(Face, Qt::black);
}

// Makes a radio button's whole box take clicks, and on a dark face draws its indicator in
// the text's colour, where the style's own comes out barely darker than the face.
class RadioButtonStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement Element, const QStyleOption* Option,
                         const QWidget* Widget) const override
    {
        if (Element == SE_RadioButtonClickRect)
            return Option->rect;
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element != PE_IndicatorRadioButton ||
            !IsDark(Option->palette.color(QPalette::Window))) {
            QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
            return;
        }
        const QPalette::ColorGroup group =
            Option->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QColor ink = Option->palette.color(group, QPalette::WindowText);
        const int side = std::min(Option->rect.width(), Option->rect.height());
        QRectF ring(0, 0, side - 1, side - 1);
        ring.moveCenter(QRectF(Option->rect).center());
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing);
        Painter->setPen(QPen(ink, 1.2));
        Painter->setBrush(Option->palette.color(group, QPalette::Base));
        Painter->drawEllipse(ring.adjusted(0.6, 0.6, -0.6, -0.6));
        if (Option->state & State_On) {
            Painter->setPen(Qt::NoPen);
            Painter->setBrush(ink);
            const qreal inset = side * 0.3;
            Painter->drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
        }
        Painter->restore();
    }
};

} // namespace

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    Application = this;
    title_ = TitleFromExecutable(applicationFilePath());
    // Window titles read "<caption> — <title>", as task bars show them.
    setApplicationDisplayName(title_);
    decimalSeparator_ = DecimalSeparatorFrom(QLocale().decimalPoint());
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

TApplication::~TApplication()
{
    mainForm_.reset(); // before the toolkit it lives in
    Application = nullptr;
}

void TApplication::Run()
{
    // Closing the main form ends the loop.
    if (MainForm() != nullptr) {
        MainForm()->show();
        exec();
    }
}

void TApplication::HandleException()
{
    std::string message = "An unexpected error occurred";
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(WithFullStop(message)),
                    QMessageBox::Ok, activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool TApplication::event(QEvent* Event)
{
    if (Event->type() == QEvent::LocaleChange)
        decimalSeparator_ = DecimalSeparatorFrom(QLocale().decimalPoint());
    return QApplication::event(Event);
}

QString TitleFromExecutable(const QString& Path)
{
    const QString fileName = Path.section(QLatin1Char('/'), -1);
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return stem;
    // The first character whole, also where it takes two UTF-16 units.
    const qsizetype firstLength = stem.at(0).isHighSurrogate() && stem.size() > 1 ? 2 : 1;
    return stem.left(firstLength) + stem.mid(firstLength).toLower();
}

std::string WithFullStop(std::string Message)
{
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return Message;
}

std::string DecimalSeparatorFrom(const QString& LocalePoint)
{
    return LocalePoint.toUcs4().size() == 1 ? LocalePoint.toStdString() : std::string(".");
}

TForm::TForm(TComponent* /*Owner*/) : scroller_(new QScrollArea(this)), client_(new QWidget)
{
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(client_);
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    // By hand: a layout would measure text, and so load fonts, before the window is asked for.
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
        const auto* panel = dynamic_cast<const TPanel*>(child);
        if (!child->isHidden())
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
    // The classic dialog face is narrower than desktops' sans-serifs: the faces with its
    // metrics, then condensed faces. Qt picks when the font is first used.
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
        client_->setMinimumSize(ControlsExtent()); // the scroll range
        // The first tab stop has the focus when the window first opens.
        if (focusWidget() == nullptr)
            focusNextChild();
    }
    QWidget::showEvent(Event);
}

TButton::TButton(QWidget* Parent) : QPushButton(Parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

void TButton::keyPressEvent(QKeyEvent* Event)
{
    // Qt's push buttons take Return only in dialogs.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(Event);
}

TRadioButton::TRadioButton(QWidget* Parent) : QRadioButton(Parent)
{
    // A widget does not own its style: this one is the button's child.
    auto* style = new RadioButtonStyle;
    style->setParent(this);
    setStyle(style);
    connect(this, &QAbstractButton::toggled, this, [this] { PutTheTabStopOnTheChecked(); });
    PutTheTabStopOnTheChecked();
}

void TRadioButton::focusInEvent(QFocusEvent* Event)
{
    // Qt makes a button that takes the focus the tab stop, even where it is not checked.
    QRadioButton::focusInEvent(Event);
    PutTheTabStopOnTheChecked();
}

void TRadioButton::PutTheTabStopOnTheChecked() const
{
    const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChecked = std::any_of(group.begin(), group.end(),
                                        [](const QRadioButton* b) { return b->isChecked(); });
    // Where none is checked, each stays a tab stop, so the group can still be reached.
    for (QRadioButton* button : group) {
        const int policy = button->focusPolicy();
        button->setFocusPolicy(Qt::FocusPolicy(
            button->isChecked() || !anyChecked ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

TLabel::TLabel(QWidget* Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    // The menu opens on the right release over the label (mouseReleaseEvent), not the press.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TLabel::SetBounds(int Left, int Top, int Width, int Height)
{
    // A fixed size also spares the parent a layout pass at every change of text.
    setGeometry(Left, Top, Width, Height);
    setFixedSize(Width, Height);
}

void TLabel::SetCaption(const std::string& Caption)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(QString::fromStdString(Caption));
}

void TLabel::AllowSelection()
{
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TLabel::mousePressEvent(QMouseEvent* Event)
{
    AllowSelection();
    QLabel::mousePressEvent(Event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::RightButton || !rect().contains(Event->position().toPoint())) {
        QLabel::mouseReleaseEvent(Event);
        return;
    }
    // QLabel opens no menu of its own for plain text made selectable on demand.
    AllowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &TLabel::Copy)
        ->setShortcut(QKeySequence::Copy);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                    [this] {
                        AllowSelection();
                        setSelection(0, static_cast<int>(text().size()));
                    })
        ->setShortcut(QKeySequence::SelectAll);
    menu->popup(Event->globalPosition().toPoint());
    Event->accept();
}

void TLabel::Copy()
{
    // With nothing selected, all of it; line ends as line feeds.
    QString selected = hasSelectedText() ? selectedText() : text();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->setText(selected);
}

TPanel::TPanel(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    ChooseFace();
}

void TPanel::SetBounds(int Left, int Top, int Width, int Height)
{
    setGeometry(Left, Top, Width + 1, Height + 1);
}

void TPanel::ChooseFace()
{
    // The theme's face where the canvas's colours stand out from it at 3:1. Setting the
    // palette comes back here through changeEvent, and then changes nothing.
    const QColor face = QApplication::palette(this).color(QPalette::Window);
    const TColor inks[] = {clRed, clBlue, clBlack};
    const bool inksShow = std::all_of(std::begin(inks), std::end(inks), [&face](TColor ink) {
        return Contrast(face, ToRgb(ink)) >= 3.0;
    });
    setPalette(inksShow ? QPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF)));
}

void TPanel::changeEvent(QEvent* Event)
{
    // A new theme, or a move to another parent, may change the face.
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::ParentChange)
        ChooseFace();
    QWidget::changeEvent(Event);
}

} // namespace forms
