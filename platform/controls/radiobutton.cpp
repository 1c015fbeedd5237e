// SPDX-License-Identifier: MIT

#include "radiobutton.h"

#include <QFocusEvent>
#include <QShortcutEvent>

namespace platform {

RadioButton::RadioButton(QWidget *parent)
    : QRadioButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt takes the tab stop from the unchecked buttons of a group whenever one is checked.
    connect(this, &QAbstractButton::toggled, this, &RadioButton::restoreTabStops);
}

bool RadioButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && isEnabled()
        && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        setFocus(Qt::ShortcutFocusReason);
        click();
        return true;
    }
    // A shared access key: Qt moves the focus here, and focusInEvent() chooses it.
    return QRadioButton::event(event);
}

void RadioButton::focusInEvent(QFocusEvent *event)
{
    QRadioButton::focusInEvent(event);
    restoreTabStops();
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
    if (byKeyboard && !isChecked())
        setChecked(true);
}

void RadioButton::restoreTabStops()
{
    if (!parentWidget())
        return;
    const auto siblings
        = parentWidget()->findChildren<RadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (RadioButton *button : siblings)
        button->setFocusPolicy(Qt::StrongFocus);
}

} // namespace platform
