#pragma once

#include <QLabel>
#include <string>

namespace forms {

// A fixed-size, opaque text: drawn from the top-left corner, one line per line feed, never
// wrapped, clipped at its edges. Its text can be selected with the mouse and copied, and
// assistive technology is told when it changes.
class TLabel : public QLabel
{
public:
    explicit TLabel(QWidget* Parent);

    // Its place and its size, which stays as given whatever the text.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    void AllowSelection();
};

} // namespace forms
