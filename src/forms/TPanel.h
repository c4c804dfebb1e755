#pragma once

#include <QWidget>

namespace forms {

// A plain face with a raised one-pixel bevel along its edges: light above and to the left,
// dark below and to the right.
class TPanel : public QWidget
{
public:
    explicit TPanel(QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

} // namespace forms
