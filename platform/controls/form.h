// SPDX-License-Identifier: MIT
// A fixed-size dialog window whose controls come from a window description.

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

private:
    QString activeControl_;
    bool shownBefore_ = false;
};

} // namespace platform
