// SPDX-License-Identifier: MIT
// A radio button that keeps every button of its group a tab stop and is chosen by the keyboard.
//
// Qt's own radio buttons are reached by Tab only through the checked one and are chosen with
// the arrow keys. Here every button is a tab stop, and a button that gets the focus by Tab or
// Shift+Tab becomes the checked one, so tabbing through a page changes its choice.

#pragma once

#include <QRadioButton>

namespace platform {

class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void restoreTabStops();
};

} // namespace platform
