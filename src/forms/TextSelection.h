// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QLabel;
class QPoint;

namespace forms {

// Makes a plain label's text selectable with the mouse and copyable, also from a menu (Copy,
// Select All) that opens where the right button is released over the label; Copy with
// nothing selected copies the whole text. A selectable label lays its text out as a
// document, which costs several times a plain label's drawing, so the label stays plain
// until the mouse asks for a selection, and is plain again after End.
class TextSelection : public QObject
{
public:
    explicit TextSelection(QLabel& Label);

    // Ends any selection, as new text does.
    void End();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Allow();
    void ShowMenu(const QPoint& GlobalPosition);
    void Copy();
    void SelectAll();

    QLabel& label_;
};

} // namespace forms
