// SPDX-License-Identifier: MIT
// Lets a held Return or Enter act once, in every window of the application.
//
// A key held down repeats, and each repeat would press the focused or default button again.
// The repeats are told apart where the system delivers its key events, before the toolkit turns
// them into its own (heldenter_p.h): there every event is seen, whichever of the program's
// windows it goes to, a modal box or the window the box blocks, and with the system's own
// timestamp, before an accessibility bridge holds it back and posts a copy without one. A repeat
// found there is dropped, so no window ever sees it. Where the system's events are not at hand
// (Wayland, where the toolkit makes the repeats itself and flags them), the toolkit's repeat
// flag decides. Every separate press acts, however soon it follows the last; every other key
// passes untouched.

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
