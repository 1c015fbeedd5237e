// SPDX-License-Identifier: MIT
// A radio button that keeps every button of its group a tab stop and is chosen by the keyboard.
//
// Qt's own radio buttons are reached by Tab only through the checked one and are chosen with
// the arrow keys. Here every button is a tab stop, and a button that gets the focus from the
// keyboard becomes the checked one: by Tab or Shift+Tab, so that tabbing through a page changes
// its choice, and by its access key, whether the key is its own or shared with another control
// (which then moves the focus from one to the next and presses none, as on Windows).
//
// Its own access key chooses it at once, as on Windows: Qt would press it a tenth of a second
// later, to show the press, and an Enter that came sooner would run with the choice before it.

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
