// SPDX-License-Identifier: MIT
// Answers the modal message boxes that the code under test opens, and writes down each one.
//
// While an instance lives it polls QApplication::activeModalWidget(); every new message box is
// recorded and then answered by the next answer in the list (or by its default button when
// the list is used up), so that no test ever waits on a box.

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

struct ShownBox
{
    QString caption;
    QString message; // as the program passed it, carriage returns and all
    QString shownText; // as the box shows it
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // from left to right
    QString defaultButton;
    QString focusedButton;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
};

class ModalBoxes : public QObject
{
public:
    using Answer = std::function<void(QMessageBox *)>;

    explicit ModalBoxes(QList<Answer> answers = {});

    QList<ShownBox> shown;

    // Answers.
    static Answer click(QMessageBox::StandardButton button);
    static Answer key(Qt::Key key);
    static Answer closeBox(); // the title-bar close box

private:
    void poll();

    QList<Answer> answers_;
    QList<QPointer<QWidget>> seen_;
    int waitedForActivation_ = 0;
    QTimer timer_;
};
