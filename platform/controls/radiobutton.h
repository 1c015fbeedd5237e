// SPDX-License-Identifier: MIT
// A radio button that keeps every button of its group a tab stop, and is chosen as the keyboard
// brings it the focus: by Tab, Shift+Tab or an access key, own or shared, as on Windows. Its own
// access key chooses it at once, so that an Enter right after it runs with the new choice.

#pragma once

#include <QRadioButton>

namespace platform {

class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void restoreTabStops();
};

} // namespace platform
