// SPDX-License-Identifier: MIT
// Lets a held Return or Enter act once, in every window of the application. Repeats are told
// apart in the system's own key events (heldenter_p.h), which every window's keys pass through
// with their real timestamps; where there are none (Wayland), Qt's repeat flag decides.

#pragma once

#include <QObject>

#include <memory>

class QAbstractNativeEventFilter;
class QGuiApplication;

namespace platform {

class HeldEnterFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application, once however often it is called.
    static void install();

    ~HeldEnterFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HeldEnterFilter(QGuiApplication *application);

    // The system's own judge of repeats, where the platform's events are seen.
    std::unique_ptr<QAbstractNativeEventFilter> native_;
};

} // namespace platform
