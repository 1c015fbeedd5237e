// SPDX-License-Identifier: MIT

#include "windowfixture.h"

#include "startup.h"

#include <QApplication>
#include <QTest>

void WindowFixture::initTestCase()
{
    prepareApplication();
    prepareInput();
}

void WindowFixture::init()
{
    form_ = std::make_unique<TForm1>();
    QVERIFY2(form_->loadError().isEmpty(), qPrintable(form_->loadError()));
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void WindowFixture::cleanup()
{
    form_.reset();
    // Nothing the test opened is left behind (a box, a dialog, a menu), to stand in the next
    // test's way; what is only waiting to be deleted is given the time for it.
    const auto leftBehind = [] {
        QStringList windows;
        for (const QWidget *window : QApplication::topLevelWidgets())
            windows.append(QString::fromLatin1(window->metaObject()->className()));
        return windows;
    };
    QTRY_COMPARE(leftBehind(), QStringList());
}
