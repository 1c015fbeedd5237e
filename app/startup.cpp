// SPDX-License-Identifier: MIT

#include "startup.h"

#include "heldenter.h"

#include <QApplication>
#include <QThreadPool>

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("skeldrum"));
    // The same caption as the window's own, so that title bars show it once.
    QApplication::setApplicationDisplayName(QStringLiteral("Skeldrum v" SKELDRUM_VERSION));
    QApplication::setApplicationVersion(QStringLiteral(SKELDRUM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.skeldrum"));
    // Qt's raster engine shares a long fill out over the global pool's threads, one a core.
    // In a window this small the first frame's few long lines started a thread a share, with
    // their stacks, to save no time worth having: one thread paints them all the same.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void prepareInput()
{
    platform::HeldEnterFilter::install();
}
