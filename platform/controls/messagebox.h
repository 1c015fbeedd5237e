// SPDX-License-Identifier: MIT
// The application's modal message box.
//
// Its caption is the application's display name whatever its kind. Line breaks in the text are
// single carriage returns, as the program's messages are written; the box shows each as a new
// line. The first button is the default. Escape answers No, or OK when that is the only
// button; the title-bar close box answers Cancel.

#pragma once

#include <QMessageBox>

class QSpacerItem;

namespace platform {

enum class MessageKind { Error, Information, Warning };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No, Cancel };

class MessageBox : public QMessageBox
{
    Q_OBJECT

public:
    MessageBox(
        MessageKind kind, const QString &text, MessageButtons buttons, QWidget *parent = nullptr);

    // The text as given, carriage returns and all.
    QString message() const { return message_; }

    // Shows the box modally and returns how it was closed.
    MessageResult ask();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString message_;
    QSpacerItem *captionRoom_ = nullptr; // owned by the layout
};

// Shows a modal message box, centred on the screen, and returns how it was closed.
MessageResult showMessage(
    MessageKind kind, const QString &text, MessageButtons buttons = MessageButtons::Ok);

} // namespace platform
