// SPDX-License-Identifier: MIT

#include "modalboxes.h"

#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>

// Answers message boxes from a timer, which keeps firing while a box's own event loop holds up the
// code that opened it. Each poll, 5 ms apart, takes the active modal box if it is new, records it
// in shown, then runs the answer at the same position in answers_, or presses Return once those
// run out. The object must exist before the call that opens a box.
ModalBoxes::ModalBoxes(QList<Answer> answers)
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
    // Marked before the answer runs, so that a later poll, even one during the answer, does not
    // record or answer the same box twice.
    seen_.append(box);

    ShownBox record;
    record.caption = box->windowTitle();
    const auto *ours = qobject_cast<platform::MessageBox *>(box);
    record.message = ours ? ours->message() : box->text();
    record.shownText = box->text();
    record.icon = box->icon();
    QList<QAbstractButton *> buttons = box->buttons();
    // Sorted by position, so the recorded order is left to right as on screen.
    std::sort(buttons.begin(), buttons.end(),
        [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
    for (QAbstractButton *button : buttons)
        record.buttons.append(button->text().remove(QLatin1Char('&')));
    if (box->defaultButton())
        record.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
    if (auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
        record.focusedButton = focused->text().remove(QLatin1Char('&'));
    record.modality = box->windowModality();
    record.geometry = box->geometry();
    shown.append(record);

    const qsizetype index = shown.size() - 1;
    if (index < answers_.size())
        answers_.at(index)(box);
    else
        QTest::keyClick(box, Qt::Key_Return);
}

ModalBoxes::Answer ModalBoxes::click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox *box) {
        // A box without this button is left open, and poll does not try it again.
        if (QAbstractButton *target = box->button(button))
            target->click();
    };
}

ModalBoxes::Answer ModalBoxes::key(Qt::Key key)
{
    return [key](QMessageBox *box) { QTest::keyClick(box, key); };
}

ModalBoxes::Answer ModalBoxes::closeBox()
{
    return [](QMessageBox *box) { box->close(); };
}
