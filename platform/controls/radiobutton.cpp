// SPDX-License-Identifier: MIT

#include "radiobutton.h"

#include <QFocusEvent>

namespace platform {

RadioButton::RadioButton(QWidget *parent)
    : QRadioButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt takes the tab stop from the unchecked buttons of a group whenever one is checked.
    connect(this, &QAbstractButton::toggled, this, &RadioButton::restoreTabStops);
}

void RadioButton::focusInEvent(QFocusEvent *event)
{
    QRadioButton::focusInEvent(event);
    restoreTabStops();
    const bool byTab
        = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && !isChecked())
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
