// SPDX-License-Identifier: MIT

#include "windowfixture.h"

#include "startup.h"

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
}
