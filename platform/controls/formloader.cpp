// SPDX-License-Identifier: MIT

#include "formloader.h"

#include "formreader.h"

#include <QFile>

namespace platform {

QString loadForm(QWidget *form, const QString &className)
{
    QFile description(QStringLiteral(":/FORMDATA/") + className);
    if (!description.open(QIODevice::ReadOnly))
        return QStringLiteral("no window description for %1: %2")
            .arg(className, description.errorString());
    // readForm applies properties and creates controls as it reads, so the window can be partly
    // built when an error text comes back.
    const QString error = readForm(form, &description);
    if (!error.isEmpty())
        return QStringLiteral("cannot load the window description of %1: %2").arg(className, error);
    return {};
}

QString ControlFinder::error() const
{
    if (missing_.isEmpty())
        return {};
    // Names follow the order of the find() calls: with a and b missing the text ends in "a, b".
    return QStringLiteral("controls missing from the window: ")
        + missing_.join(QLatin1String(", "));
}

} // namespace platform
