// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>
#include <string>

namespace forms {

// A radio button. Those with the same parent form one group, of which only the checked
// one is a tab stop, whichever of them took the focus last. A click anywhere in its box
// checks it. Its indicator stands out from the face in light and dark themes alike.
class TRadioButton : public QRadioButton
{
public:
    explicit TRadioButton(QWidget* Parent);

    void SetCaption(const std::string& Caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool Checked) { setChecked(Checked); }

protected:
    void focusInEvent(QFocusEvent* Event) override;

private:
    void PutTheTabStopOnTheChecked() const;
};

} // namespace forms
