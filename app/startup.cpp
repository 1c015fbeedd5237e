// SPDX-License-Identifier: MIT

#include "startup.h"

#include "heldenterfilter.h"

#include <QApplication>

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("skeldrum"));
    QApplication::setApplicationDisplayName(QStringLiteral("Skeldrum v1.0"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.skeldrum"));
}

void prepareInput()
{
    platform::HeldEnterFilter::install();
}
