// SPDX-License-Identifier: MIT

#include "modalboxes.h"

#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>

ModalBoxes::ModalBoxes(QList<BoxAnswer> answers)
    : answers_(std::move(answers))
{
    connect(&timer_, &QTimer::timeout, this, &ModalBoxes::poll);
    timer_.start(5);
}

void ModalBoxes::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || seen_.contains(box))
        return;
    // Read once the box has become the active window and given its button the focus, as it
    // does for a player; a second at most.
    if (!box->isActiveWindow() && ++waitedForActivation_ < 200)
        return;
    waitedForActivation_ = 0;
    seen_.append(box);

    ShownBox record;
    record.caption = box->windowTitle();
    const auto *ours = qobject_cast<platform::MessageBox *>(box);
    record.message = ours ? ours->message() : box->text();
    record.shownText = box->text();
    record.icon = box->icon();
    QList<QAbstractButton *> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
        [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
    for (QAbstractButton *button : buttons)
        record.buttons.append(button->text().remove(QLatin1Char('&')));
    if (box->defaultButton())
        record.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
    // The box's own focus, which its keys go to once it is active: whether a system makes it
    // active is for the tests of the real program on an X server to tell.
    if (auto *focused = qobject_cast<QAbstractButton *>(box->focusWidget()))
        record.focusedButton = focused->text().remove(QLatin1Char('&'));
    const QWidgetList windows = QApplication::topLevelWidgets();
    record.openBoxes = static_cast<int>(
        std::count_if(windows.cbegin(), windows.cend(), [](const QWidget *window) {
            return window->isVisible() && qobject_cast<const QMessageBox *>(window);
        }));
    shown.append(record);

    answers_.value(shown.size() - 1, BoxAnswer::key(Qt::Key_Return))(box);
}

BoxAnswer BoxAnswer::click(QMessageBox::StandardButton button)
{
    BoxAnswer answer;
    answer.way_ = Way::Click;
    answer.button_ = button;
    return answer;
}

BoxAnswer BoxAnswer::key(Qt::Key key)
{
    BoxAnswer answer;
    answer.way_ = Way::Key;
    answer.key_ = key;
    return answer;
}

BoxAnswer BoxAnswer::later(int milliseconds)
{
    BoxAnswer answer;
    answer.way_ = Way::Later;
    answer.delay_ = milliseconds;
    return answer;
}

BoxAnswer BoxAnswer::closeBox()
{
    BoxAnswer answer;
    answer.way_ = Way::CloseBox;
    return answer;
}

void BoxAnswer::operator()(QMessageBox *box) const
{
    switch (way_) {
    case Way::Click:
        if (QAbstractButton *target = box->button(button_))
            target->click();
        return;
    case Way::Key: {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == box ? focused : box, key_);
        return;
    }
    case Way::Later:
        QTimer::singleShot(delay_, box, [box] { key(Qt::Key_Return)(box); });
        return;
    case Way::CloseBox:
        box->close();
        return;
    }
}
