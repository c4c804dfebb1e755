#pragma once

#include <QFrame>

namespace forms {

// A plain face with a raised one-pixel bevel along its edges.
class TPanel : public QFrame
{
public:
    explicit TPanel(QWidget* Parent);
};

} // namespace forms
