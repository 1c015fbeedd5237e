// SPDX-License-Identifier: MIT

#include "launcherwindow.h"

#include <QTest>

// The load error is checked before anything is shown, and each early return destroys the form, so
// a caller gets an active window or nothing.
std::unique_ptr<TForm1> openLauncherWindow()
{
    auto form = std::make_unique<TForm1>();
    if (!form->loadError().isEmpty()) {
        qWarning("%s", qPrintable(form->loadError()));
        return nullptr;
    }
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the launcher's window did not become active");
        return nullptr;
    }
    return form;
}
