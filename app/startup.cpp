// SPDX-License-Identifier: MIT

#include "startup.h"

#include "heldenter.h"

#include <QApplication>

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("skeldrum"));
    // The same caption as the window's own, so that title bars show it once.
    QApplication::setApplicationDisplayName(QStringLiteral("Skeldrum v" SKELDRUM_VERSION));
    QApplication::setApplicationVersion(QStringLiteral(SKELDRUM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.skeldrum"));
}

void prepareInput()
{
    platform::HeldEnterFilter::install();
}
