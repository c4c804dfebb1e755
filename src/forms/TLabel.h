#pragma once

#include <QLabel>
#include <QStringList>
#include <string>
#include <vector>

namespace forms {

// A fixed-size, opaque text: drawn from the top-left corner, one line per line feed, never
// wrapped, clipped at its edges. Its text can be selected with the mouse and copied, also
// from its context menu (Copy, Select All), and assistive technology is told when it changes.
class TLabel : public QLabel
{
public:
    explicit TLabel(QWidget* Parent);

    // Its place and its size, which stays as given whatever the text.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }

    // Lines the label is designed to show whole: its window keeps a font in which they fit.
    void SetWidestLines(const std::vector<std::string>& Lines);
    const QStringList& WidestLines() const { return widestLines_; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    void AllowSelection();
    void CopySelection();
    void SelectAll();

    QStringList widestLines_;
};

} // namespace forms
