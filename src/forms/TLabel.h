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

    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }
};

} // namespace forms
