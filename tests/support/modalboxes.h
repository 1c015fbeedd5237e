// SPDX-License-Identifier: MIT
// Answers the modal message boxes that the code under test opens, and writes down each one.
//
// While an instance lives it polls QApplication::activeModalWidget(); every new message box is
// recorded and then answered by the next answer in the list (or by Enter on its focused button
// when the list is used up), so that no test ever waits on a box.

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// One way a user answers a box; a value, so that a test's data rows can hold it.
class BoxAnswer
{
public:
    BoxAnswer() = default;
    static BoxAnswer click(QMessageBox::StandardButton button); // a click on that button
    static BoxAnswer key(Qt::Key key); // typed to the control that has the focus
    static BoxAnswer closeBox(); // the title-bar close box
    static BoxAnswer later(int milliseconds); // Enter on the focused button, that much later

    void operator()(QMessageBox *box) const;

private:
    enum class Way { Key, Click, CloseBox, Later };
    Way way_ = Way::Key;
    int delay_ = 0;
    QMessageBox::StandardButton button_ = QMessageBox::NoButton;
    Qt::Key key_ = Qt::Key_Return;
};
Q_DECLARE_METATYPE(BoxAnswer)

struct ShownBox
{
    QString caption;
    QString message; // as the program passed it, carriage returns and all
    QString shownText; // as the box shows it
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // from left to right
    QString defaultButton;
    QString focusedButton;
    int openBoxes = 0; // message boxes on the screen as it showed, itself included
};

class ModalBoxes : public QObject
{
public:
    explicit ModalBoxes(QList<BoxAnswer> answers = {});

    QList<ShownBox> shown;

private:
    void poll();

    QList<BoxAnswer> answers_;
    QList<QPointer<QWidget>> seen_;
    int waitedForActivation_ = 0;
    QTimer timer_;
};
