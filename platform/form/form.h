// SPDX-License-Identifier: MIT
// A fixed-size dialog window whose controls come from a window description.
//
// Its context menu, asked for from the keyboard (the menu key, or Shift+F10) where the focused
// control has none of its own, offers the actions of the labels that show (Label), which take no
// focus themselves.

#pragma once

#include <QDialog>

namespace platform {

class Form : public QDialog
{
    Q_OBJECT
    // Name of the control that has the focus when the window is first shown.
    Q_PROPERTY(QString activeControl READ activeControl WRITE setActiveControl)

public:
    explicit Form(QWidget *parent = nullptr);

    QString activeControl() const { return activeControl_; }
    void setActiveControl(const QString &name) { activeControl_ = name; }

    // Centres the window on the screen before it is first shown.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString activeControl_;
    bool shownBefore_ = false;
};

} // namespace platform
