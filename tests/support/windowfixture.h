// SPDX-License-Identifier: MIT
// What every test of the real window starts from: the application named and its input prepared
// as the program does it, and before each test function a fresh launcher window, built, shown
// and active; after it, no window of any kind left.

#pragma once

#include "unit1.h"

#include <QObject>

#include <memory>

// A control of the launcher's window named through its field, as a string: a name the window does
// not declare is then a build error, not a test that looks for nothing.
#define CONTROL_NAME(field) (static_cast<void>(&TForm1::field), QStringLiteral(#field))

class WindowFixture : public QObject
{
    Q_OBJECT

protected slots:
    // Called by Qt Test around the test functions of the derived class; a derived class that
    // adds to one calls it first.
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<TForm1> form_;
};
